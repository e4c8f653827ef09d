/*
 * Shows the talent cards in a scrolling grid and stages the draw of a new one. Opening the panel
 * runs Setup, which refills the slots from the saved cards. PullNewCard takes the payment and
 * starts a chain of timed steps, each begun by the end of the one before: flight, flip, Insert for
 * a new card or Merge for an owned one, then FinishDraw. elements and elementAreas run in
 * parallel, slot i holding card i. staging_, recorded_, drawnId_ and inFlight_ carry the state of
 * the draw, and AbortDraw uses them to break it off without losing the card.
 */
#include "game/screens/talents/TalentCardsUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Transcendental.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/audio/SoundManager.h"
#include "framework/audio/SoundNames.h"
#include "framework/routines/RoutineHelper.h"
#include "game/meta/CurrencyIcons.h"
#include "game/meta/TalentCards.h"
#include "game/save/PlayerData.h"
#include "game/screens/talents/CardMotion.h"
#include "game/screens/talents/TalentCardElement.h"
#include "game/screens/talents/TalentCardStatPopup.h"
#include "game/screens/talents/TalentCardsMerge.h"
#include "game/screens/talents/TalentCardsOverlay.h"
#include "game/screens/talents/TalentCardsValues.h"
#include "game/ui/CanvasController.h"
#include "game/ui/UiKit.h"

