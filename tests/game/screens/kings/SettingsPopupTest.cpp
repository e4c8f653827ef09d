// The settings popup from the profile: each tap stores its setting in the save and the game acts
// on it at once (the canvas size, the side colours of new models, vibration, motion).
#include <gtest/gtest.h>

#include <string>

#include "../ScreenFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/feedback/FeedbackManager.h"
#include "framework/services/Haptics.h"
#include "game/audio/GameAudio.h"
#include "game/models/ModelLibrary.h"
#include "game/models/Palette.h"
#include "game/screens/kings/ProfileSettingsPopUp.h"
#include "game/screens/kings/SettingsPopup.h"
#include "game/screens/menu/BottomBarUI.h"
#include "game/ui/PlayerSettings.h"
#include "game/ui/UiKit.h"

namespace {

using game::CanvasController;
using game::SettingsPopup;
using Popups = game::CanvasController::Popups;
namespace Settings = game::PlayerData::Settings;

// Drives the settings popup through taps on its real buttons, reached from the profile popup, and
// checks both the stored value and the effect in the running game. OpenFromProfile returns null
// when a popup cannot be found, so the tests that use it assert the pointer before touching any
// button. The last test needs no popup: it writes the settings directly and watches the haptics
// device and the time scale. The palette's safe-sides flag is global and would carry over into
// later tests, so TearDown clears it before the base fixture is taken down.
class SettingsPopupTest : public ScreenTest {
protected:
    SettingsPopup* OpenFromProfile() {
        CanvasController::Open(Popups::ProfileSettings);
        auto* profile = CanvasController::GetPopup<game::ProfileSettingsPopUp>();
        if (!profile) return nullptr;
        Tap(profile->settingsButton.Get());
        world.StepFrames(1);
        return CanvasController::GetPopup<SettingsPopup>();
    }
    void TearDown() override {
        game::models::Palette::safeSides = false;
        ScreenTest::TearDown();
    }
};

TEST_F(SettingsPopupTest, EachRowStoresItsSettingAndShowsIt) {
    SettingsPopup* popup = OpenFromProfile();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->node()->ActiveInHierarchy());
    const struct {
        SettingsPopup::Row row;
        std::string key;
        std::string before, after;  // the button's caption
        std::string stored;         // the entry after one tap
    } rows[] = {
        {SettingsPopup::Sound, "soundEnabled", "On", "Off", "0"},
        {SettingsPopup::Music, "musicEnabled", "On", "Off", "0"},
        {SettingsPopup::Vibration, "hapticsEnabled", "On", "Off", "0"},
        {SettingsPopup::UiSize, "uiScale", "Normal", "Large", "2"},
        {SettingsPopup::SideColors, "safeSideColors", "Blue/red", "Blue/orange", "1"},
        {SettingsPopup::ReduceMotion, "reduceMotion", "Off", "On", "1"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        engine::Button* b = popup->buttons[r.row].Get();
        ASSERT_NE(b, nullptr);
        // The caption is read on both sides of the tap, so a button that shows the right text only
        // after a change still fails.
        EXPECT_EQ(game::ui::CaptionOf(b)->text, r.before);
        Tap(b);
        EXPECT_EQ(game::ui::CaptionOf(b)->text, r.after);
        // The default of -1 is none of the expected values, so an entry that was never written
        // cannot pass for a stored 0.
        EXPECT_EQ(world.store->GetInt("PlayerData:" + r.key, -1), std::stoi(r.stored));
    }
    // The interface size goes round its three sizes.
    Tap(popup->buttons[SettingsPopup::UiSize].Get());
    // The loop's tap left the size at 2, the last of the three indexes, so one more tap wraps
    // round to 0.
    EXPECT_EQ(Settings::UiScale.value(), 0);
    EXPECT_EQ(game::ui::CaptionOf(popup->buttons[SettingsPopup::UiSize].Get())->text, "Small");
    Tap(popup->closeButton.Get());
    EXPECT_FALSE(popup->node()->ActiveSelf());
}

TEST_F(SettingsPopupTest, TheInterfaceSizeScalesTheScreensCanvas) {
    SettingsPopup* popup = OpenFromProfile();
    ASSERT_NE(popup, nullptr);
    // Read before any tap, because both later checks multiply this one baseline by an entry of the
    // scale table and not by the factor of the previous size.
    const float normal = canvas->ScaleFactor();
    Tap(popup->buttons[SettingsPopup::UiSize].Get());  // large
    EXPECT_NEAR(canvas->ScaleFactor(), normal * game::PlayerSettings::kUiScales[2], 1e-4f);
    // The widest dialog still fits the screen, and the bottom bar's buttons share its width.
    EXPECT_GE(canvas->Size().x, 640.0f);
    auto* bar = world.scene.FindComponent<game::BottomBarUI>(true);
    ASSERT_NE(bar, nullptr);
    for (const auto* button : {bar->shopBtn.Get(), bar->trophyRoadBtn.Get()}) {
        ASSERT_NE(button, nullptr);
        // CanvasRect is in canvas units, like canvas->Size(), so the edges compare directly at any
        // interface size. The 0.01 on the right edge only absorbs float rounding.
        const engine::Rect r = button->node()->GetComponent<engine::RectTransform>()->CanvasRect();
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, canvas->Size().x + 0.01f) << button->node()->Name();
    }
    Tap(popup->buttons[SettingsPopup::UiSize].Get());  // small
    EXPECT_NEAR(canvas->ScaleFactor(), normal * game::PlayerSettings::kUiScales[0], 1e-4f);
}

