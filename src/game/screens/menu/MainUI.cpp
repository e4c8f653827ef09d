/*
 * Builds the main menu's widgets in code and keeps them in step with the saved player data. Build
 * copies the leagues out of MainUIValues, keeps handles to the widgets and wires the buttons.
 * OnEnable fills in the player's details, subscribes to data changes, hands SetLeague to a routine
 * together with the tutorial check and starts the sounds. SetLeague compares the league worked out
 * from the trophies with the stored one and starts the shine on a rise. OnDisable drops the
 * subscription and the pending SetLeague, while the ocean loop goes on until a mute or OnDestroy.
 */
#include "game/screens/menu/MainUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Quat.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioSourceCtrl.h"
#include "framework/audio/MusicNames.h"
#include "framework/audio/SoundNames.h"
#include "framework/routines/RoutineHelper.h"
#include "framework/services/Sounds.h"
#include "game/flow/GameManager.h"
#include "game/meta/League.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"
#include "game/screens/kings/KingPictures.h"
#include "game/tutorial/TutorialUI.h"
#include "game/ui/CanvasController.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {

using engine::Vec2;
namespace kit = game::ui;

// The sound icon is painted white, so these tints show as they are. SoundShownOn tells them apart
// by red, 1 against 0.5 with the cut at 0.75, so a changed colour has to stay on its own side of
// that value.
constexpr engine::Color kSoundOn{1, 1, 1, 1};
constexpr engine::Color kSoundOff{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kLevelColor{1, 0.85f, 0.4f, 1};

}  // namespace

void MainUIValues::League::Read(engine::AssetReader& r) {
    r.Field("leagueName", leagueName);
    r.Field("leagueIcon", leagueIcon);
}

void MainUIValues::Read(engine::AssetReader& r) {
    r.Field("leagues", leagues);
    r.Optional("rewardShineCurve", rewardShineCurve);
}

// A file that loads with an empty league list counts as broken too, since SetLeague would have no
// name or badge to show.
const MainUIValues& MainUIValues::Get() {
    if (const MainUIValues* loaded = engine::Resources::Load<MainUIValues>(kPath);
        loaded && !loaded->leagues.empty())
        return *loaded;
    // The static is built once, on the first failed load, so the error is logged once and the
    // returned reference stays valid for the rest of the run.
    static const MainUIValues fallback = [] {
        engine::Log::Error("MainUI.json has no leagues; the menu shows one plain league");
        MainUIValues v;
        v.leagues.push_back({"League", {}});
        v.rewardShineCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        return v;
    }();
    return fallback;
}

