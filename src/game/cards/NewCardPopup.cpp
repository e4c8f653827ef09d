/*
 * Deals cards into one or two rows and passes the tapped ones to CardSelectPopup. Enabling the
 * popup runs Setup, which fills the first row and schedules ShowGroup2; that fills the second row
 * when the wave count calls for a bonus. TappedCard then either takes a first-row card and slides
 * the second row up, or closes the popup and opens the card selection. pickedBonusCard carries the
 * state between the two taps and outlives a reroll, until the close callback clears it.
 */
#include "game/cards/NewCardPopup.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/routines/RoutineHelper.h"
#include "game/cards/CardElement.h"
#include "game/cards/CardElementTap.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardSelectPopup.h"
#include "game/flow/GameManager.h"
#include "game/opponent/EnemyManager.h"
#include "game/ui/CanvasController.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

// Three 200 wide cards with two gaps of 24 take 648 of the 700, and their height of 290 fits in
// 300. With the rows 340 apart, 40 units stay free between them.
constexpr engine::Vec2 kGroupSize{700, 300};
constexpr engine::Vec2 kGroup1Position{0, 170};

engine::Animator* MakeAnimator(engine::Node* n, std::initializer_list<engine::Animator::State> states) {
    auto* anim = n->AddComponent<engine::Animator>();
    anim->states = states;
    return anim;
}

// Works because each animator sits on the same node as the RectTransform it moves. Null when the
// animator is gone, so test the result.
engine::RectTransform* RectOf(const engine::Handle<engine::Animator>& anim) {
    engine::Animator* a = anim.Get();
    return a ? a->node()->GetComponent<engine::RectTransform>() : nullptr;
}

// Null text hides the label and leaves its old string in place; other text shows it again.
void Say(const engine::Handle<engine::Label>& label, const char* text) {
    engine::Label* l = label.Get();
    if (!l) return;
    l->node()->SetActive(text != nullptr);
    if (text) l->text = text;
}

void Play(const engine::Handle<engine::Animator>& anim, const char* state) {
    if (engine::Animator* a = anim.Get()) a->Play(state);
}

