/*
 * Steers the main camera between its set-ups and keeps the interface camera at the same size. Menu
 * and card placement are timed moves to a fixed pose. The battle camera instead samples the
 * battlefield into a rectangle, averages recent samples into battlePos and battleOrtho, and eases
 * towards those, first inside a timed move and then in LateUpdate. All set-ups share one move
 * handle, so starting one stops the move before it, and isBattleCam decides whether LateUpdate may
 * touch the camera.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/geometry/RectExtensions.h"
#include "framework/routines/RoutineHelper.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Targetables.h"

namespace game {

namespace {

// Interpolations that land exactly on the end value once the weight reaches 1, so a set-up move
// ends precisely at its pose.
engine::Vec3 Towards(engine::Vec3 from, engine::Vec3 to, float e) {
    return e >= 1 ? to : engine::Vec3::Lerp(from, to, e);
}
float Towards(float from, float to, float e) {
    return e >= 1 ? to : engine::LerpUnclamped(from, to, e);
}
engine::Quat Towards(engine::Quat from, engine::Quat to, float e) {
    return e >= 1 ? to : engine::Quat::Lerp(from, to, e);
}

// Grows a view rectangle, measured in a frame, by points: each pushed outwards, clamped in height
// and carried along a direction onto a plane. What all points share (the ray's direction) is made
// once; each point then takes the same steps as before, so the framing is the same to the bit.
class Framing {
public:
    // Keeps references to the values, frame and plane, so all three must outlive this object; the
    // callers here use it only as a local.
    Framing(const CameraValues& values, const CameraPose& frame, const engine::Plane& plane,
            engine::Vec3 rayDirection, engine::Rect rect)
        : values_(values), frame_(frame), plane_(plane), rect_(rect) {
        ray_.direction = rayDirection.Normalized();
    }

    // The margin pushes away from the world's x = 0 and z = 0, not from the middle of the view.
    // With a margin of 1, x = -3 becomes -4 and x = 0 becomes 1.
    void Add(engine::Vec3 p) {
        const float margin = values_.framingMargin;
        p.x += p.x >= 0 ? margin : -margin;
        p.z += p.z >= 0 ? margin : -margin;
        p.y = engine::Clamp(p.y, values_.framingMinHeight, values_.framingMaxHeight);
        ray_.origin = p;
        float enter = 0;
        // A ray that misses the plane leaves the rectangle as it was.
        if (!plane_.Raycast(ray_, enter)) return;
        const engine::Vec3 local = frame_.InverseTransformPoint(ray_.GetPoint(enter));
        rect_ = framework::RectExtensions::Encompass(rect_, {local.x, local.y});
    }
    void Add(const TargetableList& list) {
        for (const TargetableRef& ref : list) {
            ITargetable* target = ref.Get();
            if (!target) continue;
            if (const engine::Node* n = target->transform()) Add(n->Position());
        }
    }
    engine::Rect Rect() const { return rect_; }

private:
    const CameraValues& values_;
    const CameraPose& frame_;
    const engine::Plane& plane_;
    engine::Ray ray_;
    engine::Rect rect_;
};

// Of a list that is not empty.
template <typename T>
T Average(const std::vector<T>& list) {
    T sum{};
    for (const T& v : list) sum += v;
    return sum / static_cast<float>(list.size());
}

}  // namespace

void CameraController::Awake() {
    SingletonCreate<CameraController>::Awake();
    // A controller that did not become the instance stops here, before it creates or changes a
    // camera.
    if (instance.Get() != this) return;

    // Without the asset, an error is logged and set-up goes on with the defaults of CameraValues.
    if (const CameraValues* authored = engine::Resources::Load<CameraValues>(CameraValues::kPath))
        values_ = *authored;
    else
        engine::Log::Error("Could not load the camera values \"Camera\"");
    zoomAnimation = values_.zoomAnimation;
    placeCardsCamSize = values_.placeCardsCamSize;
    battleCamSize = values_.battleCamSize;
    mainMenuSize = values_.mainMenuSize;
    mainMenuPosition = {values_.mainMenuPosition, engine::Quat::Euler(values_.mainMenuRotation)};
    startPosition = values_.startPosition;
    startRotation = engine::Quat::Euler(values_.startRotation);

    engine::Node* self = node();
    engine::Camera* main = self->GetComponent<engine::Camera>();
    if (!main) main = self->AddComponent<engine::Camera>();
    main->isMain = true;
    // Whoever made the camera, it starts at the start pose: the frame the battle is measured in.
    self->SetPosition(startPosition);
    self->SetRotation(startRotation);
    cam = main;
    // The interface camera is looked for only at child 0, so one created here is moved to that
    // index.
    engine::Node* first = self->ChildCount() > 0 ? self->Child(0) : nullptr;
    engine::Camera* ui = first ? first->GetComponent<engine::Camera>() : nullptr;
    if (!ui) {
        engine::Node* uiNode = self->scene()->CreateNode("UICamera", self);
        uiNode->SetSiblingIndex(0);
        ui = uiNode->AddComponent<engine::Camera>();
    }
    ui->isMain = false;
    uiCam = ui;

    const int height = engine::Screen::height();
    // Read once, here. A 1080 x 1920 screen gives 0.5625; a height of 0 gives 1 instead of a
    // division by zero.
    aspect = height > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(height) : 1.0f;
    // Taken after the node was put at the start pose. Battle framing is measured in this fixed
    // frame, so the camera's later movement does not shift the measurements.
    t = {startPosition, self->Rotation()};
    // Seeds the battle targets, because GetBattleOrtho takes no sample in the menu state and the
    // battle camera would then follow these values.
    battlePos = startPosition;
    battleOrtho = placeCardsCamSize;
    // Comes last because it needs the cameras, sizes and menu pose set above.
    MainMenu(true);
}

void CameraController::OnDestroy() {
    framework::RoutineHelper::StopRoutine(move_);
}

float CameraController::TransitionValue(float progress) const {
    return zoomAnimation.Evaluate(progress);
}

void CameraController::SetSize(float size) {
    if (engine::Camera* c = cam.Get()) c->orthographicSize = size;
    if (engine::Camera* ui = uiCam.Get()) ui->orthographicSize = size;
}

bool CameraController::IsMoving() const {
    return framework::RoutineHelper::IsRunning(move_);
}

void CameraController::Move(std::function<void(CameraController&, float)> step,
                            std::function<void(CameraController&)> done) {
    framework::RoutineHelper::StopRoutine(move_);
    // The callbacks hold a handle instead of this, since the routine may still step after the
    // controller is destroyed.
    engine::Handle<CameraController> self(this);
    // Stops quietly (does nothing more) once the controller or its camera is gone.
    auto alive = [self]() -> CameraController* {
        CameraController* c = self.Get();
        return c && c->cam ? c : nullptr;
    };
    move_ = framework::RoutineHelper::Lerp(
        values_.moveDuration,
        [alive, step = std::move(step)](float progress) {
            if (CameraController* c = alive()) step(*c, progress);
        },
        [alive, done = std::move(done)] {
            if (CameraController* c = alive())
                if (done) done(*c);
        },
        true);
}

void CameraController::MainMenu(bool force) {
    // The pose is set before MoveToPose records its starting point, so the move that follows
    // starts and ends at the same place.
    if (force) {
        node()->SetPosition(mainMenuPosition.position);
        node()->SetRotation(mainMenuPosition.rotation);
        SetSize(mainMenuSize);
    }
    // Cleared before the move starts, or LateUpdate would pull the camera back towards the battle.
    isBattleCam = false;
    isMainMenu = true;
    MoveToPose(true);
}

void CameraController::PlaceCards() {
    // Drops the samples of the last battle, so the next one's averages start from its own
    // framings.
    battlePosAvgList.clear();
    battleOrthAvgList.clear();
    isBattleCam = false;
    isMainMenu = false;
    MoveToPose(false);
}

void CameraController::MoveToPose(bool menu) {
    const float fromSize = cam ? cam->orthographicSize : 0.0f;
    const engine::Vec3 fromPosition = node()->Position();
    const engine::Quat fromRotation = node()->Rotation();
    Move(
        [menu, fromSize, fromPosition, fromRotation](CameraController& c, float progress) {
            // Read every step: the pose may be changed while the camera is on its way.
            const CameraPose to = menu ? c.mainMenuPosition : CameraPose{c.startPosition, c.startRotation};
            const float raw = c.TransitionValue(progress);
            // Position and size use the clamped weight, so a curve that dips below 0 or rises
            // above 1 cannot carry them past either end. The rotation gets the raw value, which
            // Towards cuts off only at 1 and above.
            const float e = engine::Clamp01(raw);
            engine::Node* n = c.node();
            n->SetPosition(Towards(fromPosition, to.position, e));
            n->SetRotation(Towards(fromRotation, to.rotation, raw));
            c.SetSize(Towards(fromSize, menu ? c.mainMenuSize : c.placeCardsCamSize, e));
        },
        nullptr);
}

// Coming from the menu or card placement, isBattleCam turns true only when the move is done. Until
// then the step below samples and follows by itself, and LateUpdate stays out, so no frame is
// sampled twice.
void CameraController::SetBattleCam() {
    const float fromSize = cam ? cam->orthographicSize : battleOrtho;
    isMainMenu = false;
    Move(
        [fromSize](CameraController& c, float progress) {
            const float raw = c.TransitionValue(progress);
            const float e = engine::Clamp01(raw);
            c.GetBattleOrtho();
            // The share of the remaining distance covered this frame. A rate of 5 and a frame of
            // 0.02 s give 0.1; a frame of 0.5 s would give 2.5, and the clamp to 1 keeps the
            // camera from overshooting.
            const float k = engine::Clamp01(c.values_.followRate * engine::Time::unscaledDeltaTime());
            engine::Node* n = c.node();
            const engine::Vec3 at = n->Position();
            n->SetPosition(at + (c.battlePos - at) * (k * e));
            // Blends from the current rotation, not from a stored start, so the steps add up: two
            // steps of weight 0.5 leave a quarter of the turn.
            n->SetRotation(Towards(n->Rotation(), c.startRotation, raw));
            const float size = c.cam->orthographicSize;
            // Blends from the starting size to the followed size by e. From 11 towards 13 with k =
            // 0.1, the followed size is 11.2, and e = 0.5 gives 11.1. At e = 1 this equals the
            // formula in LateUpdate, so the handover does not jump.
            c.SetSize(fromSize + ((size + (c.battleOrtho - size) * k) - fromSize) * e);
        },
        [](CameraController& c) { c.isBattleCam = true; });
}

void CameraController::LateUpdate() {
    if (!isBattleCam || !cam) return;
    GetBattleOrtho();
    const float k = engine::Clamp01(values_.followRate * engine::Time::unscaledDeltaTime());
    engine::Node* n = node();
    const engine::Vec3 at = n->Position();
    n->SetPosition(at + (battlePos - at) * k);
    const float size = cam->orthographicSize;
    SetSize(size + (battleOrtho - size) * k);
}

void CameraController::GetBattleOrtho() {
    if (isMenuState && isMenuState()) return;
    const engine::Rect r = EncompassAll(engine::Rect());
    // The width divided by the aspect is the height needed to show that width. A 12 x 10 rectangle
    // at aspect 0.5 needs 24, so the size, half the height, is 12. A width of 16 would need 32,
    // but a battleCamSize of 13 caps it at 26.
    const float viewHeight = std::min(2 * battleCamSize, std::max(r.height, r.width / aspect));
    const engine::Vec2 centre = r.Center();
    battleOrthAvgList.push_back(viewHeight / 2);
    // Turns the centre from coordinates in t back into a world position, moving only along the
    // view's up and right axes so the depth stays that of the start position.
    battlePosAvgList.push_back(startPosition + t.Up() * centre.y + t.Right() * centre.x);
    // Each call adds one sample, so removing the oldest one is enough to hold the limit. Average
    // divides by the count, so framingSamples has to be at least 1.
    const size_t keep = static_cast<size_t>(values_.framingSamples);
    if (battleOrthAvgList.size() > keep) battleOrthAvgList.erase(battleOrthAvgList.begin());
    if (battlePosAvgList.size() > keep) battlePosAvgList.erase(battlePosAvgList.begin());
    battleOrtho = Average(battleOrthAvgList);
    battlePos = Average(battlePosAvgList);
}

engine::Rect CameraController::EncompassAll(engine::Rect rect) const {
    const engine::Vec3 forward = node()->Forward();
    // The plane passes through startPosition, not the camera's present position, so following the
    // battle does not move it. Points are carried onto it against the view direction, as an
    // orthographic view projects them.
    const engine::Plane plane(forward, startPosition);
    Framing framing(values_, t, plane, -forward, rect);
    framing.Add(Targetables::playerTargetables);
    framing.Add(Targetables::enemyTargetables);
    // The cells count as well as the units, so the board stays in the framing when few targets are
    // left. Without a grid only the targets count.
    if (Grid* grid = Grid::Instance())
        for (const auto& element : grid->elements)
            if (const GridElement* cell = element.Get()) framing.Add(cell->node()->Position());
    return framing.Rect();
}

// Takes the same steps as EncompassAll with the caller's own plane and direction; an empty list
// returns rect unchanged.
engine::Rect CameraController::EncompassList(const std::vector<engine::Vec3>& points, engine::Rect rect,
                                             const engine::Plane& plane, engine::Vec3 rayDirection) const {
    Framing framing(values_, t, plane, rayDirection, rect);
    for (engine::Vec3 p : points) framing.Add(p);
    return framing.Rect();
}

}  // namespace game