namespace game {

namespace {

namespace Owned = PlayerData::TalentCards;
using framework::RoutineHelper;
using talents::StopRoutine;

// Fading and sliding take equally long, so after an insert the dimming is gone just as the card
// reaches its slot. After a merge the card is back in 0.25 s and the fade runs on for about 0.1 s
// more.
constexpr float kFadeSeconds = 0.35f;
constexpr float kSlideSeconds = 0.35f;
constexpr float kScrollSeconds = 0.5f;
constexpr float kMergeSlideSeconds = 0.15f;
constexpr float kMergeReturnSeconds = 0.25f;
constexpr float kFlightSeconds = 1.85f;
constexpr float kFanOutDelay = 0.3f;
constexpr float kListTop = 1040;
constexpr float kListBottom = 300;

engine::Vec3 Lerp3(engine::Vec3 a, engine::Vec3 b, float t) {
    return a + (b - a) * t;
}

std::string CountText(int unlocked, int total) {
    return "Cards unlocked: " + std::to_string(unlocked) + "/" + std::to_string(total);
}

}  // namespace

void TalentCardsUI::Build(engine::Scene& scene, engine::Node* element) {
    auto* panel = element->AddComponent<TalentCardsUI>();
    const engine::Vec2 top{0.5f, 1}, c{0.5f, 0.5f};
    auto* bg = ui::Fill(scene, element, "Background")->node()->AddComponent<engine::Image>();
    bg->color = ui::UiColors::Panel;
    ui::Text(scene, element, "Title", top, {0, -30}, {680, 70}, "Talent Cards", ui::TypeScale::Title);
    panel->cardsUnlockedText =
        ui::Text(scene, element, "CardsUnlocked", top, {0, -100}, {680, 44}, "", ui::TypeScale::Small);
    // What a draw is paid from.
    panel->wallet = BuildWallet(scene, element, top, {0, -156});

    // The list: a masked viewport between the header and the draw button.
    engine::RectTransform* view =
        ui::Place(scene, element, "ScrollView", {0.5f, 0}, {0, kListBottom}, {720, kListTop - kListBottom});
    view->pivot = {0.5f, 0};
    view->node()->AddComponent<engine::Image>()->color = {0, 0, 0, 0.18f};
    view->node()->AddComponent<engine::RectMask>();
    auto* scroll = view->node()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::RectTransform* content = ui::Place(scene, view->node(), "Content", top, {0, 0}, {720, 0});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->sizeDelta = {0, 0};
    scroll->content = content;
    panel->scrollRect = scroll;

    engine::RectTransform* area = ui::Place(scene, content->node(), "ElementArea", top, {0, 0}, {200, 276});
    // EnsureAreas places slots by their centres and copies this pivot, so it has to stay in the
    // middle.
    area->pivot = c;
    area->node()->AddComponent<engine::Image>()->color = {1, 1, 1, 0.06f};
    area->node()->SetActive(false);
    panel->elementAreaTemplate = area;

    engine::Button* pull = ui::CaptionButton(scene, element, "PullCardButton", {0.5f, 0}, {0, 170},
                                             {360, 110}, "", ui::UiColors::ButtonBlue);
    pull->onClick.Add([panel] { panel->PullNewCard(); }, panel);
    panel->pullCardButton = pull;
    panel->pullCardButtontext = ui::CaptionOf(pull);
    panel->pullCardButtontext->fontSize = ui::TypeScale::Heading;
    panel->pullCardButtontext->color = ui::UiColors::Text;

    // Last, so the staged draw is drawn over the panel.
    panel->talentCardsOverlay = TalentCardsOverlay::Build(scene, element);
}

// Runs at every opening. The overlay is built inactive and switched off again by OnDisable, so it
// is switched on here before Setup; without an overlay nothing is set up.
void TalentCardsUI::OnEnable() {
    UI_Panel::OnEnable();
    TalentCardsOverlay* overlay = talentCardsOverlay.Get();
    if (!overlay) return;
    overlay->node()->SetActive(true);
    if (engine::Button* skip = overlay->skipButton.Get()) {
        skip->node()->SetActive(false);
        // Without this, each new opening would add one more handler, and a single tap would call
        // SkipStats several times.
        skip->onClick.RemoveAll(this);
        skip->onClick.Add([this] { SkipStats(); }, this);
    }
    Setup();
    if (overlay->stats) overlay->stats->node()->SetActive(false);
}

void TalentCardsUI::OnDisable() {
    if (staging_) AbortDraw();
    if (talentCardsOverlay) talentCardsOverlay->node()->SetActive(false);
}

// The order of the grid: higher rarity first, then by id. Cards (b, rarity 2), (a, 0) and (c, 2)
// come out as b, c, a. Insert relies on the same order to find the slot of a new card.
std::vector<TalentCard> TalentCardsUI::SortedOwnedCards() {
    std::vector<TalentCard> owned;
    for (const UnlockedTalentCard& u : Owned::unlockedTalentCards.value()) {
        TalentCard card(u.talentCardId, u.level);
        // Ids without an asset are dropped here, which is what lets the comparison below read the
        // rarity without a check.
        if (card.asset()) owned.push_back(std::move(card));
    }
    std::stable_sort(owned.begin(), owned.end(), [](const TalentCard& a, const TalentCard& b) {
        const int ra = static_cast<int>(a.asset()->rarity), rb = static_cast<int>(b.asset()->rarity);
        if (ra != rb) return ra > rb;
        return a.talentCardId < b.talentCardId;
    });
    return owned;
}

engine::Node* TalentCardsUI::AnimLayer() const {
    TalentCardsOverlay* overlay = talentCardsOverlay.Get();
    return overlay && overlay->cardAnimLayer ? overlay->cardAnimLayer->node() : nullptr;
}

TalentCardElement* TalentCardsUI::NewElement(engine::Node* parent) {
    return TalentCardElement::Build(*node()->scene(), parent);
}

// Makes slots until there are count, then places all of them again. Slots are not removed when
// count is smaller, only switched off, so elementAreas may be longer than the list shown.
void TalentCardsUI::EnsureAreas(int count) {
    engine::RectTransform* tpl = elementAreaTemplate.Get();
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!tpl || !scroll || !scroll->content) return;
    engine::Node* content = scroll->content->node();
    while (static_cast<int>(elementAreas.size()) < count) {
        engine::RectTransform* a =
            ui::Place(*node()->scene(), content, "ElementArea", tpl->anchorMin, {0, 0}, tpl->sizeDelta);
        a->pivot = tpl->pivot;
        if (auto* look = tpl->node()->GetComponent<engine::Image>())
            a->node()->AddComponent<engine::Image>()->color = look->color;
        elementAreas.emplace_back(a);
    }
    for (size_t i = 0; i < elementAreas.size(); ++i) {
        engine::RectTransform* a = elementAreas[i].Get();
        if (!a) continue;
        // Columns are centred on the content and rows go down from its top. With 3 columns the
        // offsets would be -1, 0 and 1 spacings; row 0 has its centre half a spacing plus 12 units
        // down.
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        a->anchoredPosition = {(static_cast<float>(col) - (kColumns - 1) / 2.0f) * kSlotSpacing.x,
                               -(static_cast<float>(row) + 0.5f) * kSlotSpacing.y - 12};
        a->node()->SetActive(static_cast<int>(i) < count);
    }
    // Rounded up so a part-filled row counts: 7 cards in 3 columns would give (7 + 2) / 3 = 3
    // rows. The extra 24 leaves 12 units above the first row and 12 below the last.
    const int rows = (count + kColumns - 1) / kColumns;
    scroll->content->sizeDelta = {0, static_cast<float>(rows) * kSlotSpacing.y + 24};
}