void MainUI::Build(engine::Scene& scene, engine::Node* element) {
    engine::Node* root = element;
    auto* ui = root->AddComponent<MainUI>();
    const MainUIValues& values = MainUIValues::Get();
    for (const MainUIValues::League& l : values.leagues)
        ui->leagues.push_back({l.leagueName, {}, l.leagueIcon});
    ui->rewardShineCurve = values.rewardShineCurve;

    // The player: portrait (opens the profile settings) and name, top left.
    engine::Image* portrait =
        kit::Box(scene, root, "ProfilePicture", {0, 1}, {24, -24}, {132, 132}, {1, 1, 1, 1});
    portrait->sprite = game::ui::ProfilePicture(0);
    ui->profilePicture = portrait;
    ui->profileButton = kit::MakeButton(*portrait->node());
    engine::Image* nameBack =
        kit::Box(scene, root, "PlayerNameBack", {0, 1}, {170, -24}, {390, 132}, kit::UiColors::Panel);
    ui->playerName = kit::Text(scene, nameBack->node(), "PlayerName", {0.5f, 1}, {0, -8}, {360, 64}, "",
                               kit::TypeScale::Body, engine::Label::Align::Left);
    ui->playerLevel = kit::Text(scene, nameBack->node(), "PlayerLevel", {0.5f, 0}, {0, 8}, {360, 52}, "",
                                kit::TypeScale::Small, engine::Label::Align::Left);
    ui->playerLevel->color = kLevelColor;

    // Sound toggle, top right.
    engine::Image* soundBack =
        kit::Box(scene, root, "SoundButton", {1, 1}, {-24, -34}, {112, 112}, kit::UiColors::ButtonBlue);
    ui->soundToggle = kit::MakeButton(*soundBack->node());
    engine::Image* soundIcon =
        kit::Box(scene, soundBack->node(), "Icon", {0.5f, 0.5f}, {0, 0}, {84, 84}, kSoundOn);
    soundIcon->sprite = menu::SoundIcon();
    // The icon covers most of the button's box, so it is kept out of touch hits and leaves them to
    // the box.
    soundIcon->raycastTarget = false;
    ui->soundButton = soundIcon;

    // The league card: badge with the shine behind it, name, progress to the next league.
    engine::Image* card =
        kit::Box(scene, root, "League", {0.5f, 1}, {0, -190}, {660, 300}, kit::UiColors::Panel);
    engine::Node* c = card->node();
    engine::Image* shine = kit::Box(scene, c, "RewardShine", {0, 0.5f}, {-40, 0}, {340, 340}, {1, 1, 1, 1});
    shine->sprite = menu::Shine(0);
    shine->raycastTarget = false;
    shine->node()->SetActive(false);
    ui->rewardShine = shine;
    engine::Image* badge = kit::Box(scene, c, "LeagueIcon", {0, 0.5f}, {30, 0}, {200, 200}, {1, 1, 1, 1});
    badge->raycastTarget = false;
    ui->leagueIcon = badge;
    ui->leagueName = kit::Text(scene, c, "LeagueName", {0, 1}, {250, -30}, {390, 70}, "",
                               kit::TypeScale::Heading, engine::Label::Align::Left);
    kit::Text(scene, c, "Trophies", {0, 1}, {250, -100}, {390, 44}, "Trophies", kit::TypeScale::Small,
              engine::Label::Align::Left)
        ->color = {0.8f, 0.85f, 0.95f, 1};
    engine::Image* bar =
        kit::Box(scene, c, "TrophyProgress", {0, 0}, {250, 60}, {300, 56}, {0.06f, 0.08f, 0.14f, 1});
    // The fill is 4 units smaller than the bar on each side, (300 - 292) / 2 across and (56 - 48)
    // / 2 down, which leaves a dark frame around it.
    engine::Image* fill =
        kit::Box(scene, bar->node(), "Fill", {0.5f, 0.5f}, {0, 0}, {292, 48}, kit::UiColors::Good);
    fill->filled = true;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    ui->trophyProgressFill = fill;
    ui->trophyCountText = kit::Text(scene, bar->node(), "TrophyCount", {0.5f, 0.5f}, {0, 0}, {292, 48}, "",
                                    kit::TypeScale::Small);
    engine::Image* next = kit::Box(scene, c, "NextLeague", {0, 0}, {560, 48}, {80, 80}, {1, 1, 1, 1});
    next->raycastTarget = false;
    ui->trophyProgressNextLeague = next;

    // The wallet, under the league card.
    ui->wallet = BuildWallet(scene, root, {0.5f, 1}, {0, -510});

    ui->playButton = kit::CaptionButton(scene, root, "PlayButton", {0.5f, 0}, {0, 210}, {440, 140}, "PLAY");

    // The callbacks hold a handle instead of a bare pointer, so a click that arrives after the
    // panel is gone finds it empty and does nothing.
    ui->playButton->onClick.Add([ui = engine::Handle<MainUI>(ui)] {
        if (ui) ui->ClickedPlay();
    });
    ui->profileButton->onClick.Add([ui = engine::Handle<MainUI>(ui)] {
        if (ui) ui->ClickedProfileSettings();
    });
    ui->soundToggle->onClick.Add([ui = engine::Handle<MainUI>(ui)] {
        if (ui) ui->ToggleSFX();
    });
}

