/*
 * Carries a hand card from press to drop on the board. The press lifts the card out of its row;
 * after that the pointer callbacks only record position and release, while Update moves and scales
 * the card, tests the cell and ends the drag. A drop on a cell that takes the card starts a
 * delayed Consume, which asks the cell again; other drops return the card to its old index. The
 * preview, the pulsed tile and the grid's marking last only for the drag, and both StopDrag and
 * OnDisable undo them.
 */
#include "game/cards/CardElementDrag.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Transcendental.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/geometry/RayCastUtil.h"
#include "framework/routines/RoutineHelper.h"
#include "framework/services/Haptics.h"
#include "framework/services/Sounds.h"
#include "game/board/BoardTile.h"
#include "game/board/BuffTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/cards/CardElement.h"
#include "game/cards/CardFitter.h"
#include "game/cards/CardSelectPopup.h"
#include "game/cards/HandTutorial.h"
#include "game/content/CardAsset.h"

namespace game {
namespace {

constexpr float kWidthRate = 4;    // per second of real time
constexpr float kHideRate = 8;     // per second of real time
// At 60 frames a second one frame closes a third of the gap; from 0.05 s a frame it closes
// completely.
constexpr float kFollowRate = 20;  // of the way per second of real time, at most all of it
constexpr float kRaiseHigh = 0.95f;
constexpr float kRaiseLow = 0.45f;
constexpr float kOverBoardLine = -0.1f;  // of the hand area's height, from its top edge

// The instance is asked for only when this scene has a Grid; otherwise callers get null and skip
// their board calls.
Grid* BoardOf(engine::Scene* scene) {
    return scene && scene->FindComponent<Grid>(true) ? Grid::Instance() : nullptr;
}

engine::Camera* MainCamera(engine::Scene* scene) {
    return scene ? engine::Camera::Main(*scene) : nullptr;
}

// The interface camera is the first child of the main camera; the main camera stands in for it.
engine::Camera* InterfaceCamera(engine::Scene* scene) {
    engine::Camera* main = MainCamera(scene);
    engine::Node* n = main ? main->node() : nullptr;
    if (n && n->ChildCount() > 0)
        if (auto* ui = n->Child(0)->GetComponent<engine::Camera>()) return ui;
    return main;
}

// One full swing takes 0.4 s: 0.5 at time 0, 1 at 0.1 s, 0 at 0.3 s. Callers turn it into a scale
// between 1 and 1.1.
float Pulse01() {
    return 0.5f + 0.5f * engine::Sin(5 * std::numbers::pi_v<float> * engine::Time::unscaledTime());
}

// Compares the dragged card's id with the tile's first card, not the levels. True also means that
// boardTile is set, which CellUnderCard relies on.
bool IsLevelUp(const GridElement& cell, const CardData& card) {
    const BoardTile* tile = cell.boardTile.Get();
    return tile && tile->tileType() != TileType::Empty && !tile->cards.empty() &&
           tile->cards[0].cardId == card.cardId;
}

template <typename T>
T* FindAbove(engine::Node* from) {
    for (engine::Node* n = from; n; n = n->Parent())
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace

engine::Vec2 CardElementDrag::TestPoint(engine::Vec2 pointer, engine::PointerEvent::Source source) {
    if (source == engine::PointerEvent::Source::Mouse) return pointer;
    return pointer + engine::Vec2{0, kPointerLift * static_cast<float>(engine::Screen::height())};
}

// Undoes the lift TestPoint adds for sources other than the mouse, giving the spot to release at
// for this cell. Answers false without a camera, or when that spot lies below the screen's lower
// edge; in the second case `pointer` has already been written.
bool CardElementDrag::DropPointerFor(const GridElement& cell, engine::Vec2& pointer) {
    engine::Camera* cam = MainCamera(cell.scene());
    if (!cam) return false;
    const engine::Vec3 screen = cam->WorldToScreenPoint(cell.node()->Position());
    pointer = engine::Vec2{screen.x, screen.y} -
              engine::Vec2{0, kPointerLift * static_cast<float>(engine::Screen::height())};
    return pointer.y >= 0;
}

void CardElementDrag::Awake() {
    if (!cardElement) cardElement = node()->GetComponent<CardElement>();
    gridMask = engine::LayerMask::GetMask({"Grid"});
    cardRectTransform = node()->GetComponent<engine::RectTransform>();
    layoutGrp = FindAbove<engine::HorizontalLayoutGroup>(node());
    if (!cardAnim) cardAnim = node()->GetComponent<engine::Animator>();
    if (engine::RectTransform* r = cardRectTransform.Get()) cardMaxWidth = r->sizeDelta.x;
    ShowArrow(false);
}

void CardElementDrag::OnPointerDown(engine::PointerEventData& e) {
    // A second pointer can't take over a running drag, and a card waiting for its Consume can't be
    // picked up again.
    if (isDragging || isConsumed || !cardElement) return;
    pointerId_ = e.pointerId;
    source_ = e.source;
    pointer_ = e.position;
    released_ = false;
    engine::Node* n = node();
    // Parent and index must be read before the card leaves the row, because ReturnToHand needs
    // them.
    originalParent = n->Parent();
    handIdx = n->SiblingIndex();
    engine::Node* lifted = n;
    for (int i = 0; i < kLiftLevels && lifted->Parent(); ++i) lifted = lifted->Parent();
    if (engine::RectTransform* r = cardRectTransform.Get()) MoveKeepingCanvasPlace(*r, lifted, {0, 0});
    StartDrag();
    framework::Sounds::Current().PlaySound(kFlipSound);
    if (engine::Node* row = originalParent.Get())
        if (auto* fitter = row->GetComponent<CardFitter>()) fitter->RefreshList();
}

void CardElementDrag::OnDrag(engine::PointerEventData& e) {
    if (isDragging && e.pointerId == pointerId_) pointer_ = e.position;
}

void CardElementDrag::OnPointerUp(engine::PointerEventData& e) {
    if (!isDragging || e.pointerId != pointerId_) return;
    pointer_ = e.position;
    released_ = true;
}

void CardElementDrag::StartDrag() {
    // FollowPointer retints only when the cell changes, so the grid is told of the card here,
    // before there is a cell.
    lastGridElement.Reset();
    isDragging = true;
    if (Grid* grid = BoardOf(scene())) grid->OnStartedDraggingCard(cardElement->cardData());
    framework::Haptics::Current().Play(framework::HapticPreset::LightImpact);
    MakePreview();
}

void CardElementDrag::Update() {
    const float u = engine::Time::unscaledDeltaTime();
    if (isDragging) {
        cardWitdthAnim += kWidthRate * u;
        FollowPointer(u);
    } else {
        cardWitdthAnim -= kWidthRate * u;
        ShowArrow(false);
    }
    cardWitdthAnim = std::clamp(cardWitdthAnim, 0.0f, 1.0f);
    const float w = cardWitdthAnim;
    // Seen only outside a drag: after a return w falls from 1 to 0 and the card eases from 1.5
    // back to 1.
    engine::Vec3 scale{1 + 0.5f * w, 1 + 0.5f * w, 1 - w};
    if (isDragging) {
        const float goal = draggeddToGrid ? 1.0f : 0.0f;
        const float stepH = kHideRate * u;
        cardHideAnim += std::clamp(goal - cardHideAnim, -stepH, stepH);
        const float h = cardHideAnim;
        // A card pulled up over the board shrinks to 35 %.
        scale = {1.5f - 1.15f * h, 1.5f - 1.15f * h, 0.35f * h};
    }
    node()->SetLocalScale(scale);
    if (isDragging && released_) StopDrag();
}

void CardElementDrag::FollowPointer(float u) {
    engine::RectTransform* rect = cardRectTransform.Get();
    engine::Node* row = originalParent.Get();
    engine::Node* areaNode = row ? row->Parent() : nullptr;
    const auto* area = areaNode ? areaNode->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (rect && area && canvas) {
        const engine::Vec2 p = canvas->ScreenToCanvasPoint(pointer_);
        const float cardHeight = rect->LocalRect().height;
        // These flags still hold the last frame's result, since they are updated further down.
        const bool high = previewShown_ || hoveringLevelUp || !draggeddToGrid;
        const engine::Vec2 target = p + engine::Vec2{0, (high ? kRaiseHigh : kRaiseLow) * cardHeight};
        const engine::Vec2 at = PivotOnCanvas(*rect);
        PlaceAtCanvasPoint(*rect, at + (target - at) * std::min(kFollowRate * u, 1.0f));
        const engine::Rect a = area->CanvasRect();
        // With an area from y 0 to 300 and a card 200 high, this is p.y - 300 + 90 > -30, so the
        // line is crossed above 180. It must be set before CellUnderCard, which reads it for the
        // arrow.
        draggeddToGrid = (p.y - (a.y + a.height)) + kRaiseLow * cardHeight > kOverBoardLine * a.height;
    }
    GridElement* cell = CellUnderCard();
    if (cell != lastGridElement.Get()) {
        lastGridElement = cell;
        RetintCells(cell);
    }
}

void CardElementDrag::RetintCells(GridElement* cell) {
    Grid* grid = BoardOf(scene());
    const CardData& card = cardElement->cardData();
    if (grid) grid->OnStartedDraggingCard(card);
    if (!cell || !cell->CanAddCard(card)) {
        hoveringLevelUp = false;
        return;
    }
    cell->ShowSelectionHighlight();
    engine::Node* source = previewSource_.Get();
    // MakePreview moves only the tile's model out of the holder, so a BuffTile is looked for under
    // the holder, not the preview.
    const auto* buff = source ? source->GetComponentInChildren<BuffTile>(true) : nullptr;
    if (!buff) return;
    for (const engine::Handle<GridElement>& h : cell->neighbors) {
        GridElement* n = h.Get();
        const BoardTile* tile = n ? n->boardTile.Get() : nullptr;
        if (tile && tile->tileType() != TileType::Empty && !tile->cards.empty() &&
            buff->Affects(tile->cards[0].cardId))
            n->ShowAffectedByBuff();
    }
}

// Finds the cell under the test point and updates preview, pulse and arrow to match. The cell is
// returned even when it refuses the card, so callers ask CanAddCard themselves. Null means no
// camera, no physics world, no hit, or a collider without a GridElement.
GridElement* CardElementDrag::CellUnderCard() {
    const engine::Vec2 test = TestPoint(pointer_, source_);
    engine::Node* preview = boardTileModel.Get();
    // Moves the preview to where the ray meets a level plane and hides it; further down it is
    // shown again only over an accepting cell that is no level-up.
    if (preview)
        if (engine::Camera* ui = InterfaceCamera(scene())) {
            engine::Vec3 hit;
            const engine::Plane plane({0, 1, 0}, engine::Vec3{0, kPreviewPlaneHeight, 0});
            if (framework::RayCastUtil::PlaneRaycast(ui->ScreenPointToRay(test), plane, hit)) {
                preview->SetPosition(hit);
                preview->SetActive(false);
                previewShown_ = false;
            }
        }
    engine::Camera* cam = MainCamera(scene());
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    engine::RaycastHit hit;
    if (!cam || !physics || !physics->Raycast(cam->ScreenPointToRay(test), hit, kRayLength, gridMask)) {
        hoveringLevelUp = false;
        ShowArrow(false);
        RestorePulsed();
        return nullptr;
    }
    GridElement* cell = hit.collider ? hit.collider->node()->GetComponent<GridElement>() : nullptr;
    const CardData& card = cardElement->cardData();
    const bool accepts = cell && cell->CanAddCard(card);
    if (preview) {
        if (accepts && IsLevelUp(*cell, card)) {
            Pulse(cell->boardTile->tileModel.Get());
            preview->SetActive(false);
            previewShown_ = false;
        } else if (accepts) {
            RestorePulsed();
            const BoardTile* tile = cell->boardTile.Get();
            const engine::Node* model = tile ? tile->tileModel.Get() : nullptr;
            const engine::Node* at = model ? model : (tile ? tile->node() : cell->node());
            preview->SetPosition(at->Position());
            preview->SetRotation(at->Rotation() * engine::Quat::Euler(0, kPreviewTurn, 0));
            const float s = 1 + 0.1f * Pulse01();
            preview->SetLocalScale({s, s, s});
            preview->SetActive(true);
            previewShown_ = true;
        } else {
            RestorePulsed();
            preview->SetActive(false);
            previewShown_ = false;
        }
    } else if (accepts && IsLevelUp(*cell, card)) {
        Pulse(cell->boardTile->tileModel.Get());
    } else {
        RestorePulsed();
    }
    // True for an accepting cell whether or not it is a level-up; on the next frame it makes
    // FollowPointer hold the card high.
    hoveringLevelUp = accepts;
    ShowArrow(accepts && draggeddToGrid);
    return cell;
}

void CardElementDrag::Pulse(engine::Node* model) {
    if (!model) return;
    // The scale is saved only when the pulse moves to another model; saving it each frame would
    // store an already pulsed scale.
    if (pulsed_.Get() != model) {
        RestorePulsed();
        pulsed_ = model;
        pulsedScale_ = model->LocalScale();
    }
    const float s = 1 + 0.1f * Pulse01();
    model->SetLocalScale({s, s, s});
}

// The pulse is a hover hint: the tile's model gets its own scale back when the card moves on.
void CardElementDrag::RestorePulsed() {
    if (engine::Node* model = pulsed_.Get()) model->SetLocalScale(pulsedScale_);
    pulsed_.Reset();
}

void CardElementDrag::StopDrag() {
    ShowArrow(false);
    isDragging = false;
    released_ = false;
    pointerId_ = -1;
    // The preview goes first, so the cell test below can't show it again. That test may still
    // pulse a level-up tile, so RestorePulsed has to follow it.
    DropPreview();
    GridElement* cell = CellUnderCard();
    RestorePulsed();
    if (Grid* grid = BoardOf(scene())) grid->OnStoppedDraggingCard();
    if (cell && cell->CanAddCard(cardElement->cardData())) {
        // Blocks a new press until Consume has run, which clears it again if the cell refuses the
        // card.
        isConsumed = true;
        if (engine::Animator* a = cardAnim.Get()) a->Play(kConsumeState);
        // The delayed call gets handles, because the card or the cell may be gone by the time it
        // runs.
        engine::Handle<CardElementDrag> self(this);
        engine::Handle<GridElement> target(cell);
        consume_ = framework::RoutineHelper::DelayedCall(
            kConsumeDelay, [self, target] { Consume(self, target); }, true);
    } else {
        ReturnToHand();
    }
    HandTutorial::HideLevelUp();
    if (engine::Node* row = originalParent.Get())
        if (auto* fitter = row->GetComponent<CardFitter>()) fitter->RefreshList();
}

void CardElementDrag::ReturnToHand() {
    engine::Node* row = originalParent.Get();
    if (engine::RectTransform* r = cardRectTransform.Get(); r && row)
        MoveKeepingCanvasPlace(*r, row, {0, 0.5f}, handIdx);
}

// Runs from the routine, not from the card, because placing the card destroys the card's view.
void CardElementDrag::Consume(engine::Handle<CardElementDrag> self, engine::Handle<GridElement> cell) {
    CardElementDrag* drag = self.Get();
    if (!drag || !drag->cardElement) return;
    const CardData card = drag->cardElement->cardData();
    GridElement* target = cell.Get();
    // The board may have changed in the meantime: a card the cell no longer takes goes back.
    if (!target || !target->AddCard(card)) {
        drag->isConsumed = false;
        drag->ReturnToHand();
        return;
    }
    if (Grid* grid = BoardOf(drag->scene())) grid->OnPlacedCard(target->boardTile.Get(), card);
    // What is needed after PlacedCard is fetched now: the view may be gone after that call, so
    // `drag` is not touched again and the handle tells whether a node is left to destroy.
    engine::Handle<engine::Node> view(drag->node());
    engine::Scene* scene = drag->scene();
    engine::Node* row = drag->originalParent.Get();
    CardSelectPopup* popup = row ? FindAbove<CardSelectPopup>(row) : nullptr;
    if (popup) popup->PlacedCard(drag->cardElement.Get());
    if (engine::Node* n = view.Get(); n && scene) scene->DestroyNow(n);
}

// A card that is not a Tile card, or names no board tile, gets no preview; CellUnderCard then only
// pulses level-ups.
void CardElementDrag::MakePreview() {
    DropPreview();
    const CardAsset* asset = cardElement->cardData().cardId.value();
    engine::Scene* s = scene();
    if (!s || !asset || asset->cardType != CardType::Tile || asset->boardTile.empty()) return;
    // Built under an inactive holder, so the copy's tile never wakes up.
    engine::Node* holder = s->CreateNode("CardPreviewSource");
    holder->SetActive(false);
    previewSource_ = holder;
    engine::Node* tileNode = s->Instantiate(asset->boardTile, holder);
    BoardTile* tile = tileNode ? tileNode->GetComponentInChildren<BoardTile>(true) : nullptr;
    engine::Node* model = tile ? tile->tileModel.Get() : nullptr;
    if (!model) return;
    engine::Node* preview = s->CreateNode("CardPreview");
    preview->SetActive(false);
    model->SetParent(preview, false);
    model->SetLocalPosition({0, 0, 0});
    preview->SetRotation(engine::Quat::Euler(0, kPreviewTurn, 0));
    boardTileModel = preview;
}

// Resetting the handles lets a repeated call find nothing to destroy, so MakePreview can begin
// with it and the ending paths can overlap.
void CardElementDrag::DropPreview() {
    engine::Scene* s = scene();
    if (!s) return;
    if (engine::Node* n = boardTileModel.Get()) s->DestroyNow(n);
    if (engine::Node* n = previewSource_.Get()) s->DestroyNow(n);
    boardTileModel.Reset();
    previewSource_.Reset();
    previewShown_ = false;
}

void CardElementDrag::ShowArrow(bool show) {
    if (engine::Node* arrow = arrowAnim.Get()) arrow->SetActive(show);
}

// A card put away in the middle of a drag (its popup closed) leaves the board as it was.
void CardElementDrag::OnDisable() {
    // StopDrag has already cleared the flag for a card waiting for its Consume, so that card is
    // left alone here.
    if (!isDragging) return;
    isDragging = false;
    released_ = false;
    DropPreview();
    RestorePulsed();
    if (Grid* grid = BoardOf(scene())) grid->OnStoppedDraggingCard();
}

void CardElementDrag::OnDestroy() {
    // The preview and its holder are not created under the card, so they have to be destroyed
    // separately.
    DropPreview();
}

}  // namespace game
