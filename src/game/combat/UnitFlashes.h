#pragma once
// The hit flashes of a scene's units. One routine steps them all along the default flash curve on
// real time, so a hit allocates nothing once the list has grown to the crowd's size. A flash
// steps once at its start, then every frame until its time is up.
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

namespace engine {
class MeshRenderer;
class Scene;
}  // namespace engine

namespace game {

class UnitFlashes {
public:
    explicit UnitFlashes(engine::Scene& scene) : scene_(scene) {}

    // Starts the renderer's flash afresh (a running one starts over).
    void Start(engine::MeshRenderer& renderer, float duration);

private:
    struct Flash {
        engine::Handle<engine::MeshRenderer> renderer;
        float elapsed = 0;
        float duration = 0;
    };
    // Writes the flash amount at its time; false once the flash is over or its renderer gone.
    static bool Apply(const Flash& flash);
    engine::Wait StepAll();

    engine::Scene& scene_;
    std::vector<Flash> flashes_;
    engine::RoutineHandle routine_;
};

}  // namespace game
