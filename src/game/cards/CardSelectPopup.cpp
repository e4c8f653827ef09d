/*
 * Shows the hand as draggable cards and keeps those views in step with CardManager's list. Build
 * lays out the row and an inactive template; each time the popup is enabled, Setup replaces the
 * views with new ones made from the current hand. A placed card comes back through PlacedCard,
 * which removes it from the hand and then either rebuilds the row or ends the phase and resumes
 * the battle. The views in cardElements must stay in hand order, because a view's index is used as
 * the card's index.
 */
#include "game/cards/CardSelectPopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/routines/RoutineHelper.h"
#include "game/cards/CardElement.h"
#include "game/cards/CardElementDrag.h"
#include "game/cards/CardFitter.h"
#include "game/cards/CardManager.h"
#include "game/cards/DropMarker.h"
#include "game/cards/HandTutorial.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

// The left edge at mid-height, which matches CardFitter's slot positions, measured from the row's
// left edge.
constexpr engine::Vec2 kRowAnchor{0, 0.5f};

engine::Node* TemplateParent(const CardElement* prefab) {
    return prefab ? prefab->node()->Parent() : nullptr;
}

}  // namespace

void CardSelectPopup::Build(engine::Scene& scene, engine::Node* element) {
    auto* popup = element->AddComponent<CardSelectPopup>();
    engine::RectTransform* drag = ui::Fill(scene, element, "DragArea");
    popup->dragArea = drag;
    auto* area = scene.CreateNode("HandArea", drag->node())->AddComponent<engine::RectTransform>();
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 0};
    area->pivot = {0.5f, 0};
    area->sizeDelta = {0, kHandAreaHeight};
    engine::Image* strip = area->node()->AddComponent<engine::Image>();
    strip->color = ui::UiColors::Backdrop;
    // The strip is only a backdrop and must not take pointer events from what lies behind it.
    strip->raycastTarget = false;
    engine::RectTransform* row = ui::Fill(scene, area->node(), "Hand");
    row->node()->AddComponent<CardFitter>()->cardWidth = kCardSize.x;
    ui::Text(scene, area->node(), "Hint", {0.5f, 1}, {0, 40}, {700, 40}, "Drag a card onto the board",
             ui::TypeScale::Small);

    // The template has to stay a child of the row: Setup and AddElement find the row as the
    // template's parent. Being inactive, it gets no slot from CardFitter.
    CardElement* prefab = popup->MakeCard(row->node());
    prefab->node()->SetName("CardTemplate");
    prefab->node()->SetActive(false);
    popup->cardElementPrefab = prefab;
}

CardElement* CardSelectPopup::MakeCard(engine::Node* parent) {
    engine::Scene& s = *parent->scene();
    CardElement* card = BuildCardElement(s, parent, "Card", kCardSize);
    auto* rect = card->node()->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = kRowAnchor;
    engine::Image* arrow =
        ui::Box(s, card->node(), "Arrow", {0.5f, 1}, {0, 64}, {64, 64}, ui::UiColors::Text);
    arrow->sprite = DropMarker();
    arrow->raycastTarget = false;
    auto* drag = card->node()->AddComponent<CardElementDrag>();
    drag->arrowAnim = arrow->node();
    arrow->node()->SetActive(false);
    return card;
}

void CardSelectPopup::OnEnable() {
    UI_Popup::OnEnable();
    Setup();
    // Stopping the earlier call first keeps two hints from being pending when the popup is enabled
    // again.
    framework::RoutineHelper::StopRoutine(tutorial_);
    if (!PlayerData::TutorialCardToGrid::HasDraggedCard.value())
        tutorial_ =
            framework::RoutineHelper::DelayedCall(kTutorialDelay, [] { HandTutorial::ShowDragCardToGrid(); });
}

void CardSelectPopup::OnDisable() {
    // Without this, a hint still waiting for its delay would appear after the popup has gone.
    framework::RoutineHelper::StopRoutine(tutorial_);
}

