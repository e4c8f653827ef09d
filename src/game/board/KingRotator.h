#pragma once
// Turns the spinning part of the player's king about the vertical axis, every physics step. The
// sight cone on the same part sweeps the cells; every look brakes the spin by a quarter of full
// speed and the king accelerates back. Besides the normal spin: 60 degree increments, the rage
// spin that strikes everything in front of the king, and the rampage spin.
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class KinematicBody;
class Node;
}  // namespace engine

namespace game {

class BoardKing;

class KingRotator : public engine::Component {
public:
    enum class RotationMode { Increments = 0, Continuous = 1, RageSpin = 2, Rampage = 3 };

    static constexpr float incrementAngle = 60.0f;
    // The speed factor never turns the king slower than this share of full speed.
    static constexpr float kMinSpeedFactor = 0.01f;
    static constexpr float kRageSpeed = 1000.0f;     // degrees per second, for the first second
    static constexpr float kRageSlowdown = 4.0f;     // seconds over which the rage spin dies down
    static constexpr float kRageDamage = 1000.0f;    // per physics step against ordinary targets
    static constexpr float kRampageSpeed = 1720.0f;  // degrees per second
    // Within about 18 degrees in front of the king.
    static constexpr float kStrikeCone = 0.95f;
    static constexpr float kKingStrikeEvery = 45.0f;  // degrees of turn between blows on the king unit
    static constexpr float kIncrementTime = 0.35f;

    // --- authored ---
    engine::Handle<engine::Node> king;  // the king's visual object; the tile is found above it
    RotationMode rotationMode = RotationMode::Continuous;
    engine::AnimationCurve rotationCurve;

    float rotateSpeed = 10;  // degrees per second at full speed
    float accelerationSpeed = 1;
    float rotationSpeedMultiplier = 1;
    float rotation = 0;  // yaw in degrees
    int incrementCount = 0;
    engine::Handle<engine::KinematicBody> rb;  // the body on this node whose rotation is driven
    bool stopRotating = false;
    // The speed factor: each look cuts it, acceleration raises it; the spin uses it clamped to
    // [0.01, 1], so a value above 1 or below 0.01 is kept but not felt.
    float maxRotationSpeed = 0;
    float rageTime = 0;
    int rotations = 0;
    float lastHitKingRotation = 0;

    int Rotations() const { return rotations; }
    RotationMode RotMode() const { return rotationMode; }
    // The king tile found above `king`, as the rotator talks to it.
    BoardKing* King() const;

    void OnGameStarted() { OnLevelUpKing(); }
    // Speeds from the king's level, its buffs and the spin talent. After every placement and level-up.
    void OnLevelUpKing();
    void StopRotating() { stopRotating = true; }
    void StartRotating() { stopRotating = false; }
    void RageSpin(float spinTime);
    // The rampage spell: a rage spin that keeps the last blow's yaw.
    void Rampage(float spinTime);
    void ReduceMaxSpeed();

    // One physics step of dt seconds, as FixedUpdate runs it while the battle plays.
    void Spin(float dt);

    void Awake() override;
    // Subscribed to the battle start while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Spins only while the battle is being played.
    void FixedUpdate() override;

private:
    void TurnBody(float yaw);
    void RageStrike();
    void EndTest();
    void StartIncrement(float fromYaw, float toYaw);

    engine::Handle<engine::Component> kingTile_;
    engine::RoutineHandle incrementRoutine_;
};

}  // namespace game
