/*
 * Checks that a single lookup by name opens panels, overlays and popups alike, and that an unknown
 * name returns false, is logged and leaves the open panel open.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "game/flow/FlowHooks.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/OpenScreen.h"
#include "support/TestWorld.h"

namespace {

using game::CanvasController;

TEST(OpenScreen, OpensAnyFamilyByMemberNameIgnoringCaseAndRefusesUnknownNames) {
    // With no fixture here, the static state is reset by hand before the canvas is built.
    engine::Screen::Set(720, 1280);
    game::FlowHooks::Reset();
    framework::CanvasControllerCore::ResetStatics();
    game::GameScreens::Clear();
    TestWorld world;
    CanvasController* c = game::GameCanvas::Build(world.scene);
    ASSERT_NE(c, nullptr);

    EXPECT_TRUE(game::OpenScreenNamed("main"));
    EXPECT_TRUE(game::OpenScreenNamed("BottomBar"));
    EXPECT_TRUE(game::OpenScreenNamed("KINGSELECT"));
    // All three stay open together: opening one family does not close another.
    EXPECT_TRUE(c->panels[static_cast<int>(CanvasController::Panels::Main)]->ActiveSelf());
    EXPECT_TRUE(c->overlays[static_cast<int>(CanvasController::Overlays::BottomBar)]->ActiveSelf());
    EXPECT_TRUE(c->popups[static_cast<int>(CanvasController::Popups::KingSelect)]->ActiveSelf());

    EXPECT_FALSE(game::OpenScreenNamed("Shop"));
    EXPECT_TRUE(world.log.Contains("No screen with name: Shop"));
    EXPECT_TRUE(c->panels[static_cast<int>(CanvasController::Panels::Main)]->ActiveSelf());
}

}  // namespace
