/*
 * Drives a health bar by hand, frame by frame, and then through the shipped templates. SetFillOnly
 * takes a new value and LateStep plays it out: on a loss the main fill drops at once and red
 * slides after it, on a gain blue jumps ahead and the main fill grows into it. The later tests
 * check what reaches the renderer, since the fills, their order and the fade have to arrive there
 * to be seen. Most tests settle the bar first, so that a slide starts from known values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardTile.h"
#include "game/combat/CombatTestTargets.h"
#include "game/combat/HealthbarCanvas.h"
#include "game/combat/KingUnitController.h"
#include "game/content/ContentNames.h"
#include "game/flow/GameStartup.h"
#include "support/TestWorld.h"

using game::HealthbarCanvas;

namespace {

// At this step ten frames make the half second a slide takes, not counting the frame that starts
// it.
constexpr float kFrame = 0.05f;

// Brings the bar's three fills to the value, nothing pending.
void Settle(HealthbarCanvas& bar, float value) {
    // The forced set moves the fills without a slide, which gives the tests a clean starting
    // point.
    bar.SetFillOnly(value, true, false);
    bar.LateStep(kFrame);
}

void Frames(HealthbarCanvas& bar, int count) {
    for (int i = 0; i < count; ++i) bar.LateStep(kFrame);
}

}  // namespace

TEST(HealthbarCanvas, LossShowsAtOnceWhileRedSlidesDown) {
    HealthbarCanvas bar;
    Settle(bar, 0.8f);
    bar.SetFillOnly(0.5f, false, false);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.5f);
    EXPECT_FLOAT_EQ(bar.fillRed->fillAmount, 0.8f);

    bar.LateStep(kFrame);  // the catch-up starts from where red stood
    EXPECT_FLOAT_EQ(bar.fillRed->fillAmount, 0.8f);
    // Five frames are 0.25 s of the 0.5 s slide, so red stands midway between 0.8 and 0.5, at
    // 0.65.
    Frames(bar, 5);  // a quarter second in: halfway
    EXPECT_NEAR(bar.fillRed->fillAmount, 0.65f, 1e-5f);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.5f);
    Frames(bar, 5);
    EXPECT_FLOAT_EQ(bar.fillRed->fillAmount, 0.5f);
    EXPECT_FALSE(bar.IsSliding());
}

TEST(HealthbarCanvas, GainShowsBlueAtOnceWhileMainGrowsIntoIt) {
    HealthbarCanvas bar;
    Settle(bar, 0.2f);
    // The gain waits for the next LateStep, which shows blue at 0.6 and leaves the main fill at
    // 0.2. Five frames later the main fill is halfway, at 0.4.
    bar.SetFillOnly(0.6f, false, false);
    bar.LateStep(kFrame);
    EXPECT_FLOAT_EQ(bar.fillBlue->fillAmount, 0.6f);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.2f);
    Frames(bar, 5);
    EXPECT_NEAR(bar.Fill(), 0.4f, 1e-5f);
    Frames(bar, 5);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.6f);
    EXPECT_FALSE(bar.IsSliding());
    // Red stays where it was; only losses move it.
    EXPECT_FLOAT_EQ(bar.fillRed->fillAmount, 0.2f);
}

TEST(HealthbarCanvas, ResetRegrowsTheGainFromEmpty) {
    HealthbarCanvas bar;
    Settle(bar, 0.3f);
    // With the reset flag the main fill starts again from 0 instead of from the 0.3 it stood at,
    // so the whole value grows into place.
    bar.SetFillOnly(0.5f, false, true);
    bar.LateStep(kFrame);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.0f);
    EXPECT_FLOAT_EQ(bar.fillBlue->fillAmount, 0.5f);
    Frames(bar, 10);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.5f);
}

TEST(HealthbarCanvas, ForcedSetLeavesNothingPending) {
    HealthbarCanvas bar;
    Settle(bar, 0.2f);
    bar.SetFillOnly(0.9f, false, false);
    bar.LateStep(kFrame);  // a gain slide is running
    // Forcing a value while a slide runs has to end that slide as well as set the fills.
    bar.SetFillOnly(0.4f, true, false);
    EXPECT_TRUE(bar.redIsCaughtUp);
    EXPECT_TRUE(bar.blueIsCaughtUp);
    EXPECT_FALSE(bar.IsSliding());
    // Twelve frames are 0.6 s, longer than a slide, so one that was still running would have
    // pulled the main fill away from 0.4.
    Frames(bar, 12);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.4f);
    EXPECT_FLOAT_EQ(bar.fillRed->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(bar.fillBlue->fillAmount, 0.4f);
}

TEST(HealthbarCanvas, LossDuringAGainSlideKeepsTheNewValue) {
    HealthbarCanvas bar;
    Settle(bar, 0.2f);
    bar.SetFillOnly(0.8f, false, false);
    // The first frame starts the gain slide and two more move it, so the loss arrives with the
    // main fill still on its way to 0.8.
    Frames(bar, 3);
    bar.SetFillOnly(0.1f, false, false);
    // Long enough for both slides to end: a gain slide left running would bring the main fill back
    // up to 0.8.
    Frames(bar, 12);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.1f);
    EXPECT_FLOAT_EQ(bar.fillRed->fillAmount, 0.1f);
}

TEST(HealthbarCanvas, EqualValueMarksNothing) {
    HealthbarCanvas bar;
    Settle(bar, 0.5f);
    bar.SetFillOnly(0.5f, false, false);
    EXPECT_TRUE(bar.redIsCaughtUp);
    EXPECT_TRUE(bar.blueIsCaughtUp);
}

// The red and blue fills are optional. Without them nothing is left to slide, so both a loss and a
// gain go straight to the main fill.
TEST(HealthbarCanvas, BarsWithoutRedOrBlueOnlyMoveTheMainFill) {
    HealthbarCanvas bar;
    bar.fillRed.reset();
    bar.fillBlue.reset();
    bar.SetFillOnly(0.3f, false, false);
    bar.LateStep(kFrame);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.3f);
    EXPECT_FALSE(bar.IsSliding());
    bar.SetFillOnly(0.7f, false, false);
    bar.LateStep(kFrame);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.7f);
}

TEST(HealthbarCanvas, AutoHideKeepsAChangeVisibleThenFades) {
    HealthbarCanvas bar;
    bar.autoHide = true;
    bar.autoHideTime = 1.0f;
    bar.healthBar = HealthbarCanvas::CanvasGroup{};
    bar.SetFillOnly(0.5f, false, false);
    // Fully visible for autoHideTime - 0.25 s, then fading out over 0.25 s.
    Frames(bar, 15);  // 0.75 s
    EXPECT_FLOAT_EQ(bar.healthBar->alpha, 1.0f);
    // The first frame after the change adds no time: 18 frames count as 0.85 s, and (1 - 0.85) /
    // 0.25 gives an alpha of 0.6.
    Frames(bar, 3);  // 0.9 s
    EXPECT_NEAR(bar.healthBar->alpha, 0.6f, 1e-4f);
    Frames(bar, 3);  // 1.05 s
    EXPECT_FLOAT_EQ(bar.healthBar->alpha, 0.0f);
    // A reset set does not wake the bar.
    bar.SetFillOnly(0.2f, false, true);
    Frames(bar, 1);
    EXPECT_FLOAT_EQ(bar.healthBar->alpha, 0.0f);
}

TEST(HealthbarCanvas, FollowsItsModelAtItsHeight) {
    TestWorld world;
    engine::Node* model = world.scene.CreateNode("Model");
    model->SetPosition({2, 0, 3});
    auto* bar = world.scene.CreateNode("Bar")->AddComponent<HealthbarCanvas>();
    bar->model = model;
    // Added to the model's height alone; x and z are taken over as they are.
    bar->yOffsetFromModel = 1.5f;
    bar->LateStep(kFrame);
    EXPECT_EQ(bar->node()->Position(), (engine::Vec3{2, 1.5f, 3}));
    model->SetPosition({-1, 0, 0});
    bar->LateStep(kFrame);
    EXPECT_EQ(bar->node()->Position(), (engine::Vec3{-1, 1.5f, 0}));
}

TEST(HealthbarCanvas, RendererDrawsBlueAndRedBehindTheMainFill) {
    TestWorld world;
    engine::Node* node = world.scene.CreateNode("Bar");
    auto* renderer = node->AddComponent<engine::BarRenderer>();
    auto* bar = node->AddComponent<HealthbarCanvas>();
    bar->renderer = renderer;
    // The forced 0.8 puts the three fills level. The loss to 0.5 then moves the main fill alone,
    // so the next frame shows red and blue still at 0.8.
    bar->SetFillOnly(0.8f, true, false);
    bar->SetFillOnly(0.5f, false, false);
    bar->LateStep(kFrame);
    ASSERT_EQ(renderer->fills.size(), 3u);
    EXPECT_FLOAT_EQ(renderer->fills[0].amount, 0.8f);  // blue, untouched by a loss
    EXPECT_EQ(renderer->fills[0].color, bar->fillBlue->color);
    EXPECT_FLOAT_EQ(renderer->fills[1].amount, 0.8f);  // red, about to slide
    EXPECT_EQ(renderer->fills[1].color, bar->fillRed->color);
    EXPECT_FLOAT_EQ(renderer->fills[2].amount, 0.5f);  // main, on top
    EXPECT_EQ(renderer->fills[2].color, bar->fill.color);

    // A missing fill is left out of the drawn list rather than drawn empty, so red moves up to
    // index 0.
    bar->fillBlue.reset();
    bar->autoHide = true;
    bar->healthBar = HealthbarCanvas::CanvasGroup{};
    // 0.6 s is enough for red to finish its slide down to 0.5.
    Frames(*bar, 12);
    ASSERT_EQ(renderer->fills.size(), 2u);
    EXPECT_FLOAT_EQ(renderer->fills[0].amount, 0.5f);
    // No change for long: faded out.
    EXPECT_FLOAT_EQ(renderer->alpha, 0.0f);
}

namespace {

// Puts the game's templates into the test world. The base SetUp comes first because it sets the
// data folder and forgets content loaded earlier.
class TemplateBarsTest : public combattest::ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        game::RegisterGameTemplates(world.scene.Templates());
    }
    TestWorld world;
};

}  // namespace

// Every tile template shows its trigger progress and every king its lives: the bar is drawn, by the
// node a look pops, and a change of fill reaches what is drawn.
TEST_F(TemplateBarsTest, EveryTileAndKingUnitTemplateDrawsItsBar) {
    int tiles = 0, kingUnits = 0;
    for (const game::TemplateName& t : game::GameTemplates()) {
        // The tile type is optional, so it is tested before it is read. Templates without one, and
        // the empty tile, are skipped unless they are king units.
        const bool tile = t.tileType && *t.tileType != game::TileType::Empty;
        const bool kingUnit = t.name.starts_with("Units/King");
        if (!tile && !kingUnit) continue;
        SCOPED_TRACE(std::string(t.name));
        engine::Node* made = world.scene.Instantiate(t.name);
        ASSERT_NE(made, nullptr);
        HealthbarCanvas* bar = nullptr;
        if (tile) {
            ++tiles;
            auto* boardTile = made->GetComponent<game::BoardTile>();
            ASSERT_NE(boardTile, nullptr);
            bar = boardTile->triggerBar.Get();
        } else {
            ++kingUnits;
            auto* king = made->GetComponent<game::KingUnitController>();
            ASSERT_NE(king, nullptr);
            bar = king->triggerBar.Get();
        }
        ASSERT_NE(bar, nullptr);
        // A king tile shows lives just as a king unit does; the other tiles show trigger progress.
        const bool life = kingUnit || *t.tileType == game::TileType::King;
        EXPECT_EQ(bar->node()->Name(), life ? "LifeBar" : "TriggerBar");
        engine::BarRenderer* drawn = bar->renderer.Get();
        ASSERT_NE(drawn, nullptr);
        ASSERT_GT(bar->node()->ChildCount(), 0);
        EXPECT_EQ(drawn->node(), bar->node()->Child(0)) << "the node a look pops";
        world.StepFrames(1);
        EXPECT_TRUE(drawn->IsActiveAndEnabled());
        ASSERT_FALSE(drawn->fills.empty());
        // The main fill is drawn last, so back() finds it whether or not the bar has red and blue.
        EXPECT_FLOAT_EQ(drawn->fills.back().amount, life ? 1.0f : 0.0f) << "life starts full, progress empty";
        EXPECT_EQ(bar->fillBlue.has_value(), !life) << "a life bar only falls";
        // A gain grows into place, a loss shows at once: after the slide both are drawn.
        bar->SetFillOnly(0.5f, false, false);
        // For a progress bar this is a gain from 0 and for a life bar a loss from 1. The extra
        // tenth of a second covers the frame that starts the slide.
        world.StepSeconds(HealthbarCanvas::kSlideTime + 0.1f);
        EXPECT_FLOAT_EQ(drawn->fills.back().amount, 0.5f);
        // Destroyed at once, so the next template is tested without this one in the scene.
        world.scene.DestroyNow(made);
    }
    // The counts keep the loop from passing because its filter matched nothing.
    EXPECT_EQ(kingUnits, 4);
    EXPECT_GE(tiles, 16);
}