TEST_F(SettingsPopupTest, SafeSideColoursGiveNewModelsBlueAndOrange) {
    using game::models::Side;
    auto& models = game::models::ModelLibrary::Instance();
    // The boat and the red are taken before the popup is opened. They are the reference for both
    // taps: the first must give a different boat, the second the very same one again.
    const auto authoredBoat = models.Boat(Side::Opponent, false);
    const engine::Color authoredRed = game::models::Palette::Team(Side::Opponent);
    SettingsPopup* popup = OpenFromProfile();
    ASSERT_NE(popup, nullptr);
    Tap(popup->buttons[SettingsPopup::SideColors].Get());
    const engine::Color orange = game::models::Palette::Team(Side::Opponent);
    // Green is the channel that separates orange from red, so a clear rise in it is asked for
    // instead of an exact colour.
    EXPECT_GT(orange.g, authoredRed.g + 0.2f) << "orange, not red";
    EXPECT_GT(game::models::Palette::Team(Side::Player).b, 0.8f) << "the player stays blue";
    EXPECT_NE(models.Boat(Side::Opponent, false), authoredBoat) << "a boat made now wears the new colour";
    Tap(popup->buttons[SettingsPopup::SideColors].Get());
    EXPECT_EQ(models.Boat(Side::Opponent, false), authoredBoat) << "the authored palette is back";
}

TEST_F(SettingsPopupTest, VibrationAndMotionFollowTheirSettings) {
    framework::RecordingHaptics device;
    game::FeedbackServices feedback(&device);
    framework::Haptics::Current().Play(framework::HapticPreset::Selection);
    Settings::HapticsEnabled.value(false);
    framework::Haptics::Current().Play(framework::HapticPreset::Selection);
    // The count covers both Play calls: 1 from the first and nothing from the second. A 0 would
    // mean the device was never reached, a 2 that the setting was ignored.
    EXPECT_EQ(device.Count(framework::HapticPreset::Selection), 1) << "no vibration once switched off";

    // The game's binding, as the composition makes it.
    game::RegisterAudioAndFeedback(world.scene.Templates());
    Settings::ReduceMotion.value(true);
    // The same call with the same arguments is made twice, so only the setting can explain the
    // difference. The reduced case comes first because a slow motion already running could hold
    // the time scale below 1 and spoil the comparison with 1.
    framework::FeedbackManager::SlowMotion(0, 1, 0, 0.2f);
    // Without these frames the time scale could still be 1 simply because nothing had been
    // processed yet.
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "no slow motion";
    Settings::ReduceMotion.value(false);
    framework::FeedbackManager::SlowMotion(0, 1, 0, 0.2f);
    world.StepFrames(3);
    EXPECT_LT(engine::Time::timeScale(), 1.0f) << "slow motion when motion is not reduced";
}

}  // namespace
