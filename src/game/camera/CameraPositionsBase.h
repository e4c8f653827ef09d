#pragma once
// Named camera poses with timed moves between them, for screens that stage the main camera at a
// few authored spots. T is an enumeration of pose names with an EnumNames(T) table (found by
// argument-dependent lookup, as content enumerations have); U is the scene singleton deriving
// from this base.
//
//   enum class Shot { Wide, Close };
//   std::span<const engine::EnumName<Shot>> EnumNames(Shot);
//   class ShotCameras : public CameraPositionsBase<Shot, ShotCameras> {};
//   ShotCameras::LerpPosition(Shot::Close, 0.5f);
//
// Moves run on game time and hold their handle until they end, so IsMoving covers the whole move
// and ForcePosition stops a move under way.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/resources/AssetReader.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/routines/RoutineHelper.h"
#include "framework/singletons/SingletonScene.h"

namespace game {

inline constexpr std::string_view kMissingCameraPosition = "Missing camera position: ";

template <typename T>
struct CamData {
    T position{};
    // The scene object marking the pose; its position and rotation are the pose.
    engine::Handle<engine::Node> cam;
};

template <typename T, typename U>
class CameraPositionsBase : public framework::SingletonScene<U> {
public:
    std::vector<CamData<T>> cams;
    engine::RoutineHandle cameraLerp;
    T currentPosition{};
    engine::AnimationCurve defaultLerpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Handle<engine::Camera> cam;

    void Awake() override {
        framework::SingletonScene<U>::Awake();
        if (engine::Scene* s = this->scene()) cam = engine::Camera::Main(*s);
    }

    static void ForcePosition(T position) {
        U* self = U::Instance();
        if (!self) return;
        framework::RoutineHelper::StopRoutine(self->cameraLerp);
        self->cameraLerp = {};
        self->currentPosition = position;
        self->PlaceAt(position);
    }
    static void LerpPosition(T position, float duration) {
        if (U* self = U::Instance()) self->LerpTo(position, duration, self->defaultLerpCurve);
    }
    static void LerpPosition(T position, float duration, const engine::AnimationCurve& curve) {
        if (U* self = U::Instance()) self->LerpTo(position, duration, curve);
    }

    void LerpTo(T position, float duration, const engine::AnimationCurve& curve) {
        if (position == currentPosition) return;
        const engine::Node* marker = Marker(position);
        if (!marker) {
            LogMissing(position);
            return;
        }
        engine::Camera* main = MainCamera();
        currentPosition = position;
        framework::RoutineHelper::StopRoutine(cameraLerp);
        cameraLerp = {};
        if (!main) return;
        const engine::Handle<engine::Node> camNode(main->node());
        const engine::Vec3 fromPosition = main->node()->Position();
        const engine::Quat fromRotation = main->node()->Rotation();
        const engine::Vec3 toPosition = marker->Position();
        const engine::Quat toRotation = marker->Rotation();
        cameraLerp = framework::RoutineHelper::Lerp(
            duration,
            [camNode, curve, fromPosition, fromRotation, toPosition, toRotation](float progress) {
                engine::Node* n = camNode.Get();
                if (!n) return;
                const float e = curve.Evaluate(progress);
                n->SetPosition(engine::Vec3::LerpClamped(fromPosition, toPosition, e));
                n->SetRotation(engine::Quat::Lerp(fromRotation, toRotation, e));
            },
            [camNode, toPosition, toRotation] {
                // The last step lands on the pose itself, free of rounding.
                if (engine::Node* n = camNode.Get()) {
                    n->SetPosition(toPosition);
                    n->SetRotation(toRotation);
                }
            });
    }

    // Places the main camera at the pose of currentPosition.
    void SetPosition() { PlaceAt(currentPosition); }

    bool IsMoving() const { return framework::RoutineHelper::IsRunning(cameraLerp); }

    // Editing check: one entry per pose name, in the enumeration's order; entries already there
    // keep their marker.
    void OnValueChanged() override {
        std::vector<CamData<T>> checked;
        for (const auto& entry : EnumNames(T{})) {
            CamData<T> data{entry.value, {}};
            for (const CamData<T>& existing : cams)
                if (existing.position == entry.value && existing.cam) {
                    data.cam = existing.cam;
                    break;
                }
            checked.push_back(data);
        }
        cams = std::move(checked);
    }

    static std::string PositionName(T position) {
        for (const auto& entry : EnumNames(T{}))
            if (entry.value == position) return std::string(entry.name);
        return std::to_string(static_cast<long long>(position));
    }

private:
    const engine::Node* Marker(T position) const {
        for (const CamData<T>& data : cams)
            if (data.position == position) return data.cam.Get();
        return nullptr;
    }
    engine::Camera* MainCamera() {
        if (!cam)
            if (engine::Scene* s = this->scene()) cam = engine::Camera::Main(*s);
        return cam.Get();
    }
    void PlaceAt(T position) {
        const engine::Node* marker = Marker(position);
        if (!marker) {
            LogMissing(position);
            return;
        }
        if (engine::Camera* main = MainCamera()) {
            main->node()->SetPosition(marker->Position());
            main->node()->SetRotation(marker->Rotation());
        }
    }
    static void LogMissing(T position) {
        engine::Log::Error(std::string(kMissingCameraPosition) + PositionName(position));
    }
};

}  // namespace game
