#pragma once
// The card selection popup: the hand as a row of cards along the bottom of the screen, dragged
// one at a time onto the board. Each placement removes the card from the hand; once the hand is
// down to two cards the popup closes and the battle resumes.
//
// Layout (canvas units): the popup's "DragArea" covers the canvas and holds lifted cards; its
// "HandArea" is a 300 high strip along the bottom; the row "Hand" in it carries the CardFitter
// and the hidden "CardTemplate" before the shown cards.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"

namespace engine {
class Node;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

class CardElement;

class CardSelectPopup : public framework::UI_Popup {
public:
    static constexpr float kTutorialDelay = 0.5f;  // game time
    // A placement from a list of this many cards or fewer ends the placement phase.
    static constexpr int kLastPlacementListSize = 3;
    static constexpr engine::Vec2 kCardSize{150, 220};
    static constexpr float kHandAreaHeight = 300;

    engine::Handle<CardElement> cardElementPrefab;
    std::vector<engine::Handle<CardElement>> cardElements;
    engine::Handle<engine::RectTransform> dragArea;

    // Rebuilds the shown cards from the hand.
    void Setup();
    // The card was put on the board: it leaves the hand.
    void PlacedCard(CardElement* cardView);
    // A picked card joins the hand, flying in from where `cardView` is.
    void AddElement(CardElement* cardView);

    // The shown cards, in hand order.
    const std::vector<engine::Handle<CardElement>>& Cards() const { return cardElements; }
    // A screen point on the card that no later card of the row covers: a press there takes it.
    engine::Vec2 PressPoint(const CardElement& card) const;

    void OnEnable() override;
    void OnDisable() override;

    // The popup's widgets on its element node.
    static void Build(engine::Scene& scene, engine::Node* element);

private:
    CardElement* MakeCard(engine::Node* parent);
    void EndPhase();

    engine::RoutineHandle tutorial_;
};

}  // namespace game