void CardSelectPopup::Setup() {
    engine::Scene* s = scene();
    // Destroys the listed views at once, so callers must not use a view from the list after Setup.
    // The template is not in the list and survives.
    for (const engine::Handle<CardElement>& card : cardElements)
        if (CardElement* c = card.Get(); c && s) s->DestroyNow(c->node());
    cardElements.clear();
    CardElement* prefab = cardElementPrefab.Get();
    engine::Node* row = TemplateParent(prefab);
    if (!row) return;
    prefab->node()->SetActive(false);
    CardManager* hand = CardManager::Instance();
    if (!hand) return;
    for (const CardData& card : hand->CurrentCards()) {
        CardElement* view = MakeCard(row);
        view->Setup(card);
        cardElements.emplace_back(view);
    }
    // Fresh cards start in their slots rather than sliding in from the edge.
    if (auto* fitter = row->GetComponent<CardFitter>()) {
        // A width of 0 means the fitter has not measured the canvas yet, and snapping would then
        // place the cards by a zero width. Start only computes two values from the canvas, so
        // running it again later does no harm.
        if (fitter->layoutgrpSize <= 0) fitter->Start();
        fitter->Snap();
    }
}

void CardSelectPopup::PlacedCard(CardElement* cardView) {
    const auto it =
        std::find_if(cardElements.begin(), cardElements.end(),
                     [cardView](const engine::Handle<CardElement>& h) { return h.Get() == cardView; });
    if (!cardView || it == cardElements.end()) {
        engine::Log::Error("CardSelectPopup: the placed card is not in the hand");
        return;
    }
    const size_t listed = cardElements.size();
    // The view's position in the list serves as the hand index. The view itself stays listed until
    // Setup destroys it, so cardView is dead after the rebuild below.
    CardManager::RemoveCard(static_cast<int>(it - cardElements.begin()));
    if (listed > static_cast<size_t>(kLastPlacementListSize)) {
        Setup();
        return;
    }
    EndPhase();
}

void CardSelectPopup::EndPhase() {
    // The callback captures nothing and looks up the scene when it runs, so it does not depend on
    // this popup still existing. The wave counter and the king's arrival follow even when no game
    // manager is found.
    Close([] {
        engine::Scene* s = engine::Scene::Current();
        if (GameManager* gm = s ? s->FindComponent<GameManager>(true) : nullptr)
            gm->ResumeGame();
        else
            engine::Log::Error("CardSelectPopup: no game manager to resume the battle");
        FlowHooks::OpenPopup(FlowHooks::Popups::WaveCounter);
        FlowHooks::ShowKingArrives();
    });
}

void CardSelectPopup::AddElement(CardElement* cardView) {
    if (!cardView) return;
    const CardData card = cardView->cardData();
    // Both the hand and cardElements get the card at their end, which keeps their indices matched.
    CardManager::AddCard(card);
    CardElement* prefab = cardElementPrefab.Get();
    engine::Node* row = TemplateParent(prefab);
    engine::Node* area = row ? row->Parent() : nullptr;
    if (!area) return;
    CardElement* view = MakeCard(area);
    const auto* from = cardView->node()->GetComponent<engine::RectTransform>();
    auto* rect = view->node()->GetComponent<engine::RectTransform>();
    // The new view starts where the given card is seen, then moves into the row without a visible
    // jump; from there CardFitter eases it into its slot.
    if (from) PlaceAtCanvasPoint(*rect, PivotOnCanvas(*from));
    view->Setup(card);
    cardElements.emplace_back(view);
    MoveKeepingCanvasPlace(*rect, row, kRowAnchor);
}

engine::Vec2 CardSelectPopup::PressPoint(const CardElement& card) const {
    const auto* rect = card.node()->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas) return {};
    // The rectangles read below are only current once the layout has been brought up to date.
    canvas->UpdateLayout();
    const engine::Rect r = rect->CanvasRect();
    float right = r.x + r.width;
    // Later cards of the row are drawn over earlier ones.
    bool after = false;
    for (const engine::Handle<CardElement>& h : cardElements) {
        const CardElement* other = h.Get();
        if (!other) continue;
        if (other == &card) {
            after = true;
            continue;
        }
        // Cards under another parent, such as one lifted out of the row, do not count as covering
        // this one.
        if (!after || other->node()->Parent() != card.node()->Parent()) continue;
        const engine::Rect o = other->node()->GetComponent<engine::RectTransform>()->CanvasRect();
        if (o.x > r.x && o.x < right) right = o.x;
    }
    // The middle of the part left uncovered: a card from x 100 to 300 with the next one starting
    // at 250 is pressed at 175, not at 200.
    return canvas->CanvasToScreenPoint({(r.x + right) / 2, r.y + r.height / 2});
}

}  // namespace game
