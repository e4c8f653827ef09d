/*
 * Runs the battle panel. Build creates the widgets and stores handles to them; OnEnable then
 * refreshes what can differ between battles: speed, side colours, the player's picture and name,
 * and the opponent, who is written to PlayerStats as well as shown. During the battle, calls from
 * outside drive the round counter, the balance bar and the restored-army notice. The chosen speed
 * lives in FlowHooks::gameSpeed, shared with the flow, and not in the panel. Handles are checked
 * before each use, so an absent widget only skips its own update.
 */
#include "game/screens/ingame/IngameUI.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/routines/RoutineHelper.h"
#include "framework/services/Feedback.h"
#include "game/content/GameSettings.h"
#include "game/content/KingAsset.h"
#include "game/content/KingAssets.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/meta/Ranking.h"
#include "game/models/Palette.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"
#include "game/screens/ingame/BattleProgressBar.h"
#include "game/screens/kings/KingPictures.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

// The sides' colours on the panel: lighter than the models', and orange for the opponent when the
// player chose the colour-blind-safe sides.
engine::Color SideColor(bool player) {
    if (player) return {0.25f, 0.55f, 1, 1};
    // safeSides is read on each call, so calling again after the setting changed gives the new
    // colour.
    return models::Palette::safeSides ? engine::Color{1, 0.62f, 0.15f, 1}
                                      : engine::Color{0.92f, 0.3f, 0.25f, 1};
}
constexpr engine::Color kSpeed1Color = ui::UiColors::Button;
constexpr engine::Color kSpeed2Color{1, 0.45f, 0.15f, 1};

// The opponent's king: the one the opponent loaded, else the one this level is fought against.
const KingAsset* OpponentKing(engine::Scene* scene) {
    // The opponent's own king counts only once its name is filled in. With no scene, no
    // EnemyManager or an empty name, the choice falls to the king KingAssets names for the level.
    if (scene && scene->FindComponent<EnemyManager>(true))
        if (EnemyManager* opponent = EnemyManager::Instance(); opponent && !opponent->KingIdOf().name.empty())
            return opponent->KingIdOf().value();
    // Null is a possible result; ChooseOpponent then stores an empty picture name, and
    // KingPortrait returns an empty sprite.
    const KingAssets* kings = KingAssets::Instance();
    return kings ? kings->GetKingAsset(kings->GetOpponentKing()) : nullptr;
}

// A portrait: a framed picture slot with a name under it (and the trophies for the opponent).
engine::Image* Portrait(engine::Scene& scene, engine::Node* parent, const char* name, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Color frame) {
    // The 120-unit frame around a 104-unit picture leaves a border of 8 on each side. The inner
    // picture is what gets returned, so the coloured frame is its node's parent, which
    // ShowSideColors relies on.
    engine::Image* box = ui::Box(scene, parent, name, anchor, position, {120, 120}, frame);
    return ui::Box(scene, box->node(), "Picture", {0.5f, 0.5f}, {0, 0}, {104, 104}, ui::UiColors::PanelLight);
}

// An invalid sprite clears the slot and gives it the plain panel colour; otherwise the picture
// shown before would stay under a new name.
void ShowPicture(engine::Image* image, const engine::Sprite& picture) {
    if (!image) return;
    image->sprite = picture.Valid() ? std::optional<engine::Sprite>(picture) : std::nullopt;
    image->color = picture.Valid() ? engine::Color::White() : ui::UiColors::PanelLight;
}

}  // namespace

// Reduces the stored speed to the two steps the button knows: 0 or 1 reads as 1, and 2 or 3 reads
// as 2.
int IngameUI::gameSpeed() {
    return FlowHooks::gameSpeed >= 2 ? 2 : 1;
}

void IngameUI::OnEnable() {
    UI_Panel::OnEnable();
    // Removing first keeps a single subscription however often the panel is enabled. The `this`
    // passed to Add is the key RemoveAll finds it by, here and in OnDisable and OnDestroy.
    GameManager::OnGiveCard.RemoveAll(this);
    GameManager::OnGiveCard.Add([this] { OnGamePaused(); }, this);
    // The balance bar stays hidden until OnGameStarted shows it.
    if (BattleProgressBar* bar = battleProgressBar.Get()) bar->node()->SetActive(false);
    ShowSpeed();
    ShowSideColors();
    const int pictureIdx = PlayerData::PlayerStats::PlayerProfilePicIdx.value();
    playerPortraitName_ = GameSettings::GetProfilePic(pictureIdx);
    ShowPicture(playerPortrait.Get(), ui::ProfilePicture(pictureIdx));
    if (engine::Label* l = playerName.Get()) {
        l->text = PlayerData::PlayerStats::PlayerName.value();
        l->ellipsis = true;
    }
    ChooseOpponent();
}

