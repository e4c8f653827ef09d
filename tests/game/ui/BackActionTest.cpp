// The back action (Escape, a phone's back button) on the real canvas with every screen: what it
// does on each screen a player can be on, and the leave question it asks where nothing goes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/flow/GameStartup.h"
#include "game/screens/ScreenFixture.h"
#include "game/ui/BackAction.h"
#include "game/ui/LeaveGamePopup.h"
#include "game/ui/OpenScreen.h"

namespace {

using game::LeaveGamePopup;

// Opens screens by name, sends the back action and compares which elements are still active,
// whether the leave question shows and whether a quit was requested. The fixture tests share the
// interface that ScreenTest provides and reach its screens through the controller. The last test
// does without the fixture, because it needs the moment before an interface exists. Quitting shows
// up here only as a request flag on the engine's App, so a test can read it and carry on.
class BackActionTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The quit request is static and outlives a test; one left over would fail the checks that
        // nobody has asked to quit.
        engine::App::Reset();
    }
    void TearDown() override {
        engine::App::Reset();
        engine::Input::Reset();
        ScreenTest::TearDown();
    }
    void Open(const std::vector<std::string>& names) {
        for (const std::string& n : names) ASSERT_TRUE(game::OpenScreenNamed(n)) << n;
        world.StepSeconds(1);
    }
    // The order is panels, popups, overlays, and within each the controller's own, whatever order
    // the screens were opened in. Expected lists have to be written that way.
    std::vector<std::string> OpenElements() const {
        std::vector<std::string> open;
        for (const auto* family : {&controller->panels, &controller->popups, &controller->overlays})
            for (const auto& h : *family)
                if (h && h->ActiveSelf()) open.push_back(h->Name());
        return open;
    }
    static LeaveGamePopup* Question() { return LeaveGamePopup::Find(); }
};

TEST_F(BackActionTest, TheTopScreenGoesBackWhereItCanAndTheGameAsksBeforeLeavingElsewhere) {
    struct Case {
        std::vector<std::string> opened;
        std::vector<std::string> openAfter;  // panels, popups, overlays
        bool asks;
    };
    // The first two cases close just the element opened last, the next two swap the panel for Main
    // above the same bar, and the last two have nowhere to go back to.
    const Case cases[] = {
        {{"Main", "BottomBar", "ProfileSettings"}, {"Main", "BottomBar"}, false},
        {{"TalentCards", "BottomBar", "TalentCardStat"}, {"TalentCards", "BottomBar"}, false},
        {{"TalentCards", "BottomBar"}, {"Main", "BottomBar"}, false},
        {{"Leaderboard", "BottomBar"}, {"Main", "BottomBar"}, false},
        {{"Main", "BottomBar"}, {"Main", "BottomBar"}, true},
        // A battle's dialog stays open under the question.
        {{"Ingame", "KingSelect"}, {"Ingame", "KingSelect"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened.front() + " .. " + c.opened.back());
        // The cases run on one interface, so popups and overlays of the case before are closed
        // first. Panels are not: opening TalentCards after a case that ended on Main must itself
        // replace Main, or the lists below would not match.
        controller->CloseAllPopups();
        controller->CloseAllOverlays();
        Open(c.opened);

        EXPECT_TRUE(game::GoBack());
        world.StepSeconds(1);

        // The lists are the same with the question up, as for Main with its bar, so the question
        // is not among the controller's elements and needs its own check.
        EXPECT_EQ(OpenElements(), c.openAfter);
        ASSERT_NE(Question(), nullptr);
        EXPECT_EQ(Question()->IsShown(), c.asks);
        if (!c.asks) continue;
        // The second back is used up by the question, hence true again, and it neither closes a
        // screen nor requests a quit.
        EXPECT_TRUE(game::GoBack()) << "back again answers no";
        EXPECT_FALSE(Question()->IsShown());
        EXPECT_EQ(OpenElements(), c.openAfter);
        EXPECT_FALSE(engine::App::QuitRequested());
    }
}

TEST_F(BackActionTest, TheQuestionTakesTouchesInFrontOfABattleDialogAndOnlyYesLeaves) {
    Open({"Ingame", "KingSelect"});
    game::GoBack();
    world.StepFrames(1);
    ASSERT_TRUE(Question()->IsShown());

    Tap(Question()->noButton.Get());
    // KingSelect is still open underneath; had it taken the touch, the question would still be
    // shown.
    EXPECT_FALSE(Question()->IsShown());
    EXPECT_FALSE(engine::App::QuitRequested());

    game::GoBack();
    world.StepFrames(1);
    Tap(Question()->yesButton.Get());
    EXPECT_TRUE(engine::App::QuitRequested());
    // Yes raises the request and closes no screen on the way out.
    EXPECT_EQ(OpenElements(), (std::vector<std::string>{"Ingame", "KingSelect"}));
}

// The front ends call the engine's back; the game's interface answers it once built.
TEST(BackAction, ThePlatformsBackReachesTheGameOnceItsInterfaceIsBuilt) {
    // Without the fixture, the test prepares the static state itself, and after the block it
    // clears input, screens, hooks and game state and restores the screen size.
    engine::Screen::Set(720, 1280);
    engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
    game::ForgetContent();
    game::GameManager::ResetStatics();
    engine::Input::Reset();
    {
        // The world lives in its own block, so it is gone before the static state is cleared
        // below.
        TestWorld world;
        game::UseStore(world.store);
        EXPECT_FALSE(engine::Input::Back()) << "no game: the front end decides";
        game::BuildGameInterface(world.scene);
        // Main has nowhere to go back to, so a back that reaches the game must bring up the
        // question.
        ASSERT_TRUE(game::OpenScreenNamed("Main"));
        world.StepFrames(1);
        ASSERT_NE(LeaveGamePopup::Find(), nullptr);
        EXPECT_TRUE(engine::Input::Back());
        EXPECT_TRUE(LeaveGamePopup::Find()->IsShown());
    }
    engine::Input::Reset();
    game::GameScreens::Clear();
    game::FlowHooks::Reset();
    game::GameManager::ResetStatics();
    engine::Screen::Set(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace
