#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/screens/ingame/BattleProgressBar.h"
#include "game/screens/ingame/VignetteFX.h"
#include "support/TestWorld.h"

namespace {

// Each side against the most it had since the reset; a side never seen counts as whole.
TEST(BattleProgressBar, TheShareWeighsEachSideAgainstItsOwnLargestArmy) {
    TestWorld world;
    auto* bar = world.scene.CreateNode("Bar")->AddComponent<game::BattleProgressBar>();
    struct Step {
        int player, enemy;
        float share;
    } steps[] = {{0, 0, 0.5f}, {10, 0, 0.5f}, {5, 0, 1.0f / 3}, {5, 4, 1.0f / 3}, {5, 2, 0.5f}, {0, 0, 0.5f}};
    for (const Step& s : steps)
        EXPECT_NEAR(bar->Target(s.player, s.enemy), s.share, 1e-5f) << s.player << " v " << s.enemy;
    EXPECT_EQ(bar->maxPlayerUnits, 10);
    EXPECT_EQ(bar->maxEnemyUnits, 4);
    bar->OnGameResumed();
    EXPECT_EQ(bar->maxPlayerUnits, 0);
}

// Fills move toward the share at smoothingSpeed per second and stop there.
TEST(BattleProgressBar, FillsMoveWhilePlayingWithoutOvershooting) {
    TestWorld world;
    game::GameManager::gameState = game::GameManager::GameState::Playing;
    engine::Node* n = world.scene.CreateNode("Bar");
    n->AddComponent<engine::RectTransform>()->sizeDelta = {300, 30};
    auto* fill = world.scene.CreateNode("Fill", n)->AddComponent<engine::Image>();
    auto* bar = n->AddComponent<game::BattleProgressBar>();
    bar->playerFill = fill;
    bar->maxEnemyUnits = 0;
    // No targets: a = b = 1, the share stays at 0.5; push the fill off and watch it come back.
    fill->fillAmount = 0.9f;
    world.StepSeconds(0.1f);
    EXPECT_NEAR(fill->fillAmount, 0.9f - 2 * 0.1f, 0.02f);
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    game::GameManager::gameState = game::GameManager::GameState::Menu;
}

TEST(VignetteFX, OverlappingPlaysShowTheStrongestAndDisableClearsThem) {
    TestWorld world;
    engine::Node* root = world.scene.CreateNode("Canvas");
    root->AddComponent<engine::RectTransform>();
    game::VignetteFX* fx = game::VignetteFX::Build(world.scene, root);
    fx->alphaCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);  // strongest at the start
    fx->PlayVignette(1);
    world.StepSeconds(0.5f);
    fx->PlayVignette(4);
    world.StepFrames(1);
    EXPECT_GT(fx->Alpha(), 0.35f) << "the new one, near its start";
    EXPECT_EQ(fx->anims.size(), 2u);
    world.StepSeconds(0.6f);
    EXPECT_EQ(fx->anims.size(), 1u) << "the short one ended";
    fx->Disable();
    EXPECT_TRUE(fx->anims.empty());
    EXPECT_EQ(fx->Alpha(), 0);
    world.StepSeconds(1);
    EXPECT_EQ(fx->Alpha(), 0) << "no routine left to raise it";
}

}  // namespace