void TalentCardsUI::BindTap(TalentCardElement* element) {
    if (!element || !element->btn) return;
    // Cleared first so that a card bound again, as in each Setup, keeps one handler.
    element->btn->onClick.Clear();
    engine::Handle<TalentCardElement> card(element);
    element->btn->onClick.Add([card] {
        if (!card || card->isFlipped) return;
        const TalentCard shown = card->talentCard;
        CanvasController::Open(CanvasController::Popups::TalentCardStat);
        if (auto* popup = CanvasController::GetPopup<TalentCardStatPopup>()) popup->Setup(shown);
    });
}

// Brings the whole panel in line with the saved cards, whatever was there before: owned cards fill
// the first slots in grid order, face up and open to taps, and face-down ones without a handler
// fill the rest up to the total.
void TalentCardsUI::Setup() {
    const TalentCardsValues& values = TalentCardsValues::Get();
    totalSkillsCount = TalentCards::GetTotalTalentCardCount();
    const std::vector<TalentCard> owned = SortedOwnedCards();
    if (talentCardsOverlay) talentCardsOverlay->HideFanOutCards();
    EnsureAreas(totalSkillsCount);

    std::erase_if(elements, [](const engine::Handle<TalentCardElement>& e) { return !e; });
    while (static_cast<int>(elements.size()) > totalSkillsCount) {
        node()->scene()->Destroy(elements.back()->node());
        elements.pop_back();
    }
    while (static_cast<int>(elements.size()) < totalSkillsCount) elements.emplace_back(NewElement(node()));

    for (int i = 0; i < totalSkillsCount; ++i) {
        TalentCardElement* e = elements[static_cast<size_t>(i)].Get();
        engine::RectTransform* a = elementAreas[static_cast<size_t>(i)].Get();
        if (!e || !a) continue;
        // A card kept from last time may still be fading or turning, and that would overwrite the
        // state set below.
        e->StopAnimations();
        talents::AttachAtOrigin(e->node(), a->node());
        if (i < static_cast<int>(owned.size())) {
            e->SetCardShowing();
            e->HideGlow(true);
            e->Setup(owned[static_cast<size_t>(i)]);
            e->SetCardScale(values.showCardScale);
            BindTap(e);
        } else {
            e->SetCardFlipped();
            e->HideGlow(true);
            e->Setup(TalentCard());
            e->SetCardScale(values.flippedCardScale);
            if (e->btn) e->btn->onClick.Clear();
        }
    }

    SetFadeAlpha(0);
    if (talentCardsOverlay && talentCardsOverlay->talentCardsMerge)
        talentCardsOverlay->talentCardsMerge->node()->SetActive(false);
    if (scrollRect && scrollRect->content) scrollRect->content->anchoredPosition = {0, 0};
    UpdatePullCardButton();
    SetCardCountText();
}

void TalentCardsUI::SetCardCountText() {
    int unlocked = 0;
    for (const auto& e : elements)
        if (e && !e->isFlipped) ++unlocked;
    if (cardsUnlockedText) cardsUnlockedText->text = CountText(unlocked, totalSkillsCount);
}

