/*
 * Pays out a finished battle once, shows its result and sends the player on. The game-started
 * event clears paid_; the next OnEnable runs PayOut and sets it, so showing the popup again after
 * the same battle pays nothing more. PayOut also settles unlockKing, which ClickedContinue reads
 * later to choose between the king popup and the menu. Build creates the nodes and stores the
 * handles that PayOut fills in.
 */
#include "game/screens/ingame/GameOverPopup.h"

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/Sounds.h"
#include "game/analytics/Analytics.h"
#include "game/content/KingAssets.h"
#include "game/flow/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/ui/CanvasController.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

void ShowAll(const std::vector<engine::Handle<engine::Node>>& nodes, bool show) {
    for (const auto& h : nodes)
        if (engine::Node* n = h.Get()) n->SetActive(show);
}

void SetActive(const engine::Handle<engine::Node>& h, bool active) {
    if (engine::Node* n = h.Get()) n->SetActive(active);
}

// The name is emptied first, so a battle without an unlock does not keep the king of an earlier
// one. Without KingAssets the answer is simply false.
bool TryUnlockKing(std::string& newKing) {
    const KingAssets* kings = KingAssets::Instance();
    newKing.clear();
    return kings && kings->TryUnlockNewKing(newKing);
}

}  // namespace

void GameOverPopup::Awake() {
    UI_Popup::Awake();
    // Listens while closed too: a new battle owes a new payout.
    GameManager::OnGameStarted.Add([this] { paid_ = false; }, this);
}

void GameOverPopup::OnDestroy() {
    // Matches the registration in Awake, which used this as its key. The listener captures this,
    // so it must not outlive the popup.
    GameManager::OnGameStarted.RemoveAll(this);
    UI_Popup::OnDestroy();
}

void GameOverPopup::OnEnable() {
    UI_Popup::OnEnable();
    if (!paid_) PayOut();
    paid_ = true;
}

void GameOverPopup::PayOut() {
    using namespace PlayerData;
    // The outcome is copied once, and the payout, banners and texts all work from that copy.
    won_ = GameManager::didWin;
    coins_ = 0;
    // The order around TryUnlockKing differs by outcome: on a win it runs after the trophies and
    // the level index have gone up, on a loss before the trophies change.
    if (won_) {
        Analytics::BattleFinished(true, kWinTrophies);
        coins_ = engine::Random::Range(kMinWinCoins, kMaxWinCoins);
        Currency::ModifyCurrencyAmount(CurrencyType::Coins, coins_);
        framework::Sounds::Current().PlaySound(kVictorySound);
        trophies_ = kWinTrophies;
        PlayerStats::PlayerRank.Add(trophies_);
        if (anim) anim->Play(kVictoryState);
        Levels::SelectedLevelIdx.Add(1);
        unlockKing = TryUnlockKing(unlockedKing_);
    } else {
        unlockKing = TryUnlockKing(unlockedKing_);
        Analytics::BattleFinished(false, kLossTrophies);
        framework::Sounds::Current().PlaySound(kDefeatSound);
        trophies_ = kLossTrophies;
        // Added just as on a win, so the rank goes down only if kLossTrophies is itself negative.
        PlayerStats::PlayerRank.Add(trophies_);
    }
    // Both banners and the win elements are set for either outcome, because the same popup serves
    // later battles and may still show the previous result.
    SetActive(winBanner, won_);
    SetActive(loseBanner, !won_);
    ShowAll(winElements, won_);
    if (engine::Label* l = title.Get()) l->text = won_ ? "VICTORY" : "DEFEAT";
    // These texts are literals, so a change to kWinTrophies or kLossTrophies has to be repeated
    // here.
    if (engine::Label* l = trophyCounter.Get()) l->text = won_ ? "+5" : "-4";
    if (engine::Label* l = coinReward.Get()) l->text = std::to_string(coins_);
}

void GameOverPopup::ClickedContinue() {
    // The next step is passed to Close as a callback. A pending king unlock takes precedence over
    // going to the menu, and without a GameManager the popup only closes.
    Close([this] {
        if (unlockKing) {
            CanvasController::Open(CanvasController::Popups::UnlockNewKing);
        } else if (GameManager* manager = GameManager::Instance()) {
            manager->GoToMenu();
        }
    });
}

void GameOverPopup::Build(engine::Scene& scene, engine::Node* element) {
    auto* popup = element->AddComponent<GameOverPopup>();
    auto* anim = element->AddComponent<engine::Animator>();
    // PayOut plays this state by name on a win, so both places use the same constant.
    anim->states.push_back({kVictoryState, 0.6f, ""});
    popup->anim = anim;
    ui::Backdrop(scene, element);
    engine::Node* card =
        ui::Box(scene, element, "Card", {0.5f, 0.5f}, {0, 40}, {600, 720}, ui::UiColors::Panel)->node();

    // The two banners share position and size and overlap exactly; PayOut leaves only one of them
    // active.
    engine::Node* win =
        ui::Box(scene, card, "WinBanner", {0.5f, 1}, {0, 40}, {640, 150}, ui::UiColors::Good)->node();
    engine::Node* lose =
        ui::Box(scene, card, "LoseBanner", {0.5f, 1}, {0, 40}, {640, 150}, ui::UiColors::Bad)->node();
    popup->winBanner = win;
    popup->loseBanner = lose;
    popup->title = ui::Text(scene, card, "Title", {0.5f, 1}, {0, 15}, {600, 110}, "", ui::TypeScale::Display);

    ui::Text(scene, card, "TrophiesCaption", {0.5f, 0.5f}, {-120, 110}, {260, 50}, "Trophies",
             ui::TypeScale::Body);
    popup->trophyCounter =
        ui::Text(scene, card, "TrophyCounter", {0.5f, 0.5f}, {140, 110}, {200, 70}, "", ui::TypeScale::Title);

    // Coins come only with a win.
    engine::Node* coins = ui::Fill(scene, card, "CoinRewardRow")->node();
    ui::Text(scene, coins, "CoinsCaption", {0.5f, 0.5f}, {-120, -10}, {260, 50}, "Coins",
             ui::TypeScale::Body);
    popup->coinReward =
        ui::Text(scene, coins, "CoinReward", {0.5f, 0.5f}, {140, -10}, {200, 70}, "", ui::TypeScale::Title);
    popup->coinReward->color = {1, 0.8f, 0.25f, 1};
    // PayOut shows or hides whatever is in this list, so another element meant only for a win has
    // to be added here as well.
    popup->winElements.push_back(coins);

    engine::Button* next =
        ui::CaptionButton(scene, card, "ContinueButton", {0.5f, 0}, {0, 60}, {360, 110}, "Continue");
    next->onClick.Add([popup] { popup->ClickedContinue(); });
    popup->continueButton = next;
}

}  // namespace game
