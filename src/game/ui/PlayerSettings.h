#pragma once
// What the settings popup stores, put to work: the interface size on the game's canvas and the
// side colours of the models made from now on (sound, music, vibration and motion are asked at
// each use). Called once the canvas is built and after every change.
namespace engine {
class Scene;
}

namespace game {

struct PlayerSettings {
    // Interface sizes, small to large: the canvas's reference size is divided by them. The
    // largest still fits the widest dialog (640 units) on a 720-unit-wide screen.
    static constexpr float kUiScales[3] = {0.9f, 1.0f, 1.1f};
    static constexpr const char* kUiScaleNames[3] = {"Small", "Normal", "Large"};

    static float UiScale();
    static void Apply(engine::Scene& scene);
};

}  // namespace game
