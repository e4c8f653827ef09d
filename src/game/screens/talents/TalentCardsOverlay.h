#pragma once
// The layer above the talent card panel on which a draw is staged: the dimming, the cards in
// flight (the layer's pivot is where a drawn card is shown), decorative cards that fan out, the
// merge view, the drawn card's values and a screen-wide skip button.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
class Node;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

class TalentCardsMerge;

class TalentCardsOverlay : public engine::Component {
public:
    static constexpr const char* kFanOutCards = "FanOutCards";

    engine::Handle<engine::Image> fade;
    engine::Handle<TalentCardsMerge> talentCardsMerge;
    engine::Handle<engine::RectTransform> cardAnimLayer;
    engine::Handle<engine::RectTransform> spawnCardPos;
    engine::Handle<engine::Label> stats;
    std::vector<engine::Handle<engine::Animator>> fanOutCardsAnimators;
    engine::Handle<engine::Button> skipButton;

    // The overlay covering `parent`; inactive.
    static TalentCardsOverlay* Build(engine::Scene& scene, engine::Node* parent);

    // Shows every decorative card and plays its fan-out.
    void FanOutCards();
    void HideFanOutCards();

    void Update() override;

private:
    std::vector<engine::Vec2> fanOutTargets_;
};

}  // namespace game
