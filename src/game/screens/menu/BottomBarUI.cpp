/*
 * Builds the bottom bar and runs its buttons, notification dots and unlock bubble. A table of
 * slots ties each button type to its caption, member handle and click method, and Build walks it
 * to create and wire the buttons. OnEnable puts every button into its starting state from the
 * saved unlock list and subscribes to player data changes, which refresh the dots until OnDisable.
 * Clicks on Home, Deck and the leaderboard open a panel and move the selection, while the shop and
 * trophy road only raise the bubble, which Update animates and hides.
 */
#include "game/screens/menu/BottomBarUI.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/meta/TalentCards.h"
#include "game/screens/menu/MainUI.h"
#include "game/screens/menu/MenuArt.h"
#include "game/ui/CanvasController.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

namespace kit = game::ui;
using Buttons = BottomBarUI::Buttons;

constexpr float kBarHeight = 150;
// Used only for the width of the captions; the buttons get their width from their anchors in
// BuildButton.
constexpr float kButtonWidth = 144;
// The bubble counts as showing only while its animator is in this state, so the name must match
// the one in the loaded animator.
constexpr const char* kShow = "Show";

// The bar's authored animators ("BottomBarUI.json"): the buttons' states and the bubble's.
struct BottomBarValues {
    engine::Json buttonAnimator;
    engine::Json bubbleAnimator;

    // A root that is not an object, or a missing key, leaves the value null, and the builders then
    // skip loading that animator.
    void Read(engine::AssetReader& r) {
        const engine::Json& j = r.Node();
        if (!j.is_object()) return;
        if (auto it = j.find("buttonAnimator"); it != j.end()) buttonAnimator = *it;
        if (auto it = j.find("bubbleAnimator"); it != j.end()) bubbleAnimator = *it;
    }
};

// Falls back to an empty set of values when the resource cannot be loaded, so callers need no null
// check.
const BottomBarValues& Values() {
    if (const BottomBarValues* v = engine::Resources::Load<BottomBarValues>("BottomBarUI")) return *v;
    static const BottomBarValues none;
    return none;
}

// The member pointers let one loop store each button in its own handle and call its own click
// method, so a new button needs a line in the table, not more wiring.
struct Slot {
    Buttons type;
    const char* name;  // the member's name, for the log
    const char* caption;
    engine::Handle<BottomBarButton> BottomBarUI::*field;
    void (BottomBarUI::*click)();
};
// Left to right; Home in the middle.
const std::array<Slot, 5> kSlots{{
    {Buttons::Shop, "Shop", "Shop", &BottomBarUI::shopBtn, &BottomBarUI::ClickedShop},
    {Buttons::Deck, "Deck", "Deck", &BottomBarUI::deckBtn, &BottomBarUI::ClickeDeck},
    {Buttons::Home, "Home", "Home", &BottomBarUI::homeButton, &BottomBarUI::ClickedHome},
    {Buttons::LeaderBoard, "LeaderBoard", "Leaderboard", &BottomBarUI::leaderboardBtn,
     &BottomBarUI::ClickedLeaderboard},
    {Buttons::TrophyRoad, "TrophyRoad", "Trophy Road", &BottomBarUI::trophyRoadBtn,
     &BottomBarUI::ClickedTrophyRoad},
}};

// Null for a type that has no slot in the table.
const Slot* SlotOf(Buttons type) {
    for (const Slot& s : kSlots)
        if (s.type == type) return &s;
    return nullptr;
}