// Two separate conditions: a price out of reach greys the button and turns the price red but
// leaves it in view, while having no more cards to pull hides it altogether.
void TalentCardsUI::UpdatePullCardButton() {
    engine::Button* button = pullCardButton.Get();
    if (!button) return;
    const Cost cost = TalentCards::GetPullCost();
    const bool affordable = cost.CanAfford();
    button->interactable = affordable;
    if (auto* look = button->node()->GetComponent<engine::Image>())
        look->color = affordable ? ui::UiColors::ButtonBlue : ui::UiColors::ButtonDisabled;
    if (pullCardButtontext)
        pullCardButtontext->text =
            CurrencyIcons::AddColor(affordable ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1},
                                    cost.ToStringWithIconNewLine()) +
            " DRAW";
    button->node()->SetActive(TalentCards::CanPullMoreCards());
}

bool TalentCardsUI::CanUpgrade() {
    return TalentCards::GetPullCost().CanAfford() && TalentCards::CanPullMoreCards();
}

std::string TalentCardsUI::PriceText() const {
    return pullCardButtontext ? pullCardButtontext->text : std::string();
}

std::vector<TalentCard> TalentCardsUI::SlotCards() const {
    std::vector<TalentCard> slots;
    for (const auto& e : elements) {
        if (!e) continue;
        slots.push_back(e->isFlipped ? TalentCard() : e->talentCard);
    }
    return slots;
}

void TalentCardsUI::SetFadeAlpha(float a) {
    TalentCardsOverlay* overlay = talentCardsOverlay.Get();
    if (!overlay || !overlay->fade) return;
    overlay->fade->color.a = TalentCardsValues::Get().fadeMaxAlpha * a;
    // At zero the image is switched off and not just transparent, since an active dimming takes
    // the touches meant for the panel.
    overlay->fade->node()->SetActive(a > 0.001f);
}

// Fading in and out share fadeRoutine_, and the running one is stopped first; otherwise two
// routines would set different alphas at the same time.
void TalentCardsUI::FadeInAlpha() {
    StopRoutine(fadeRoutine_);
    fadeRoutine_ = RoutineHelper::Lerp(
        kFadeSeconds, [this](float t) { SetFadeAlpha(t); }, true);
}

void TalentCardsUI::FadeOutAlpha() {
    StopRoutine(fadeRoutine_);
    fadeRoutine_ = RoutineHelper::Lerp(
        kFadeSeconds, [this](float t) { SetFadeAlpha(1 - t); }, true);
}

// Keeps the handle of a draw step so that AbortDraw can stop it. The fade and the stats have
// handles of their own and are stopped there separately.
engine::RoutineHandle& TalentCardsUI::Track(engine::RoutineHandle routine) {
    return drawRoutines_.emplace_back(routine);
}

