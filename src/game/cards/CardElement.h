#pragma once
// One card as the player sees it: a frame of its type in the card's colour, its name, its
// picture, its kind ("UNIT", "BUILDING", "SPELL", "EFFECT", "KING"), its level and its description. The
// popups build every card view with BuildCardElement, so the hand, the offers and the template look the same.
// The texts keep a readable size however narrow a full hand makes the card: they are stacked at the heights
// their wrapped lines need, and the icon takes what room is left.
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/content/CardId.h"

namespace engine {
class Image;
class RectTransform;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class CardElement : public engine::Component {
public:
    static constexpr const char* kSpellText = "SPELL";
    static constexpr const char* kBuildingText = "BUILDING";
    static constexpr const char* kUnitText = "UNIT";
    static constexpr const char* kEffectText = "EFFECT";
    static constexpr const char* kKingText = "KING";
    // No card text is smaller, in canvas units (pixels at 720 x 1280).
    static constexpr float kMinTextSize = 14;

    engine::Handle<engine::Label> cardNameText;
    engine::Handle<engine::Label> cardDescriptionText;
    engine::Handle<engine::Label> cardTypeText;
    engine::Handle<engine::Label> cardLevelText;
    // The first letter of the name, large on the icon, where the card has no picture.
    engine::Handle<engine::Label> cardIconText;
    engine::Handle<engine::Image> cardBorder;
    engine::Handle<engine::Image> cardIcon;
    engine::Handle<engine::Image> cardBack;

    void Setup(const CardData& card);
    // Narrows (or widens back) the card, at most to the width it was built with, and stacks its
    // texts again for the new width.
    void SetWidth(float width);
    float FullWidth() const { return fullWidth_; }
    // Places the texts and the icon for the card's size and texts.
    void Layout();
    // The card this view shows.
    const CardData& cardData() const { return cardData_; }

    // Where the card's centre is on the screen, in pixels.
    engine::Vec2 ScreenCenter() const;

private:
    friend CardElement* BuildCardElement(engine::Scene&, engine::Node*, const std::string&, engine::Vec2);

    CardData cardData_;
    float fullWidth_ = 0;
    bool hasPicture_ = false;
};

// A card view of `size` canvas units under `parent`, centred on its anchored position.
CardElement* BuildCardElement(engine::Scene& scene, engine::Node* parent, const std::string& name,
                              engine::Vec2 size);

// Moves the rectangle's pivot to a point of the canvas, whatever its anchors and parents.
void PlaceAtCanvasPoint(engine::RectTransform& rect, engine::Vec2 canvasPoint);
// Reparents a card (at `siblingIndex`, or last when negative) with the given anchors, keeping the
// spot on the canvas where it is, so that it eases from there into its new place.
void MoveKeepingCanvasPlace(engine::RectTransform& rect, engine::Node* parent, engine::Vec2 anchor,
                            int siblingIndex = -1);
// The canvas point of the rectangle's pivot.
engine::Vec2 PivotOnCanvas(const engine::RectTransform& rect);

}  // namespace game
