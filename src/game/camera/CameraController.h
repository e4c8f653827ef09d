#pragma once
// The game's orthographic camera and its three set-ups: the main menu pose, the card-placement
// pose and the battle camera, which frames every unit, boat and board cell anew each frame and
// eases towards the average of its last few framings. The interface camera (the first child)
// always shows the main camera's size. Every move runs on real time, so set-ups change while the
// battle is paused.
#include <functional>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quat.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/physics/Plane.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/singletons/SingletonCreate.h"
#include "game/camera/CameraValues.h"

namespace engine {
class Camera;
}

namespace game {

// A position and rotation in the world: a pose to move to, or a frame to measure in.
struct CameraPose {
    engine::Vec3 position;
    engine::Quat rotation;

    engine::Vec3 Up() const { return rotation * engine::Vec3::Up(); }
    engine::Vec3 Right() const { return rotation * engine::Vec3::Right(); }
    engine::Vec3 InverseTransformPoint(engine::Vec3 world) const {
        return rotation.Inverse() * (world - position);
    }
};

class CameraController : public framework::SingletonCreate<CameraController> {
public:
    // The game flow answers whether the battle state is the menu; unset: it is not.
    static inline std::function<bool()> isMenuState;

    engine::AnimationCurve zoomAnimation;
    float placeCardsCamSize = 11;
    float battleCamSize = 13;
    float mainMenuSize = 13.5f;
    CameraPose mainMenuPosition;
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::Camera> uiCam;
    bool isBattleCam = false;
    bool isMainMenu = false;
    float aspect = 1;
    engine::Vec3 startPosition;
    engine::Quat startRotation;
    float battleOrtho = 0;
    engine::Vec3 battlePos;
    // The start pose as the camera had it at creation: the frame the battle view is measured in.
    CameraPose t;
    std::vector<engine::Vec3> battlePosAvgList;
    std::vector<float> battleOrthAvgList;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // force: be at the menu pose at once (the move that follows then keeps it there).
    void MainMenu(bool force = false);
    void PlaceCards();
    void SetBattleCam();
    // Takes one framing sample and updates the smoothed frame; none in the menu state.
    void GetBattleOrtho();

    // The view rectangle, in the frame `t`, that holds `rect` and everything of the battle.
    engine::Rect EncompassAll(engine::Rect rect) const;
    // `rect` grown by the points, each pushed outwards, clamped in height and carried along
    // `rayDirection` onto `plane`.
    engine::Rect EncompassList(const std::vector<engine::Vec3>& points, engine::Rect rect,
                               const engine::Plane& plane, engine::Vec3 rayDirection) const;

    // Whether a set-up move is under way.
    bool IsMoving() const;
    const CameraValues& Values() const { return values_; }

private:
    // Runs a set-up move: step(progress) every step of real time, then done. A new move replaces
    // the one under way, so a stale move can neither fight it nor finish after it.
    void Move(std::function<void(CameraController&, float)> step,
              std::function<void(CameraController&)> done);
    // The menu pose (menu) or the start pose, with its size, by the eased progress.
    void MoveToPose(bool menu);
    void SetSize(float size);
    float TransitionValue(float progress) const;

    CameraValues values_;
    engine::RoutineHandle move_;
};

}  // namespace game