void TalentCardsUI::PullNewCard() {
    // staging_ turns away a second press made before the dimming covers the button, which would
    // pay for another card and mix two draws.
    if (staging_ || !TalentCards::CanPullMoreCards()) return;
    if (!TalentCards::GetPullCost().Purchase()) {
        UpdatePullCardButton();
        return;
    }
    const TalentCardsValues& values = TalentCardsValues::Get();
    staging_ = true;
    // From here until Insert or Merge writes the card to the save, recorded_ is false and tells
    // AbortDraw that the paid card still has to be stored.
    recorded_ = false;
    drawRoutines_.clear();
    inFlight_.clear();
    framework::SoundManager::PlaySound(framework::SoundNames::CardFlip);
    SetFadeAlpha(0);

    TalentCardsOverlay* overlay = talentCardsOverlay.Get();
    TalentCardElement* card = NewElement(AnimLayer());
    inFlight_.emplace_back(card->node());
    const engine::Vec2 from =
        overlay->spawnCardPos ? talents::CanvasPoint(*overlay->spawnCardPos) : engine::Vec2{};
    card->Rect()->anchoredPosition = talents::AnchoredPositionAt(*card->Rect(), from);
    drawnId_ = TalentCards::PullNextCard();
    card->Setup(TalentCard(drawnId_, 0));
    card->SetCardFlipped();
    card->HideGlow(true);
    FadeInAlpha();

    engine::Handle<TalentCardsOverlay> ov(overlay);
    Track(RoutineHelper::DelayedCall(
        kFanOutDelay,
        [ov] {
            if (ov) ov->FanOutCards();
        },
        true));

    engine::Handle<TalentCardElement> h(card);
    const engine::Vec2 start = card->Rect()->anchoredPosition;
    const engine::Vec3 zoomed = values.zoomedCardScale;
    Track(RoutineHelper::Lerp(
        kFlightSeconds,
        [h, start, zoomed, curve = values.spawnCardCurve](float t) {
            if (!h) return;
            // Clamped because a curve may overshoot. The same p drives place and size, so at p = 1
            // the card sits on the layer's origin at full zoom.
            const float p = std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
            h->Rect()->anchoredPosition = engine::Vec2::Lerp(start, {0, 0}, p);
            h->SetCardScale(Lerp3(engine::Vec3::One(), zoomed, p));
        },
        [this, h] {
            if (h) h->FlipCard([this, h] { Drawn(h); });
        },
        true));
    UpdatePullCardButton();
}

// Decides how the draw ends. Only face-up slots are compared, and a match means the id is owned
// already, so its index goes to Merge; if none matches, the card is new.
void TalentCardsUI::Drawn(engine::Handle<TalentCardElement> card) {
    if (!card) return;
    for (size_t i = 0; i < elements.size(); ++i) {
        TalentCardElement* e = elements[i].Get();
        if (e && !e->isFlipped && e->talentCard.talentCardId == card->talentCard.talentCardId) {
            Merge(card, static_cast<int>(i));
            return;
        }
    }
    Insert(card);
}

void TalentCardsUI::ShowStats(TalentCardElement* card, const TalentCard& talentCard,
                              std::function<void()> onComplete) {
    TalentCardsOverlay* overlay = talentCardsOverlay.Get();
    if (overlay && overlay->skipButton) overlay->skipButton->node()->SetActive(true);
    if (overlay && overlay->stats) {
        const TalentCardAsset* asset = talentCard.asset();
        overlay->stats->text = asset ? asset->GetStatsText(talentCard.level) : "";
        overlay->stats->node()->SetActive(true);
    }
    engine::Handle<TalentCardElement> h(card);
    const engine::Vec2 start = card->Rect()->anchoredPosition;
    // What follows the stats is stored in a member because two things can end them: the time
    // running out or a tap through SkipStats. Both take the callback out and clear the member
    // before calling it, so it runs once and may itself start new stats.
    showingStatsCallback = [this, done = std::move(onComplete)] {
        TalentCardsOverlay* o = talentCardsOverlay.Get();
        if (o && o->skipButton) o->skipButton->node()->SetActive(false);
        if (o && o->stats) o->stats->node()->SetActive(false);
        if (done) done();
    };
    // The card bobs while its values show; the UI does not rotate, so only the bob is drawn.
    showingStatsRoutine = RoutineHelper::Lerp(
        kValueSeconds,
        [h, start](float t) {
            // Shifted by a quarter wave, the sine starts at its low point, so the bob begins at 0
            // without a jump and swings up to 40 units, about 2.4 times over t = 0 to 1. It can
            // end off its start, at about 35 for t = 1, and the flight that follows begins from
            // there.
            if (h)
                h->Rect()->anchoredPosition =
                    start + engine::Vec2{0, (engine::Sin(15 * t - std::numbers::pi_v<float> / 2) + 1) * 20};
        },
        [this] {
            showingStatsRoutine = {};
            auto end = std::move(showingStatsCallback);
            showingStatsCallback = nullptr;
            if (end) end();
        },
        true);
}

bool TalentCardsUI::SkipStats() {
    if (!showingStatsCallback) return false;
    StopRoutine(showingStatsRoutine);
    auto end = std::move(showingStatsCallback);
    showingStatsCallback = nullptr;
    end();
    return true;
}