// Makes one button with its icon, caption and padlock, and a dot where the type has one. The state
// is not set here; OnEnable does that.
BottomBarButton* BuildButton(engine::Scene& scene, engine::Node* bar, const Slot& slot, int index) {
    engine::Image* back = kit::Box(scene, bar, slot.name, {0, 0}, {0, 6}, {-8, kBarHeight - 12},
                                   kit::UiColors::PanelLight);
    engine::Node* n = back->node();
    // Each button takes a fifth of the bar, so the bar holds at every interface scale.
    auto* rect = n->GetComponent<engine::RectTransform>();
    // The width of -8 given above is added to the anchored span: on a bar 720 wide a fifth is 144,
    // so the button is 136 wide and leaves a gap to its neighbours.
    const float slots = static_cast<float>(kSlots.size());
    rect->anchorMin = {static_cast<float>(index) / slots, 0};
    rect->anchorMax = {static_cast<float>(index + 1) / slots, 0};
    rect->pivot = {0.5f, 0};
    // Added before BottomBarButton can look for it, because that lookup happens once and its
    // result is kept.
    auto* anim = n->AddComponent<engine::Animator>();
    if (!Values().buttonAnimator.is_null()) anim->Load(Values().buttonAnimator);
    kit::MakeButton(*n);
    auto* b = n->AddComponent<BottomBarButton>();
    b->background = back;
    engine::Image* icon = kit::Box(scene, n, "Icon", {0.5f, 1}, {0, -14}, {72, 72}, {1, 1, 1, 1});
    icon->sprite = menu::BarIcon(slot.type);
    icon->raycastTarget = false;
    b->icon = icon;
    b->caption = kit::Text(scene, n, "Label", {0.5f, 0}, {0, 8}, {kButtonWidth - 8, 34}, slot.caption,
                           kit::TypeScale::Caption);
    engine::Image* lock = kit::Box(scene, n, "Lock", {1, 1}, {-6, -6}, {44, 44}, {1, 1, 1, 1});
    lock->sprite = menu::LockIcon();
    lock->raycastTarget = false;
    b->lockIcon = lock->node();
    // Only these two types have something to announce. The others keep an empty `notification`
    // handle, which SetNotification skips.
    if (slot.type == Buttons::Deck || slot.type == Buttons::LeaderBoard) {
        engine::Image* dot = kit::Box(scene, n, "Notification", {1, 1}, {-8, -8}, {36, 36}, {1, 1, 1, 1});
        dot->sprite = menu::Dot();
        dot->raycastTarget = false;
        dot->node()->SetActive(false);
        b->notification = dot->node();
    }
    return b;
}

}  // namespace

void BottomBarUI::Build(engine::Scene& scene, engine::Node* element) {
    auto* ui = element->AddComponent<BottomBarUI>();
    engine::Image* bar =
        kit::Box(scene, element, "Bar", {0.5f, 0}, {0, 0}, {0, kBarHeight}, kit::UiColors::Panel);
    // The bar spans the screen's width whatever the interface scale makes of it.
    auto* barRect = bar->node()->GetComponent<engine::RectTransform>();
    barRect->anchorMin = {0, 0};
    barRect->anchorMax = {1, 0};
    // The click handlers hold this handle instead of a raw pointer, so a click that comes after
    // the overlay is gone does nothing.
    engine::Handle<BottomBarUI> self(ui);
    for (size_t i = 0; i < kSlots.size(); ++i) {
        const Slot& slot = kSlots[i];
        BottomBarButton* b = BuildButton(scene, bar->node(), slot, static_cast<int>(i));
        ui->*slot.field = b;
        b->button()->onClick.Add([self, click = slot.click] {
            if (BottomBarUI* owner = self.Get()) (owner->*click)();
        });
    }

    // The bubble over a locked button: "Unlocks lvl N".
    engine::Image* bubble = kit::Box(scene, element, "UnlockAtLevel", {0, 0}, {0, kBarHeight + 10}, {230, 64},
                                     {0.05f, 0.07f, 0.12f, 0.92f});
    bubble->raycastTarget = false;
    engine::Node* bn = bubble->node();
    // The bubble lies over the screen, so it lets presses through to what is beneath it.
    bn->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* bubbleAnim = bn->AddComponent<engine::Animator>();
    if (!Values().bubbleAnimator.is_null()) bubbleAnim->Load(Values().bubbleAnimator);
    ui->unlockAtLevelNotification = bubbleAnim;
    ui->unlockAtLevelNotificationText =
        kit::Text(scene, bn, "Text", {0.5f, 0.5f}, {0, 0}, {220, 60}, "", kit::TypeScale::Small);
    bn->SetActive(false);
}