void IngameUI::ShowSideColors() {
    // The setting may have changed in the menu since the panel was built.
    for (bool player : {true, false}) {
        // The handles point at the inner pictures, so the colour goes to the parent, the frame
        // that Portrait built.
        engine::Image* picture = (player ? playerPortrait : enemyPortrait).Get();
        if (engine::Node* frame = picture ? picture->node()->Parent() : nullptr)
            if (auto* image = frame->GetComponent<engine::Image>()) image->color = SideColor(player);
    }
    if (BattleProgressBar* bar = battleProgressBar.Get()) {
        if (engine::Image* fill = bar->playerFill.Get()) fill->color = SideColor(true);
        if (engine::Image* fill = bar->enemyFill.Get()) fill->color = SideColor(false);
    }
}

void IngameUI::OnDisable() {
    GameManager::OnGiveCard.RemoveAll(this);
}

void IngameUI::OnDestroy() {
    // The subscription captures `this`, so it must not outlive the panel.
    GameManager::OnGiveCard.RemoveAll(this);
    framework::RoutineHelper::StopRoutine(hideRestoreArmy_);
    UI_Panel::OnDestroy();
}

void IngameUI::ChooseOpponent() {
    using namespace PlayerData::PlayerStats;
    // The index starts at 0, so with kTrainingLevels at 4 the levels 0 to 3 meet the bot, and
    // level 4 is the first to ask the ranking for an opponent.
    if (PlayerData::Levels::SelectedLevelIdx.value() < kTrainingLevels) {
        OpponentName.value(kTrainingBot);
        // The bot stays just ahead of the player: at 120 trophies it shows 125.
        OpponentTrophy.value(PlayerRank.value() + kTrainingBotExtraTrophies);
        const KingAsset* king = OpponentKing(scene());
        enemyPortraitName_ = king ? king->profilePic : "";
        ShowPicture(enemyPortrait.Get(), ui::KingPortrait(king));
    } else if (std::optional<Rank> row = PlayerData::Ranking::PickOpponent()) {
        OpponentName.value(row->name);
        OpponentTrophy.value(row->score);
        enemyPortraitName_ = GameSettings::GetProfilePic(row->profilePic);
        ShowPicture(enemyPortrait.Get(), ui::ProfilePicture(row->profilePic));
    }
    // Without a league row the stored opponent of the last battle stays.
    if (engine::Label* l = enemyName.Get()) {
        // Name and trophies are read back from the stored stats, not from the branch above, so
        // they are filled in even when no ranking row was picked. In that case the portrait is not
        // touched either.
        l->text = OpponentName.value();
        l->ellipsis = true;
    }
    if (engine::Label* l = enemyTrophies.Get())
        l->text = std::to_string(OpponentTrophy.value()) + " trophies";
}

// Runs on each OnGiveCard through the subscription made in OnEnable. It only hides the bar; the
// time scale is left alone.
void IngameUI::OnGamePaused() {
    if (BattleProgressBar* bar = battleProgressBar.Get()) bar->node()->SetActive(false);
}

// The wave counter popup calls this when its king banner has timed out, which brings back the bar
// that OnGamePaused hid.
void IngameUI::OnGameStarted() {
    if (BattleProgressBar* bar = battleProgressBar.Get()) {
        bar->OnGameResumed();
        bar->node()->SetActive(true);
    }
}

void IngameUI::ShowSpeed() {
    const int speed = gameSpeed();
    if (engine::Image* img = speedBtnImg.Get()) img->color = speed == 2 ? kSpeed2Color : kSpeed1Color;
    if (engine::Label* l = speedText.Get()) l->text = speed == 2 ? "X2" : "X1";
}

void IngameUI::ToggleSpeed() {
    // The pop runs on unscaled time because the button can be tapped while game time stands still
    // for card placement.
    if (engine::Button* b = speedButton.Get())
        framework::Feedback::Current().Scale(
            {.target = b->node(), .duration = kSpeedPopSeconds, .unscaledTime = true});
    // The new speed must be stored before ShowSpeed, which reads it back through gameSpeed().
    // Going through gameSpeed() also means a stored 3 counts as 2 and toggles to 1.
    FlowHooks::gameSpeed = gameSpeed() == 1 ? 2.0f : 1.0f;
    ShowSpeed();
    // Frozen for card placement: the flow applies the speed when play resumes.
    if (engine::Time::timeScale() > 0.001f) engine::Time::SetTimeScale(FlowHooks::gameSpeed);
}

// With 5 waves, index 4 gives "Round 4 of 5", while 5 and 6 both give the king's round.
void IngameUI::UpdateWaveCounter(int waveidx, int totalWaves) {
    engine::Label* l = waveCounter.Get();
    if (!l) return;
    // The last wave brings the opponent's king; the count after it (the battle won) is no round.
    l->text = waveidx >= totalWaves
                  ? std::string(kKingsRound)
                  : "Round " + std::to_string(waveidx) + " of " + std::to_string(totalWaves);
}