void MainUI::OnEnable() {
    UI_Panel::OnEnable();
    if (rewardShine) rewardShine->node()->SetActive(false);
    UpdatePlayerInfo();
    // The flag prevents a second subscription. The callback captures a bare this, so OnDisable has
    // to remove it before the panel goes away.
    if (!subscribed_) {
        playerDataSub_ = PlayerData::OnValueChanged.Add([this] { UpdatePlayerInfo(); }, this);
        subscribed_ = true;
    }
    engine::Handle<MainUI> self(this);
    setLeagueRoutine = framework::RoutineHelper::Run(
        nullptr, [] { return TutorialUI::IsShowingTutorial(); },
        [self] {
            if (self) self->SetLeague();
        });
    StartAmbience();
    framework::Sounds::Current().PlayMusic(framework::MusicNames::MainMenuMusic);
}

void MainUI::OnDisable() {
    if (subscribed_) {
        PlayerData::OnValueChanged.Remove(playerDataSub_);
        subscribed_ = false;
    }
    // Drops a league update that has not run yet; the next OnEnable asks for a new one.
    // shineRoutine_ is not stopped here, because its end callback takes back the animation count
    // raised in SetLeague.
    framework::RoutineHelper::StopRoutine(setLeagueRoutine);
}

void MainUI::OnDestroy() {
    StopAmbience();
    UI_Panel::OnDestroy();
}

// One ocean loop for the menu however often it opens: a new one only when none is playing
// (the first opening, or sound was off and the loop ended).
void MainUI::StartAmbience() {
    if (ambientSound && ambientSound->node()->ActiveSelf()) return;
    ambientSound = framework::Sounds::Current().PlayLooping(framework::SoundNames::AmbienceOcean, 1, 0);
}

// Makes the same test as StartAmbience, so a source whose node is already inactive is not stopped
// again. Emptying the handle lets the next StartAmbience begin a new loop.
void MainUI::StopAmbience() {
    if (ambientSound && ambientSound->node()->ActiveSelf()) ambientSound->StopSound();
    ambientSound = nullptr;
}

// Rewrites the player's fields from the saved data without keeping anything of its own, so it can
// be repeated freely. The level index counts from 0: a stored 4 reads "Level 5".
void MainUI::UpdatePlayerInfo() {
    if (profilePicture)
        profilePicture->sprite =
            game::ui::ProfilePicture(PlayerData::PlayerStats::PlayerProfilePicIdx.value());
    if (playerName) {
        playerName->text = PlayerData::PlayerStats::PlayerName.value();
        playerName->ellipsis = true;
    }
    if (playerLevel)
        playerLevel->text = "Level " + std::to_string(PlayerData::Levels::SelectedLevelIdx.value() + 1);
    if (soundButton) soundButton->color = PlayerData::Settings::SoundEnabled.value() ? kSoundOn : kSoundOff;
}

void MainUI::SetLeague() {
    const LeagueProgress p = LeagueProgress::FromTrophies(PlayerData::PlayerStats::PlayerRank.value());
    if (!leagues.empty()) {
        const auto last = static_cast<int>(leagues.size()) - 1;
        // Both indexes are held inside the list. With 5 leagues and p.league at 4, next is
        // clamp(5, 0, 4) = 4, so the last league shows its own badge as the next one.
        const auto now = static_cast<size_t>(std::clamp(p.league, 0, last));
        const auto next = static_cast<size_t>(std::clamp(p.league + 1, 0, last));
        if (leagueName) leagueName->text = leagues[now].leagueName;
        if (leagueIcon) leagueIcon->sprite = IconOf(now);
        if (trophyProgressNextLeague) trophyProgressNextLeague->sprite = IconOf(next);
    }
    // The division is done in floats: 30 of 100 trophies gives 0.3, where integers would give 0.
    if (trophyProgressFill)
        trophyProgressFill->fillAmount =
            std::clamp(static_cast<float>(p.have) / static_cast<float>(p.need), 0.0f, 1.0f);
    if (trophyCountText) trophyCountText->text = std::to_string(p.have) + "/" + std::to_string(p.need);

    auto& stored = PlayerData::PlayerStats::PlayerLeague;
    // This method never lowers the stored league, so a player who drops a league and regains it
    // sees no second shine. Storing the new value before the animation starts makes a repeated
    // call return here.
    if (stored.value() >= p.league) return;
    stored.value(p.league);
    // Has to be paired with the -1 in the end callback. That call stands outside the handle check,
    // so the count comes down even when the panel is destroyed during the shine.
    framework::CanvasControllerCore::AddAnimation(1);
    ShowShine(0);
    engine::Handle<MainUI> self(this);
    shineRoutine_ = framework::RoutineHelper::Lerp(
        kShineSeconds,
        [self](float t) {
            if (self) self->ShowShine(t);
        },
        [self] {
            framework::CanvasControllerCore::AddAnimation(-1);
            if (self && self->rewardShine) self->rewardShine->node()->SetActive(false);
        });
}