// Scrolls the list to slot idx as far as its ends allow, then calls then. With no list, a bad
// index or no way to go, then runs at once, before ScrollTo returns, so callers must have
// everything ready beforehand.
void TalentCardsUI::ScrollTo(int idx, std::function<void()> then) {
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || elementAreas.empty() || idx < 0 || idx >= static_cast<int>(elementAreas.size()) ||
        !elementAreas[static_cast<size_t>(idx)]) {
        if (then) then();
        return;
    }
    // Slots go down from the top, so their y falls, and minus the offset is the distance to
    // scroll. A slot 1200 below the first, in content 1500 high seen through 740, gives a limit of
    // 760 and so a target of 760.
    const float offset =
        elementAreas[static_cast<size_t>(idx)]->anchoredPosition.y - elementAreas[0]->anchoredPosition.y;
    // Kept inside the list, as a drag would keep it.
    const float view = scroll->node()->GetComponent<engine::RectTransform>()->LocalRect().height;
    const float maxScroll = std::max(0.0f, content->LocalRect().height - view);
    const float target = std::clamp(-offset, 0.0f, maxScroll);
    const float from = content->anchoredPosition.y;
    if (std::fabs(from - target) <= 0.1f) {
        content->anchoredPosition.y = target;
        if (then) then();
        return;
    }
    engine::Handle<engine::RectTransform> h(content);
    Track(RoutineHelper::Lerp(
        kScrollSeconds, engine::AnimationCurve::EaseInOut(0, 0, 1, 1),
        [h, from, target](float t) {
            if (h) h->anchoredPosition.y = from + (target - from) * t;
        },
        std::move(then), true));
}

// Start and target are worked out once, at the call, in the space of the card's current parent. So
// the card has to be under its flight parent and the list at rest before Fly is called.
void TalentCardsUI::Fly(TalentCardElement* card, engine::Vec2 canvasTarget, engine::Vec3 fromScale,
                        engine::Vec3 toScale, float seconds, std::function<void()> onArrived) {
    engine::Handle<TalentCardElement> h(card);
    const engine::Vec2 from = card->Rect()->anchoredPosition;
    const engine::Vec2 to = talents::AnchoredPositionAt(*card->Rect(), canvasTarget);
    Track(RoutineHelper::Lerp(
        seconds,
        [h, from, to, fromScale, toScale](float t) {
            if (!h) return;
            h->Rect()->anchoredPosition = engine::Vec2::Lerp(from, to, t);
            h->SetCardScale(Lerp3(fromScale, toScale, t));
        },
        std::move(onArrived), true));
}