// Flat at both ends, so the slide starts and stops softly: t = 0.25 gives 0.0625 * 2.5 = 0.156, t
// = 0.5 gives 0.5.
float EaseInOut(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

void NewCardPopup::Build(engine::Scene& scene, engine::Node* element) {
    auto* popup = element->AddComponent<NewCardPopup>();
    ui::Backdrop(scene, element);
    engine::Image* banner =
        ui::Box(scene, element, "Banner", {0.5f, 1}, {0, -120}, {560, 110}, ui::UiColors::PanelLight);
    popup->title = ui::Text(scene, banner->node(), "Title", {0.5f, 0.5f}, {0, 0}, {540, 100}, kTitle,
                            ui::TypeScale::Title);
    engine::Label* bonus = ui::Text(scene, element, "BonusText", {0.5f, 1}, {0, -238}, {640, 76},
                                    kBonusExplained, ui::TypeScale::Small);
    bonus->wrap = true;
    bonus->node()->SetActive(false);
    popup->bonusText = bonus;
    popup->bannerAnim = MakeAnimator(banner->node(), {{kBannerState, 0.4f, ""}});

    // Appends the cards in row order, which Offer relies on to put offer i on card i.
    auto group = [&](const char* name, engine::Vec2 position,
                     std::vector<engine::Handle<CardElement>>& cards) {
        engine::RectTransform* g = ui::Place(scene, element, name, {0.5f, 0.5f}, position, kGroupSize);
        auto* layout = g->node()->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 24;
        layout->childAlignment = engine::HorizontalLayoutGroup::Alignment::MiddleCenter;
        for (int i = 0; i < kOfferSize; ++i) {
            CardElement* card = BuildCardElement(scene, g->node(), "Card" + std::to_string(i + 1), kCardSize);
            card->node()->AddComponent<CardElementTap>()->cardElement = card;
            cards.emplace_back(card);
        }
        return MakeAnimator(
            g->node(), {{kShowAndFlipState, 0.4f, ""}, {kShowState, 0.25f, ""}, {kFlipState, 0.25f, ""}});
    };
    popup->cardGroup1Anim = group("CardGroup1", kGroup1Position, popup->group1Elements);
    popup->cardGroup2Anim =
        group("CardGroup2", kGroup1Position + engine::Vec2{popup->group2Offset.x, popup->group2Offset.y},
              popup->group2Elements);
    popup->rerollBtn = ui::CaptionButton(scene, element, "Reroll", {0.5f, 0}, {0, 110}, {320, 96}, "Reroll",
                                         ui::UiColors::ButtonBlue);
    // The click holds a handle, not the raw pointer, so it does nothing once the popup is
    // destroyed.
    engine::Handle<NewCardPopup> self(popup);
    popup->rerollBtn->onClick.Add([self] {
        if (NewCardPopup* p = self.Get()) p->Reroll();
    });
}

// Without a scene or an opponent this counts as wave 0, which brings neither a bonus pick nor the
// other king's cards.
int NewCardPopup::WaveIdx(engine::Scene* scene) {
    const EnemyManager* opponent = scene ? scene->FindComponent<EnemyManager>(true) : nullptr;
    return opponent ? opponent->waveIdx : 0;
}

bool NewCardPopup::Group1Shown() const {
    const engine::Animator* a = cardGroup1Anim.Get();
    return a && a->node()->ActiveInHierarchy();
}

bool NewCardPopup::Group2Shown() const {
    const engine::Animator* a = cardGroup2Anim.Get();
    return a && a->node()->ActiveInHierarchy();
}

void NewCardPopup::OnEnable() {
    UI_Popup::OnEnable();
    Setup();
}

// Stops the pending second row and the slide, so neither acts on a popup that has been switched
// off.
void NewCardPopup::OnDisable() {
    framework::RoutineHelper::StopRoutine(group2_);
    framework::RoutineHelper::StopRoutine(slide_);
}

void NewCardPopup::Offer(const std::vector<engine::Handle<CardElement>>& group) {
    CardManager* hand = CardManager::Instance();
    if (!hand) return;
    // With the limit at 3, wave index 4 is the first that lets in the other king's cards.
    const std::vector<CardData> offer =
        hand->GetNewCardsToSelect(kOfferSize, WaveIdx(scene()) > kOtherKingCardsAfterWave);
    for (size_t i = 0; i < group.size(); ++i) {
        CardElement* card = group[i].Get();
        if (!card) continue;
        // A short deck offers fewer cards.
        if (i < offer.size())
            card->Setup(offer[i]);
        else
            card->node()->SetActive(false);
    }
}

// Stopping both routines first lets this run again on an open popup without an earlier delayed
// call or slide interfering.
void NewCardPopup::Setup() {
    framework::RoutineHelper::StopRoutine(group2_);
    framework::RoutineHelper::StopRoutine(slide_);
    Offer(group1Elements);
    Say(title, kTitle);
    Say(bonusText, nullptr);
    Play(bannerAnim, kBannerState);
    engine::RectTransform* g1 = RectOf(cardGroup1Anim);
    engine::RectTransform* g2 = RectOf(cardGroup2Anim);
    // A bonus pick hides the first row and slides the second into its place, so both rows are put
    // back here before the next offer.
    if (g1) {
        g1->node()->SetActive(true);
        g1->anchoredPosition = kGroup1Position;
        group1Position_ = g1->anchoredPosition;
    }
    Play(cardGroup1Anim, kShowAndFlipState);
    if (g2) {
        g2->node()->SetActive(false);
        g2->anchoredPosition = group1Position_ + engine::Vec2{group2Offset.x, group2Offset.y};
    }
    // Scheduled for every offer; ShowGroup2 itself decides whether the row appears.
    group2_ = framework::RoutineHelper::DelayedCall(
        kGroup2Delay,
        [self = engine::Handle<NewCardPopup>(this)] {
            if (NewCardPopup* p = self.Get()) p->ShowGroup2();
        },
        true);
    if (engine::Button* reroll = rerollBtn.Get()) reroll->node()->SetActive(GameManager::CardRerolls > 0);
}

void NewCardPopup::ShowGroup2() {
    // Wave index 4 gives 5 % 5 == 0 and shows the row; index 5 gives 6 % 5 == 1 and keeps it
    // hidden. The flag stops a reroll after the first pick from starting another bonus round.
    const bool show = (WaveIdx(scene()) + 1) % kBonusPickEvery == 0 && !pickedBonusCard;
    if (engine::RectTransform* g2 = RectOf(cardGroup2Anim)) g2->node()->SetActive(show);
    Play(cardGroup2Anim, kShowState);
    if (!show) return;
    Offer(group2Elements);
    Say(title, kBonusTitle);
    Say(bonusText, kBonusExplained);
}

void NewCardPopup::TappedCard(CardElement* card) {
    if (!card) return;
    const auto inGroup = [card](const std::vector<engine::Handle<CardElement>>& group) {
        for (const auto& h : group)
            if (h.Get() == card) return true;
        return false;
    };
    if (Group1Shown() && Group2Shown()) {
        // The bonus group waits until a card of the first group is picked.
        if (!inGroup(group1Elements)) return;
        pickedBonusCard = true;
        // Handed over before its row is hidden, because the hand's new card flies in from where
        // this one stands.
        if (auto* select = CanvasController::GetPopup<CardSelectPopup>()) select->AddElement(card);
        if (engine::RectTransform* g1 = RectOf(cardGroup1Anim)) g1->node()->SetActive(false);
        Say(bonusText, kBonusNext);
        Play(cardGroup2Anim, kFlipState);
        engine::Handle<engine::RectTransform> g2(RectOf(cardGroup2Anim));
        // With the default offset the row moves from (0, -170) up to (0, 170), where the first row
        // was.
        const engine::Vec2 from = group1Position_ + engine::Vec2{group2Offset.x, group2Offset.y};
        const engine::Vec2 to = group1Position_;
        framework::RoutineHelper::StopRoutine(slide_);
        slide_ = framework::RoutineHelper::Lerp(
            kSlideTime,
            [g2, from, to](float t) {
                if (engine::RectTransform* r = g2.Get())
                    r->anchoredPosition = from + (to - from) * EaseInOut(t);
            },
            true);
        return;
    }
    // Reached when the rows are not both showing: for an ordinary single pick, or for the bonus
    // card after the first row has gone. The callback takes handles, so a card or popup that no
    // longer exists by then is skipped.
    engine::Handle<CardElement> picked(card);
    engine::Handle<NewCardPopup> self(this);
    Close([picked, self] {
        CanvasController::Open(CanvasController::Popups::CardSelect);
        if (auto* select = CanvasController::GetPopup<CardSelectPopup>())
            if (CardElement* c = picked.Get()) select->AddElement(c);
        if (NewCardPopup* p = self.Get()) p->pickedBonusCard = false;
    });
}

void NewCardPopup::Reroll() {
    if (GameManager::CardRerolls <= 0) return;
    // Charged before the restart, because Setup reads the count to show or hide the button:
    // spending the last reroll brings the new offer without it.
    GameManager::CardRerolls -= 1;
    // Going inactive and active again runs Setup with a new offer.
    node()->SetActive(false);
    node()->SetActive(true);
}

}  // namespace game