// Works on a reference so that the painted sprite stays in the list for the next call. The index
// must be inside leagues; SetLeague clamps it and skips an empty list.
engine::Sprite MainUI::IconOf(size_t league) {
    Leagues& l = leagues[league];
    if (!l.leagueIcon.Valid()) l.leagueIcon = menu::LeagueBadge(l.badge);
    return l.leagueIcon;
}

void MainUI::ShowShine(float t) {
    if (!rewardShine) return;
    engine::Node* n = rewardShine->node();
    n->SetActive(true);
    // Makes two full turns as t goes from 0 to 1. The same angle turns the node and picks the
    // picture: t = 0.51 gives 367.2 degrees, which menu::Shine reduces to 7.2.
    shineAngle_ = 720 * t;
    n->SetLocalRotation(engine::Quat::AngleAxis(shineAngle_, {0, 0, 1}));
    const float s = rewardShineCurve.Evaluate(t);
    n->SetLocalScale({s, s, s});
    rewardShine->sprite = menu::Shine(shineAngle_);
}

bool MainUI::ShineShowing() const {
    return rewardShine && rewardShine->node()->ActiveInHierarchy();
}

bool MainUI::SoundShownOn() const {
    return soundButton && soundButton->color.r > 0.75f;
}

// The king selection opens after CloseAllOverlays, so that call cannot close it again. With more
// than one unlocked king this method returns without starting the game; otherwise it calls
// StartGame itself.
void MainUI::ClickedPlay() {
    CanvasController::ClosePanel(CanvasController::Panels::Main);
    if (framework::CanvasControllerCore* c = framework::CanvasControllerCore::Current())
        c->CloseAllOverlays();
    CanvasController::Open(CanvasController::Panels::Ingame);
    engine::Scene* s = scene();
    if (s && s->FindComponent<EnemyManager>(true))
        if (EnemyManager* opponent = EnemyManager::Instance()) opponent->LoadKing();
    if (PlayerData::Cards::unlockedKings.value().size() > 1) {
        CanvasController::Open(CanvasController::Popups::KingSelect);
        return;
    }
    if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

void MainUI::ClickedProfileSettings() {
    CanvasController::Open(CanvasController::Popups::ProfileSettings);
}

// Writes both settings first and then acts on the new values. Sound coming on starts the ocean
// loop only while this panel is active and enabled; sound going off ends the loop in either case.
void MainUI::ToggleSFX() {
    auto& sound = PlayerData::Settings::SoundEnabled;
    auto& music = PlayerData::Settings::MusicEnabled;
    sound.value(!sound.value());
    music.value(!music.value());
    if (music.value())
        framework::Sounds::Current().ResumeMusic();
    else
        framework::Sounds::Current().StopMusic();
    // A muted menu must not keep its ocean loop going.
    if (sound.value() && IsActiveAndEnabled())
        StartAmbience();
    else if (!sound.value())
        StopAmbience();
    if (soundButton) soundButton->color = sound.value() ? kSoundOn : kSoundOff;
}

}  // namespace game