void IngameUI::ShowRestoreArmyText() {
    engine::Animator* banner = restoreArmy.Get();
    if (!banner) return;
    banner->node()->SetActive(true);
    banner->Play("RestoreArmy");
    // Without this, a notice repeated after 3 seconds would be hidden by the first one's timer, 1
    // second into its own 4.
    framework::RoutineHelper::StopRoutine(hideRestoreArmy_);
    // The callback holds a handle instead of the pointer, so a banner destroyed during the wait
    // resolves to null and is skipped.
    engine::Handle<engine::Node> n = banner->node();
    hideRestoreArmy_ = framework::RoutineHelper::DelayedCall(kRestoreArmySeconds, [n] {
        if (engine::Node* node = n.Get()) node->SetActive(false);
    });
}

void IngameUI::Build(engine::Scene& scene, engine::Node* element) {
    auto* panel = element->AddComponent<IngameUI>();
    const engine::Vec2 top{0.5f, 1};

    // The top strip: portraits at the sides, the round in the middle, the balance bar under it.
    ui::Box(scene, element, "TopStrip", top, {0, 0}, {720, 250}, ui::UiColors::Backdrop)->raycastTarget =
        false;
    panel->playerPortrait = Portrait(scene, element, "PlayerPortrait", {0, 1}, {20, -20}, SideColor(true));
    panel->playerName =
        ui::Text(scene, element, "PlayerName", {0, 1}, {10, -145}, {200, 36}, "", ui::TypeScale::Caption);
    panel->enemyPortrait = Portrait(scene, element, "EnemyPortrait", {1, 1}, {-20, -20}, SideColor(false));
    panel->enemyName =
        ui::Text(scene, element, "EnemyName", {1, 1}, {-10, -145}, {200, 36}, "", ui::TypeScale::Caption);
    panel->enemyTrophies =
        ui::Text(scene, element, "EnemyTrophies", {1, 1}, {-10, -180}, {200, 30}, "", ui::TypeScale::Caption);
    panel->waveCounter =
        ui::Text(scene, element, "WaveCounter", top, {0, -30}, {360, 60}, "", ui::TypeScale::Heading);

    engine::Image* barBack =
        ui::Box(scene, element, "BattleProgressBar", top, {0, -110}, {340, 36}, ui::UiColors::Panel);
    engine::Node* barNode = barBack->node();
    auto* bar = barNode->AddComponent<BattleProgressBar>();
    for (bool player : {true, false}) {
        // Both fills cover the same 332 by 28 area, 4 units inside the bar's edge. They fill from
        // opposite ends and start at one half each, so they meet in the middle.
        engine::Image* fill = ui::Box(scene, barNode, player ? "PlayerFill" : "EnemyFill", {0.5f, 0.5f},
                                      {0, 0}, {332, 28}, SideColor(player));
        fill->filled = true;
        fill->fillFromStart = player;
        fill->fillAmount = 0.5f;
        (player ? bar->playerFill : bar->enemyFill) = fill;
    }
    engine::Image* icon =
        ui::Box(scene, barNode, "BattleIcon", {0, 0.5f}, {170, 0}, {20, 52}, ui::UiColors::Text);
    bar->battleIcon = icon->node()->GetComponent<engine::RectTransform>();
    panel->battleProgressBar = bar;

    // The speed button, under the opponent's portrait.
    engine::Button* speed =
        ui::CaptionButton(scene, element, "SpeedButton", {1, 1}, {-30, -225}, {120, 76}, "X1");
    // The lambda keeps a plain panel pointer; the button is built under the same element that
    // carries the panel.
    speed->onClick.Add([panel] { panel->ToggleSpeed(); });
    panel->speedButton = speed;
    panel->speedBtnImg = speed->node()->GetComponent<engine::Image>();
    panel->speedText = ui::CaptionOf(speed);

    // The restored-army notice, over the middle of the board while it shows.
    engine::Image* banner =
        ui::Box(scene, element, "RestoreArmy", {0.5f, 0.5f}, {0, 260}, {620, 110}, ui::UiColors::Panel);
    banner->raycastTarget = false;
    ui::Text(scene, banner->node(), "Text", {0.5f, 0.5f}, {0, 0}, {600, 100}, "Your army is restored!",
             ui::TypeScale::Heading)
        ->color = ui::UiColors::Good;
    auto* anim = banner->node()->AddComponent<engine::Animator>();
    // The state's name must match the one ShowRestoreArmyText plays, and its length is the same
    // constant as the hide timer, so both last 4 seconds.
    anim->states.push_back({"RestoreArmy", kRestoreArmySeconds, ""});
    banner->node()->SetActive(false);
    panel->restoreArmy = anim;
}

}  // namespace game
