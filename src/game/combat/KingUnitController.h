#pragma once
// The opponent king's fighting body. It sails in with its king tile on the last wave, leaps ashore,
// hunts the player's units, and once no defender is left leaps onto the king's plateau and attacks
// the player's king. Its lives share one bar; losing a life while it is not besieging the king
// enrages it: after a roar it spins in place, striking everything in front of it once per pass.
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/resources/AssetReader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/combat/IKingUnit.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Targetables.h"

namespace engine {
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace game {

class HealthbarCanvas;
class KingTile;

class KingUnitController : public engine::Component, public ITargetable, public IKingUnit {
public:
    // Height of the island's walking surface.
    static constexpr float kWalkingHeight = 3.22f;
    // Game seconds of the leap ashore, and the greatest random wait before it.
    static constexpr float kLandfallTime = 0.5f;
    static constexpr float kLandfallMaxDelay = 0.5f;
    static constexpr float kArcHeight = 3.0f;
    // The plateau leap: progress per second, and how far towards the centre it lands.
    static constexpr float kKingJumpSpeed = 2.0f;
    static constexpr float kKingJumpDistance = 2.5f;
    // Game seconds of the roar (the "Enrage" clip), of the spin, and of calming down.
    static constexpr float kEnrageWindUp = 1.6333333f;
    static constexpr float kRageTime = 5.0f;
    static constexpr float kChillOutDelay = 0.25f;
    // Spin speed at full rage, degrees per second; it slows over the last kRageSlowDown seconds.
    static constexpr float kRageSpinSpeed = 1000.0f;
    static constexpr float kRageSlowDown = 4.0f;
    // A spin strike needs the target this close to straight ahead (a dot product), and the king's
    // front to have turned this many degrees since it last struck the same target.
    static constexpr float kSpinFront = 0.95f;
    static constexpr float kSpinRestrikeAngle = 45.0f;
    // Seconds from the last life lost to the body's removal.
    static constexpr float kDeathRemoveDelay = 2.0f;

    // Answers the opponent's current wave index in place of the enemy manager (tests).
    static inline std::function<int()> waveIdx;
    // The wave index its life and blows scale with: the enemy manager's, at least 1 so that a
    // king arriving on wave 0 still has a life to lose; 1 with no manager.
    int WaveIdx() const;

    engine::Handle<KingTile> parentTile;
    engine::Handle<engine::Node> anim;  // its animator node: "Idle", "Attack", "Enrage", "Die"
    float maxHealth = 100;              // one life; the template value, scaled by the wave at Init
    float health = 100;
    float moveSpeed = 4;
    float attackRange = 2;  // reach, and the radius of the rage spin
    float damage = 10;      // against units
    float kingDamage = 10;  // against the player's king
    float timeToAttack = 2;
    engine::Handle<HealthbarCanvas> triggerBar;
    int startingLives = 3;
    int kingLives = 3;
    bool isEnraged = false;
    bool isEnragedSpin = false;
    bool isOnLand = false;
    bool isDead = false;
    bool isAttacking = false;
    float attackTime = 0;
    TargetableRef target;
    float rageTime = 0;
    engine::Quat rageStartRotation;
    float rageRotation = 0;
    bool stopRotation = false;
    bool jumpingToKing = false;
    bool hasJumpedToKing = false;
    bool canAttackKing = false;
    engine::Vec3 startJumpPos;
    engine::Vec3 endJumpPos;
    float kingJumpProgress = 0;
    // The rageRotation at which each target was last struck by the spin.
    std::vector<std::pair<TargetableRef, float>> spinHitTargets;

    // --- IKingUnit ---
    void Init(KingTile& kingTile) override;
    void MakeLandfall(int unitIdx) override;
    bool HasJumpedToKing() const override { return hasJumpedToKing; }
    bool IsEnraged() const { return isEnraged; }

    // --- ITargetable ---
    bool IsTargetable() const override { return true; }
    bool IsOnLand() const override { return isOnLand; }
    bool IsKing() const override { return false; }
    engine::Node* transform() const override { return node(); }
    bool IsPlayerOwned() const override { return false; }
    void Hit(float damage, bool didCrit) override;
    bool IsTargetableGroup() const override { return false; }
    float TargetableSize() const override { return 0.5f; }
    void TargetableGroup(std::vector<ITargetable*>& out) override { out.assign(1, this); }

    void Update() override;
    void OnDisable() override;
    // One frame of hunting, leaping or raging, dt in game seconds.
    void Step(float dt);

    void EnrageKing();
    void UpdateRageSpin(float dt);
    void ChillOut();
    void ChillOutComplete();
    void InitKingJump();
    void JumptToKing(float dt);
    // Walks towards t (around the plateau when far); true when t was already within reach.
    bool MoveUnitInRange(ITargetable* t, float dt);

private:
    void Play(const char* state);
    void Face(engine::Vec3 goal);
    float StruckAt(ITargetable* t) const;
    void Remember(ITargetable* t);
    // Counts rages, so a roar's delayed spin start does not outlive its rage.
    int rageCount_ = 0;
};

// The authored values of a king unit template ("Units/KingWarden.json").
struct KingUnitValues {
    float maxHealth = 100;
    float moveSpeed = 4;
    float attackRange = 2;
    float damage = 10;
    float kingDamage = 10;
    float timeToAttack = 2;
    int startingLives = 3;

    void Read(engine::AssetReader& r);
};

// Height of the life bar above the king unit.
inline constexpr float kKingUnitBarHeight = 2.5f;

KingUnitController* BuildKingUnit(engine::Scene& scene, engine::Node* parent, const KingUnitValues& values);
// Registers every king unit template the content may name ("Units/King...").
void RegisterKingUnitTemplates(engine::TemplateLibrary& library);

}  // namespace game