// For a card not owned yet. The order is fixed: show the values, save the card, find its slot,
// scroll there, then make room and fly. The callbacks check the card again, as it may be gone by
// the time they run.
void TalentCardsUI::Insert(engine::Handle<TalentCardElement> card) {
    card->ShowGlow(false);
    ShowStats(card.Get(), TalentCard(drawnId_, 0), [this, card] {
        if (!card) return;
        card->HideGlow(false);
        // Saved before SortedOwnedCards is called, because the new card's index is read off that
        // list.
        Owned::unlockedTalentCards.SetTalentCardId(drawnId_, 0);
        recorded_ = true;
        const std::vector<TalentCard> owned = SortedOwnedCards();
        int idx = 0;
        while (idx < static_cast<int>(owned.size()) &&
               owned[static_cast<size_t>(idx)].talentCardId != drawnId_)
            ++idx;
        idx = std::min(idx, static_cast<int>(elements.size()));
        // elements is now one longer than before. With A and C owned and a new B that sorts
        // between them, B takes slot 1, C goes to slot 2, the face-down cards follow and the last
        // of them has no slot left.
        elements.insert(elements.begin() + idx, card);
        ScrollTo(idx, [this, card, idx] {
            if (!card) return;
            const TalentCardsValues& values = TalentCardsValues::Get();
            FadeOutAlpha();
            card->ShowDropShadow(false);
            engine::Handle<engine::RectTransform> area = idx < static_cast<int>(elementAreas.size())
                                                             ? elementAreas[static_cast<size_t>(idx)]
                                                             : nullptr;
            // Every later card moves one slot on; the one left without a slot shrinks away.
            for (size_t j = static_cast<size_t>(idx) + 1; j < elements.size(); ++j) {
                engine::Handle<TalentCardElement> e = elements[j];
                if (!e) continue;
                e->StopAnimations();
                if (j < elementAreas.size() && elementAreas[j]) {
                    talents::Reparent(e->node(), elementAreas[j]->node());
                    const engine::Vec2 from = e->Rect()->anchoredPosition;
                    Track(RoutineHelper::Lerp(
                        kSlideSeconds,
                        [e, from](float t) {
                            if (e) e->Rect()->anchoredPosition = engine::Vec2::Lerp(from, {0, 0}, t);
                        },
                        true));
                } else {
                    const engine::Vec3 from = e->CardScale();
                    Track(RoutineHelper::Lerp(
                        kSlideSeconds,
                        [e, from](float t) {
                            if (e) e->SetCardScale(from * (1 - t));
                        },
                        [this, e] {
                            std::erase(elements, e);
                            if (e) e->node()->scene()->Destroy(e->node());
                        },
                        true));
                }
            }
            if (!area) {
                FinishDraw();
                return;
            }
            Fly(card.Get(), talents::CanvasPoint(*area), values.zoomedCardScale, values.showCardScale,
                kSlideSeconds, [this, card, area] {
                    if (card && area) {
                        talents::AttachAtOrigin(card->node(), area->node());
                        card->SetCardScale(TalentCardsValues::Get().showCardScale);
                        BindTap(card.Get());
                    }
                    FinishDraw();
                });
        });
    });
}

void TalentCardsUI::Merge(engine::Handle<TalentCardElement> card, int ownedIdx) {
    engine::Handle<TalentCardElement> owned = elements[static_cast<size_t>(ownedIdx)];
    // The new level is saved before anything is shown, so a draw broken off from here on keeps it,
    // and recorded_ stops AbortDraw from storing the card twice. A card at level 2 goes to 3.
    const int newLevel = owned->talentCard.level + 1;
    Owned::unlockedTalentCards.SetTalentCardId(drawnId_, newLevel);
    recorded_ = true;
    engine::Handle<TalentCardsMerge> merge = talentCardsOverlay->talentCardsMerge;
    merge->node()->SetActive(true);
    // Done before ScrollTo, which may go on at once: the flights below read the pivots' places,
    // and the result pivot has to be at scale 0 so the merged card is not seen too early.
    merge->ResetAnim();

    ScrollTo(ownedIdx, [this, card, owned, merge, ownedIdx, newLevel] {
        if (!card || !owned || !merge) return;
        const TalentCardsValues& values = TalentCardsValues::Get();
        // Taken out of the masked list and onto the overlay, so it is not cut off on its way to
        // the pivot. inFlight_ notes it for AbortDraw.
        talents::Reparent(owned->node(), AnimLayer());
        owned->StopAnimations();
        inFlight_.emplace_back(owned->node());
        TalentCardElement* result = NewElement(merge->cardResultPivot->node());
        engine::Handle<TalentCardElement> res(result);
        inFlight_.emplace_back(result->node());
        result->SetCardScale(values.zoomedCardScale);
        result->SetCardShowing();
        result->HideDropShadow(true);
        result->HideGlow(true);
        result->Setup(TalentCard(drawnId_, newLevel));

        Fly(owned.Get(), talents::CanvasPoint(*merge->cardAPivot), values.showCardScale,
            values.zoomedCardScale, kMergeSlideSeconds, nullptr);
        Fly(card.Get(), talents::CanvasPoint(*merge->cardBPivot), values.zoomedCardScale,
            values.zoomedCardScale, kMergeSlideSeconds, [this, card, owned, merge, res, ownedIdx, newLevel] {
                if (!card || !owned || !merge || !res) return;
                talents::AttachAtOrigin(owned->node(), merge->cardAPivot->node());
                talents::AttachAtOrigin(card->node(), merge->cardBPivot->node());
                merge->MergeCards([this, card, owned, merge, res, ownedIdx, newLevel] {
                    if (!res) return;
                    // The result leaves the merge view before that is switched off below, or it
                    // would vanish with it.
                    talents::Reparent(res->node(), AnimLayer());
                    res->ShowGlow(false);
                    ShowStats(res.Get(), TalentCard(drawnId_, newLevel),
                              [this, card, owned, merge, res, ownedIdx] {
                                  if (!res) return;
                                  const TalentCardsValues& v = TalentCardsValues::Get();
                                  res->HideGlow(false);
                                  // After a played merge both old cards are at scale 0, so
                                  // destroying them is not seen. elements still has the old card's
                                  // handle at ownedIdx until the landing puts the result there.
                                  if (card) card->node()->scene()->Destroy(card->node());
                                  if (owned) owned->node()->scene()->Destroy(owned->node());
                                  if (merge) merge->node()->SetActive(false);
                                  FadeOutAlpha();
                                  res->ShowDropShadow(false);
                                  engine::Handle<engine::RectTransform> area =
                                      elementAreas[static_cast<size_t>(ownedIdx)];
                                  Fly(res.Get(), area ? talents::CanvasPoint(*area) : engine::Vec2{},
                                      v.zoomedCardScale, v.showCardScale, kMergeReturnSeconds,
                                      [this, res, merge, area, ownedIdx] {
                                          if (res && area) {
                                              talents::AttachAtOrigin(res->node(), area->node());
                                              res->SetCardScale(TalentCardsValues::Get().showCardScale);
                                              BindTap(res.Get());
                                          }
                                          if (ownedIdx < static_cast<int>(elements.size()))
                                              elements[static_cast<size_t>(ownedIdx)] = res;
                                          if (merge) merge->ResetAnim();
                                          FinishDraw();
                                      });
                              });
                });
            });
    });
}

