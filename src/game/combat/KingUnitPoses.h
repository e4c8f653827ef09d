#pragma once
// The opponent king unit's figure in motion. Its model has a peasant's baked poses (two steps, the
// walking bob, the wind-up and the blow); the figure's own BlendshapeAnimation runs the walk cycle
// on its material, and this component picks, frame by frame, what the figure shows over it: the walk
// while the king moves, the swing while it winds up a blow, the raised sword through a rage, and
// rest otherwise.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/combat/BlendshapeAnimation.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class KingUnitController;

class KingUnitPoses : public engine::Component {
public:
    engine::Handle<KingUnitController> king;
    engine::Handle<engine::MeshRenderer> renderer;
    engine::Handle<BlendshapeAnimation> blend;

    // Gives the figure on `figure` (the king unit's model node) its walk cycle and poses.
    static KingUnitPoses* Attach(engine::Node& figure, KingUnitController& king, engine::MeshRenderer& renderer);

    void Update() override;
    // One frame: dt game seconds.
    void Step(float dt);
    bool IsWalking() const { return walking_; }

private:
    engine::Vec3 last_;
    bool hasLast_ = false;
    bool walking_ = false;
};

}  // namespace game