// Asks the saved list, not the look of the button; a button can be saved as unlocked before
// OnEnable has shown it so.
bool BottomBarUI::Holds(Buttons type) {
    const auto& list = unlockedButtons.value();
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Null both for a type without a slot and for a button that was never built or is gone.
BottomBarButton* BottomBarUI::ButtonOf(Buttons type) const {
    const Slot* slot = SlotOf(type);
    return slot ? (this->*(slot->field)).Get() : nullptr;
}

// Each time the bar is enabled it starts afresh with Home selected, without transitions. The shop
// is locked whatever the saved list says; Deck, the leaderboard and the trophy road are locked
// unless the list holds them.
void BottomBarUI::OnEnable() {
    UI_Overlay::OnEnable();
    SetButtonForce(homeButton.Get(), Buttons::Home, true, false);
    SetButtonForce(deckBtn.Get(), Buttons::Deck, false, !Holds(Buttons::Deck));
    SetButtonForce(shopBtn.Get(), Buttons::Shop, false, true);
    SetButtonForce(leaderboardBtn.Get(), Buttons::LeaderBoard, false, !Holds(Buttons::LeaderBoard));
    SetButtonForce(trophyRoadBtn.Get(), Buttons::TrophyRoad, false, !Holds(Buttons::TrophyRoad));
    // The flag keeps repeated enabling from adding a second subscription, and tells OnDisable
    // whether there is one to remove.
    if (!subscribed_) {
        playerDataSub_ = PlayerData::OnValueChanged.Add([this] { RefreshNotifications(); }, this);
        subscribed_ = true;
    }
    // Jump the bubble's "Show" to its end: the bubble is hidden until a locked button is pressed.
    if (engine::Animator* a = unlockAtLevelNotification.Get()) {
        const engine::Animator::State* show = a->FindState(kShow);
        // Once the animator has left "Show", ShowBubble and BubbleShown both treat the bubble as
        // finished.
        if (show && !show->next.empty()) a->Play(show->next);
        a->node()->SetActive(false);
    }
}

void BottomBarUI::OnDisable() {
    if (subscribed_) {
        PlayerData::OnValueChanged.Remove(playerDataSub_);
        subscribed_ = false;
    }
}

void BottomBarUI::RefreshNotifications() {
    SetNotification(leaderboardBtn.Get(), Buttons::LeaderBoard);
    SetNotification(deckBtn.Get(), Buttons::Deck);
    SetNotification(shopBtn.Get(), Buttons::Shop);
    SetNotification(trophyRoadBtn.Get(), Buttons::TrophyRoad);
}

// Decides the dot afresh from the button's state and the game's data, so it can be called at any
// time. It has to follow a state change, since the state is part of the answer.
void BottomBarUI::SetNotification(BottomBarButton* btn, Buttons type) {
    if (!btn || !btn->notification) return;
    bool show = false;
    // A selected or locked button never lights its dot, even when a card can be drawn or a
    // division was reached.
    if (btn->btnState == BottomBarButton::ButtonState::Unselected) {
        if (type == Buttons::Deck)
            show = TalentCards::GetPullCost().CanAfford() && TalentCards::CanPullMoreCards();
        else if (type == Buttons::LeaderBoard)
            show = GameManager::reachedNewLeaderboardDivision;
    }
    btn->notification->SetActive(show);
}

// The animated change, for buttons that are already set up. A locked button keeps its state and
// only has its dot refreshed; SetButtonForce is the one that can lock.
void BottomBarUI::SetButton(BottomBarButton* btn, Buttons type, bool isSelected, bool isLocked) {
    if (!btn) return;
    if (!isLocked) {
        if (isSelected)
            btn->SetSelected(false);
        else
            btn->SetUnselected(false);
    }
    SetNotification(btn, type);
}

// Sets the state at once, without a blend. Locked wins over selected when both are passed.
void BottomBarUI::SetButtonForce(BottomBarButton* btn, Buttons type, bool isSelected, bool isLocked) {
    if (!btn) return;
    if (isLocked)
        btn->SetLocked(true);
    else if (isSelected)
        btn->SetSelected(true);
    else
        btn->SetUnselected(true);
    SetNotification(btn, type);
}

void BottomBarUI::SetSelectedButton(Buttons button) {
    // A locked button stays locked: selection moves only between the open ones.
    for (Buttons t : {Buttons::Home, Buttons::Deck, Buttons::LeaderBoard}) {
        BottomBarButton* b = ButtonOf(t);
        // The lock is read from the button's present state, not from the saved list. A missing
        // button yields false here, and SetButton then returns at its own null check.
        SetButton(b, t, t == button, b && b->btnState == BottomBarButton::ButtonState::Locked);
    }
    SetNotification(shopBtn.Get(), Buttons::Shop);
    SetNotification(trophyRoadBtn.Get(), Buttons::TrophyRoad);
}

// Leaves no button selected and only `button` open to presses. SetAllButtonsActive(true) lets the
// others be pressed again, but does not bring back the selection.
void BottomBarUI::SetOnlyButtonActive(Buttons button) {
    for (Buttons t : {Buttons::Home, Buttons::Deck, Buttons::LeaderBoard}) {
        BottomBarButton* b = ButtonOf(t);
        SetButton(b, t, false, b && b->btnState == BottomBarButton::ButtonState::Locked);
    }
    SetNotification(shopBtn.Get(), Buttons::Shop);
    SetNotification(trophyRoadBtn.Get(), Buttons::TrophyRoad);
    for (const Slot& s : kSlots)
        if (BottomBarButton* b = ButtonOf(s.type)) b->button()->interactable = s.type == button;
}

// Changes only whether the buttons take presses; looks, locks and dots stay as they are.
void BottomBarUI::SetAllButtonsActive(bool active) {
    for (const Slot& s : kSlots)
        if (BottomBarButton* b = ButtonOf(s.type)) b->button()->interactable = active;
}

// A fixed rule by type, used for the bubble's text. Whether a button is locked on screen is a
// separate matter, kept in its btnState.
bool BottomBarUI::IsButtonLocked(Buttons type) {
    return type == Buttons::Shop || type == Buttons::TrophyRoad || static_cast<int>(type) > 3;
}

// True only for a button that shows as locked now and whose type can be opened at all; the shop
// and the trophy road never pass.
bool BottomBarUI::CanUnlockButton(const BottomBarButton* btn, Buttons type) {
    return btn && btn->btnState == BottomBarButton::ButtonState::Locked &&
           (type == Buttons::Home || type == Buttons::Deck || type == Buttons::LeaderBoard);
}

int BottomBarUI::GetUnlockLevel(Buttons type) {
    if (type == Buttons::Shop) return 2;
    if (type == Buttons::TrophyRoad) return 5;
    return 0;
}

// Opens a locked button and saves that. A type already in the list is left alone, so the list
// gains no duplicates.
void BottomBarUI::TryUnlockButton(BottomBarButton* btn, Buttons type) {
    if (!CanUnlockButton(btn, type) || Holds(type)) return;
    // SlotOf cannot return null here, because CanUnlockButton has let through only types that are
    // in the table.
    engine::Log::Info(std::string("Unlocking ") + SlotOf(type)->name);
    btn->SetUnselected(false);
    // Works on a copy and stores the whole list again, so the change goes through the setter of
    // the saved value.
    auto list = unlockedButtons.value();
    list.push_back(type);
    unlockedButtons.value(list);
    SetNotification(btn, type);
}

// Goes through all slots and leaves the choice to TryUnlockButton. No level is compared, so one
// call opens every button that can be opened.
void BottomBarUI::LevelledUp() {
    for (const Slot& s : kSlots) TryUnlockButton(ButtonOf(s.type), s.type);
}

// True as long as Home, Deck or the leaderboard still shows as locked, which means LevelledUp may
// have something to open.
bool BottomBarUI::CanLevelUp() {
    for (Buttons t : {Buttons::Home, Buttons::Deck, Buttons::LeaderBoard})
        if (BottomBarButton* b = ButtonOf(t); b && b->btnState == BottomBarButton::ButtonState::Locked)
            return true;
    return false;
}

// Calls back at once, before returning. An empty function is skipped, as calling one would throw.
void BottomBarUI::GiveRewards(const std::function<void()>& onDone) {
    if (onDone) onDone();
}

// The first open panel of the canvas, in the controller's order; null when none is open.
static engine::Node* FirstActivePanel() {
    framework::CanvasControllerCore* c = framework::CanvasControllerCore::Current();
    if (!c) return nullptr;
    for (const auto& h : c->panels)
        if (h && h->ActiveSelf()) return h.Get();
    return nullptr;
}

// Closes the open panel (its closing animation, if any) and then opens `next`.
static void ReplaceActivePanel(CanvasController::Panels next, std::function<void()> afterOpen = nullptr) {
    // Owns copies of `next` and `afterOpen`, because Close may run it after this function has
    // returned.
    auto open = [next, afterOpen = std::move(afterOpen)] {
        CanvasController::Open(next);
        if (afterOpen) afterOpen();
    };
    engine::Node* active = FirstActivePanel();
    auto* element = active ? active->GetComponent<framework::UI_ElementBase>() : nullptr;
    // With no open panel, or one without a UI element to close, the next panel opens straight
    // away.
    if (element)
        element->Close(open);
    else
        open();
}

void BottomBarUI::ClickedHome() {
    engine::Node* active = FirstActivePanel();
    // Home is already in front, so nothing is closed or reopened.
    if (active && active->GetComponent<MainUI>()) return;
    ReplaceActivePanel(CanvasController::Panels::Main);
    SetSelectedButton(Buttons::Home);
}

// Returns true when the press was used up here. With no panel open, or with Home in front, it
// returns false and changes nothing.
bool BottomBarUI::OnBack() {
    engine::Node* active = FirstActivePanel();
    if (!active || active->GetComponent<MainUI>()) return false;
    ClickedHome();
    return true;
}

void BottomBarUI::ClickeDeck() {
    // The event is raised only after the panel has been opened, so listeners can count on that.
    // The selection below does not wait for the old panel to close.
    ReplaceActivePanel(CanvasController::Panels::TalentCards, [] { OnClickedDeckButton.Raise(); });
    SetSelectedButton(Buttons::Deck);
}

void BottomBarUI::ClickedLeaderboard() {
    CanvasController::Open(CanvasController::Panels::Leaderboard);
    SetSelectedButton(Buttons::LeaderBoard);
}

void BottomBarUI::ClickedTrophyRoad() {
    ShowUnlocksAtLevel(ButtonX(trophyRoadBtn.Get()), Buttons::TrophyRoad);
}

void BottomBarUI::ClickedShop() {
    ShowUnlocksAtLevel(ButtonX(shopBtn.Get()), Buttons::Shop);
}

std::string BottomBarUI::UnlockText(Buttons type) {
    // Tested first, so the levels that GetUnlockLevel gives for these types do not reach the
    // bubble.
    if (IsButtonLocked(type)) return kComingSoon;
    return "Unlocks lvl " + std::to_string(GetUnlockLevel(type));
}

void BottomBarUI::ShowUnlocksAtLevel(float x, Buttons type) {
    ShowUnlocksAtLevel(x, UnlockText(type));
}

// Shows the bubble with its centre at `x`, measured from the left of the canvas. The node is made
// active first, because ShowBubble ignores an inactive one.
void BottomBarUI::ShowUnlocksAtLevel(float x, const std::string& text) {
    engine::Animator* a = unlockAtLevelNotification.Get();
    if (!a) return;
    engine::Node* n = a->node();
    n->SetActive(true);
    if (auto* r = n->GetComponent<engine::RectTransform>()) {
        // Centred over x, kept on the bar.
        const float half = r->sizeDelta.x / 2;
        const engine::RectTransform* parent = r->ParentRect();
        const float width = parent ? parent->CanvasRect().width : 720;
        // With a bubble 230 wide on a bar of 720, the centre stays within 115 to 605: a button
        // centred at 72 gives a left edge of 0, one at 648 gives 490. The inner max keeps the
        // upper bound from falling below the lower one on a narrow bar, which std::clamp does not
        // allow.
        r->anchoredPosition.x = std::clamp(x, half, std::max(half, width - half)) - half;
    }
    a->Play(kShow);
    if (unlockAtLevelNotificationText) unlockAtLevelNotificationText->text = text;
    // Applies alpha and scale now instead of at the next Update, so the bubble does not appear
    // with the look it had when it was last hidden.
    ShowBubble();
}

void BottomBarUI::Update() {
    ShowBubble();
}

// The bubble pops in, stays, and fades out over its "Show" state; hidden once it has ended.
void BottomBarUI::ShowBubble() {
    engine::Animator* a = unlockAtLevelNotification.Get();
    if (!a || !a->node()->ActiveSelf()) return;
    auto* group = a->node()->GetComponent<engine::CanvasGroup>();
    // The animator has moved on from "Show", so the bubble is over. After this, calls return at
    // the check above until it is shown again.
    if (a->CurrentState() != kShow) {
        a->node()->SetActive(false);
        return;
    }
    const float t = a->NormalizedTime();
    // Both run from 0 to 1, and the smaller one sets the alpha. At t = 0.04 `in` is 0.5, giving
    // alpha 0.5 and scale 0.9; at t = 0.9 `out` is 0.5, so the bubble is half faded at full scale.
    const float in = std::min(1.0f, t / 0.08f), out = std::min(1.0f, (1 - t) / 0.2f);
    if (group) group->alpha = std::min(in, out);
    const float s = 0.8f + 0.2f * in;
    a->node()->SetLocalScale({s, s, 1});
}

bool BottomBarUI::IsLockedShown(Buttons type) const {
    const BottomBarButton* b = ButtonOf(type);
    return b && b->btnState == BottomBarButton::ButtonState::Locked;
}

bool BottomBarUI::DotShown(Buttons type) const {
    const BottomBarButton* b = ButtonOf(type);
    return b && b->NotificationShown();
}

// Needs both an active node and the "Show" state, so a bubble under a hidden bar does not count.
bool BottomBarUI::BubbleShown() const {
    const engine::Animator* a = unlockAtLevelNotification.Get();
    return a && a->node()->ActiveInHierarchy() && a->CurrentState() == kShow;
}

std::string BottomBarUI::BubbleText() const {
    // The label keeps its last text after the bubble is hidden, so the text is reported only while
    // the bubble shows.
    return BubbleShown() && unlockAtLevelNotificationText ? unlockAtLevelNotificationText->text
                                                          : std::string();
}

// Gives 0 when there is no button or no rectangle; the bubble is then clamped to the left end of
// the bar.
float BottomBarUI::ButtonX(const BottomBarButton* btn) {
    if (!btn) return 0;
    const auto* r = btn->node()->GetComponent<engine::RectTransform>();
    return r ? r->CanvasRect().Center().x : 0;
}

}  // namespace game
