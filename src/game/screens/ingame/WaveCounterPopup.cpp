/*
 * Shows one of three banners at a time inside a shared frame. The goal and king methods fill in
 * their texts first; all three then call Show, which cancels the pending timer and leaves just the
 * requested banner active. The goal and king banners start a new timer that closes the popup and
 * moves the battle on, to card selection or to the battle panel's OnGameStarted. Opening the popup
 * is the caller's part, as OpenWaveComplete does.
 */
#include "game/screens/ingame/WaveCounterPopup.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/routines/RoutineHelper.h"
#include "framework/services/Sounds.h"
#include "game/content/KingAsset.h"
#include "game/opponent/EnemyManager.h"
#include "game/screens/ingame/IngameUI.h"
#include "game/screens/kings/KingPictures.h"
#include "game/ui/CanvasController.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

constexpr float kBannerShowSeconds = 0.35f;
constexpr engine::Color kGold{1, 0.75f, 0.23f, 1};

EnemyManager* Opponent(engine::Scene* scene) {
    return scene && scene->FindComponent<EnemyManager>(true) ? EnemyManager::Instance() : nullptr;
}

// Finds the label by the child name "Text" that Build gives it; renaming it there would leave
// goalText and waveCounter empty.
engine::Label* LabelOf(const engine::Animator* banner) {
    if (!banner) return nullptr;
    engine::Node* text = banner->node()->FindChild("Text");
    return text ? text->GetComponent<engine::Label>() : nullptr;
}

}  // namespace

// With 5 waves, index 2 announces 3 waves and index 3 announces 2; from index 4 on the king is
// coming. The count is therefore never below 2, which suits the fixed plural. Without an opponent,
// ShowKingArrives passes 0 and 0, which also gives the king-is-coming text.
std::string WaveCounterPopup::KingArrivesText(int waveIdx, int totalWaves) {
    if (waveIdx < totalWaves - 1)
        return "King arrives in <color=#FFBF3B> \r\n" + std::to_string(totalWaves - waveIdx) +
               "  </color> waves";
    return kKingIsComing;
}

// A null banner matches none of the slots, so it hides them all.
void WaveCounterPopup::Show(engine::Animator* banner) {
    // A banner replaces the one before, and the timer of that one with it.
    framework::RoutineHelper::StopRoutine(closeTimer_);
    for (engine::Animator* a : {levelGoal.Get(), kingArrives.Get(), waveComplete.Get()}) {
        if (!a) continue;
        a->node()->SetActive(a == banner);
        if (a == banner) a->Play("Show");
    }
}

void WaveCounterPopup::ShowLevelGoal() {
    EnemyManager* opponent = Opponent(scene());
    const KingAsset* king = opponent ? opponent->KingIdOf().value() : nullptr;
    // With no king known, the border and icon keep the colours they had, at first the gold from
    // Build.
    if (king) {
        if (engine::Image* b = border.Get()) b->color = king->kingColor;
        if (engine::Image* icon = kingIcon.Get()) {
            const engine::Sprite picture = ui::KingIcon(king);
            icon->sprite = picture.Valid() ? std::optional<engine::Sprite>(picture) : std::nullopt;
            // Without a valid picture, the icon becomes a plain box in the king's colour.
            icon->color = picture.Valid() ? engine::Color::White() : king->kingColor;
        }
    }
    if (engine::Label* l = goalText.Get())
        l->text = "Defeat " +
                  (king && !king->displayName.empty() ? king->displayName : std::string("the enemy king"));
    Show(levelGoal.Get());
    // The timer is set after Show, because Show stops whatever closeTimer_ holds. Card selection
    // is passed to Close as its callback, not opened alongside it.
    closeTimer_ = framework::RoutineHelper::DelayedCall(
        waitForGoalText,
        [this] { Close([] { CanvasController::Open(CanvasController::Popups::CardSelect); }); }, true);
}

void WaveCounterPopup::ShowKingArrives() {
    const EnemyManager* opponent = Opponent(scene());
    const int w = opponent ? opponent->WaveIdx() : 0;
    const int n = opponent ? opponent->TotalWaves() : 0;
    if (engine::Label* l = waveCounter.Get()) l->text = KingArrivesText(w, n);
    Show(kingArrives.Get());
    closeTimer_ = framework::RoutineHelper::DelayedCall(
        waitKingArrivesText,
        [this] {
            // The popup is closed before the battle panel shows its balance bar again.
            Close();
            if (IngameUI* panel = CanvasController::GetPanel<IngameUI>()) panel->OnGameStarted();
        },
        true);
}