void TalentCardsUI::FinishDraw() {
    staging_ = false;
    drawRoutines_.clear();
    // Emptied without destroying anything: a card that has landed now belongs to its slot.
    inFlight_.clear();
    SetCardCountText();
    UpdatePullCardButton();
}

// Ends a draw at whatever step it has reached, without running the steps left. Routines are
// stopped before the cards go, and the stats callback is dropped and not called, since calling it
// would start the next step.
void TalentCardsUI::AbortDraw() {
    for (auto& routine : drawRoutines_) StopRoutine(routine);
    drawRoutines_.clear();
    StopRoutine(showingStatsRoutine);
    showingStatsCallback = nullptr;
    StopRoutine(fadeRoutine_);
    // The player has paid, so a card not yet saved is saved now. Insert saves only after the
    // stats, so closing the panel during the flight, the flip or a new card's stats comes through
    // here.
    if (!recorded_ && !drawnId_.empty()) TalentCards::RecordPulledCard(drawnId_);
    recorded_ = true;
    // The slots are rebuilt from the store on the next opening.
    for (auto& e : elements)
        if (e) {
            e->StopAnimations();
            e->node()->scene()->Destroy(e->node());
        }
    elements.clear();
    // Covers cards that are not in elements, such as the drawn card before its insert and the
    // merged card before it lands.
    for (auto& n : inFlight_)
        if (n) n->scene()->Destroy(n.Get());
    inFlight_.clear();
    if (TalentCardsOverlay* overlay = talentCardsOverlay.Get()) {
        overlay->HideFanOutCards();
        if (overlay->skipButton) overlay->skipButton->node()->SetActive(false);
        if (overlay->stats) overlay->stats->node()->SetActive(false);
        if (overlay->talentCardsMerge) {
            overlay->talentCardsMerge->ResetAnim();
            overlay->talentCardsMerge->node()->SetActive(false);
        }
    }
    SetFadeAlpha(0);
    staging_ = false;
}

}  // namespace game
