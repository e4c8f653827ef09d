#pragma once
// Dragging a card of the hand onto the board. A press lifts the card out of the hand row (three
// levels up, onto the popup's drag area) and tints every cell by whether it takes the card; the
// card follows the pointer, shrinking once it is pulled up over the board; the release drops it
// on the cell under it (GridElement::AddCard after the 0.23 s "Consume" animation) or returns it
// to its place in the hand when there is no cell or the cell refuses it.
//
// Screen position to board cell: the cell under the card is the one whose collider on the
// physics layer "Grid" the main camera's ray meets, within 100 units, through the screen point
// 0.1 of the screen height ABOVE a finger (the finger does not hide the target), or right under
// a mouse pointer. So to drop on a cell by touch, release at the cell's screen point
// (Camera::WorldToScreenPoint of the cell's position) minus 0.1 x Screen::height() in y:
// DropPointerFor(cell) answers exactly that; a mouse releases at the cell's screen point.
//
//   pointer down on the card, moves (past the event system's drag threshold), up at the drop point
#include "engine/math/Vec.h"
#include "engine/physics/Layers.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace engine

namespace game {

class CardElement;
class GridElement;

class CardElementDrag : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler {
public:
    static constexpr const char* kFlipSound = "CardFlip";
    static constexpr const char* kConsumeState = "Consume";
    static constexpr float kConsumeDelay = 0.23f;  // real time
    static constexpr float kPointerLift = 0.1f;    // of the screen height
    static constexpr float kRayLength = 100;
    static constexpr float kPreviewPlaneHeight = 6.5f;
    static constexpr float kPreviewTurn = -30;  // degrees about the vertical
    static constexpr int kLiftLevels = 3;

    engine::Handle<CardElement> cardElement;
    engine::Handle<engine::Animator> cardAnim;
    engine::Handle<engine::Node> arrowAnim;  // the arrow shown while the card would be accepted
    engine::Handle<engine::RectTransform> cardRectTransform;
    engine::Handle<GridElement> lastGridElement;
    engine::LayerMask gridMask;
    bool isDragging = false;
    bool isConsumed = false;
    int handIdx = 0;
    engine::Handle<engine::Node> originalParent;
    engine::Handle<engine::HorizontalLayoutGroup> layoutGrp;
    bool draggeddToGrid = false;
    float cardWitdthAnim = 0;
    float cardHideAnim = 0;
    float cardMaxWidth = 0;
    bool hoveringLevelUp = false;
    engine::Handle<engine::Node> boardTileModel;

    bool IsDragging() const { return isDragging; }
    // The width the card takes in the row: none once it is lifted.
    float Width() const { return cardMaxWidth * (1 - cardWitdthAnim); }

    // The screen point a pointer at `pointer` tests for a cell.
    static engine::Vec2 TestPoint(engine::Vec2 pointer, engine::PointerEvent::Source source);
    // Where to release a finger to drop on the cell; false without a main camera or when the
    // point would lie below the screen.
    static bool DropPointerFor(const GridElement& cell, engine::Vec2& pointer);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

private:
    void StartDrag();
    void FollowPointer(float u);
    // The cell under the card now, with the preview and the arrow updated; null when none.
    GridElement* CellUnderCard();
    void StopDrag();
    void ReturnToHand();
    void RetintCells(GridElement* cell);
    void MakePreview();
    void DropPreview();
    void ShowArrow(bool show);
    void Pulse(engine::Node* model);
    void RestorePulsed();
    static void Consume(engine::Handle<CardElementDrag> self, engine::Handle<GridElement> cell);

    int pointerId_ = -1;
    engine::PointerEvent::Source source_ = engine::PointerEvent::Source::Touch;
    engine::Vec2 pointer_;
    bool released_ = false;
    // An inactive copy of the card's tile: its model is the preview, its buff answers Affects.
    engine::Handle<engine::Node> previewSource_;
    bool previewShown_ = false;
    engine::Handle<engine::Node> pulsed_;
    engine::Vec3 pulsedScale_{1, 1, 1};
    engine::RoutineHandle consume_;
};

}  // namespace game