void WaveCounterPopup::ShowWaveComplete() {
    // No timer is started here, and Show has stopped the earlier one, so a leftover goal or king
    // timer cannot close this banner.
    Show(waveComplete.Get());
    framework::Sounds::Current().PlaySound(kWaveCompleteSound);
}

WaveCounterPopup::Banner WaveCounterPopup::Showing() const {
    // Closing the popup does not clear a banner's own active flag, so the popup's node has to be
    // checked first.
    if (!node()->ActiveSelf()) return Banner::None;
    const std::pair<const engine::Handle<engine::Animator>*, Banner> banners[] = {
        {&levelGoal, Banner::LevelGoal},
        {&kingArrives, Banner::KingArrives},
        {&waveComplete, Banner::WaveComplete}};
    for (const auto& [slot, banner] : banners)
        if (const engine::Animator* a = slot->Get(); a && a->node()->ActiveSelf()) return banner;
    return Banner::None;
}

std::string WaveCounterPopup::Text() const {
    switch (Showing()) {
        case Banner::LevelGoal:
            return goalText ? goalText->text : "";
        case Banner::KingArrives:
            return waveCounter ? waveCounter->text : "";
        case Banner::WaveComplete:
            // Build keeps no handle for this label, so it is looked up under its banner.
            if (const engine::Label* l = LabelOf(waveComplete.Get())) return l->text;
            return "";
        case Banner::None:
            break;
    }
    return "";
}

void WaveCounterPopup::OpenWaveComplete() {
    // Open comes first because ShowWaveComplete only switches banners and does not activate the
    // popup.
    CanvasController::Open(CanvasController::Popups::WaveCounter);
    if (auto* popup = CanvasController::GetPopup<WaveCounterPopup>()) popup->ShowWaveComplete();
}

void WaveCounterPopup::OnDestroy() {
    // The timer's callback captures `this`, so it must not fire after the popup is gone.
    framework::RoutineHelper::StopRoutine(closeTimer_);
    UI_Popup::OnDestroy();
}

void WaveCounterPopup::Build(engine::Scene& scene, engine::Node* element) {
    auto* popup = element->AddComponent<WaveCounterPopup>();
    engine::Image* frame = ui::Box(scene, element, "Border", {0.5f, 0.5f}, {0, 200}, {660, 250}, kGold);
    frame->raycastTarget = false;
    popup->border = frame;
    engine::Node* f = frame->node();
    // The inner box is 16 units smaller each way, leaving an 8-unit rim of the frame visible; that
    // rim is what ShowLevelGoal recolours.
    ui::Box(scene, f, "Inner", {0.5f, 0.5f}, {0, 0}, {644, 234}, ui::UiColors::Panel)->raycastTarget = false;
    popup->kingIcon = ui::Box(scene, f, "KingIcon", {0.5f, 1}, {0, 50}, {100, 100}, kGold);
    popup->kingIcon->raycastTarget = false;

    struct Banner {
        const char* name;
        const char* title;
        const char* text;
        engine::Handle<engine::Animator>* slot;
    } banners[] = {{"LevelGoal", "LEVEL GOAL", "", &popup->levelGoal},
                   {"KingArrives", "NEXT WAVE", "", &popup->kingArrives},
                   {"WaveComplete", "WAVE COMPLETE", "Get ready for your next card", &popup->waveComplete}};
    for (const Banner& b : banners) {
        engine::Node* banner = ui::Fill(scene, f, b.name)->node();
        ui::Text(scene, banner, "Title", {0.5f, 1}, {0, -50}, {620, 60}, b.title, ui::TypeScale::Title)
            ->color = kGold;
        ui::Text(scene, banner, "Text", {0.5f, 0.5f}, {0, -30}, {620, 130}, b.text, ui::TypeScale::Body);
        auto* anim = banner->AddComponent<engine::Animator>();
        // "Show" is the state name that Show plays on each banner.
        anim->states.push_back({"Show", kBannerShowSeconds, ""});
        banner->SetActive(false);
        *b.slot = anim;
    }
    // This has to follow the loop, which creates the labels and fills the banner slots they are
    // looked up through.
    popup->goalText = LabelOf(popup->levelGoal.Get());
    popup->waveCounter = LabelOf(popup->kingArrives.Get());
}

}  // namespace game
