#pragma once
// The detail of one owned talent card: the card, its description and its values at its level.
#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"
#include "game/meta/TalentCardIds.h"

namespace engine {
class Button;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class TalentCardElement;

class TalentCardStatPopup : public framework::UI_Popup {
public:
    engine::Handle<TalentCardElement> element;
    engine::Handle<engine::Label> description;
    engine::Handle<engine::Label> stats;
    engine::Handle<engine::Button> closeButton;

    // Fills the popup's node (a screen builder).
    static void Build(engine::Scene& scene, engine::Node* node);

    void Setup(const TalentCard& talentCard);
};

}  // namespace game
