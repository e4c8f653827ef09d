#pragma once
// The main menu panel: the player's portrait, name and level, the wallet, the league reached with
// the trophies and the progress to the next one, a sound toggle and the play button. A league-up plays a
// rotating shine behind the league badge for one second while the canvas takes no touches.
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetReader.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"
#include "game/screens/menu/MenuArt.h"
#include "game/screens/wallet/Wallet.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace framework {
class AudioSourceCtrl;
}

namespace game {

// The menu's authored values ("MainUI.json"): the leagues in order and the shine's scale over
// its second.
struct MainUIValues {
    struct League {
        std::string leagueName;
        menu::BadgeStyle leagueIcon;
        void Read(engine::AssetReader& r);
    };
    static constexpr const char* kPath = "MainUI";

    std::vector<League> leagues;
    engine::AnimationCurve rewardShineCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Read(engine::AssetReader& r);
    // The loaded values; one plain league and a linear curve when the file is missing or broken.
    static const MainUIValues& Get();
};

class MainUI : public framework::UI_Panel {
public:
    struct Leagues {
        std::string leagueName;
        engine::Sprite leagueIcon;  // painted from the badge when first shown
        menu::BadgeStyle badge;
    };
    static constexpr int requiredTrophies = 100;
    static constexpr float kShineSeconds = 1;

    engine::Handle<engine::Image> profilePicture;
    engine::Handle<engine::Label> playerName;
    // "Level N": the battle the player is on, counted from 1.
    engine::Handle<engine::Label> playerLevel;
    Wallet wallet;
    engine::Handle<engine::Label> leagueName;
    engine::Handle<engine::Label> trophyCountText;
    engine::Handle<engine::Image> leagueIcon;
    engine::Handle<engine::Image> trophyProgressFill;
    engine::Handle<engine::Image> trophyProgressNextLeague;
    engine::Handle<engine::Image> soundButton;
    engine::Handle<engine::Image> rewardShine;
    engine::AnimationCurve rewardShineCurve;
    engine::Handle<framework::AudioSourceCtrl> ambientSound;
    std::vector<Leagues> leagues;
    engine::RoutineHandle setLeagueRoutine;

    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Button> profileButton;
    engine::Handle<engine::Button> soundToggle;

    // Builds the panel's widgets on an element node of the game's canvas.
    static void Build(engine::Scene& scene, engine::Node* element);

    void ClickedPlay();
    void ClickedProfileSettings();
    void ToggleSFX();
    void UpdatePlayerInfo();
    void SetLeague();

    // What the player sees.
    bool ShineShowing() const;
    float ShineAngle() const { return shineAngle_; }
    bool SoundShownOn() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartAmbience();
    void StopAmbience();
    void ShowShine(float t);
    engine::Sprite IconOf(size_t league);

    int playerDataSub_ = 0;
    bool subscribed_ = false;
    engine::RoutineHandle shineRoutine_;
    float shineAngle_ = 0;
};

}  // namespace game
