// The king's figure shows what the king does: the states the king tile and its fight play take the
// figure's baked poses through their authored stances, on game time, fading from one to the next.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "game/board/KingBattle.h"
#include "game/board/KingPoses.h"
#include "game/board/KingTemplates.h"
#include "game/board/KingTile.h"
#include "game/combat/Targetables.h"
#include "support/TestWorld.h"

using game::KingBattle;
using game::KingPoses;
using game::KingTile;
using game::models::KingPose;

namespace {

class KingPosesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataFolder(SPINWARD_SOURCE_DIR "/data");
        game::RegisterKingTemplates(world.scene.Templates());
        KingBattle::Reset();
        // As the game binds it.
        KingBattle::playState = KingPoses::Play;
        king = world.scene.Instantiate("Tiles/KingWarden")->GetComponent<KingTile>();
        poses = king->anim->GetComponent<KingPoses>();
        animator = king->anim->GetComponent<engine::Animator>();
    }
    void TearDown() override {
        game::Targetables::Clear();
        KingBattle::Reset();
    }
    float Shown(KingPose pose) const { return poses->Shown()[static_cast<size_t>(pose)]; }

    TestWorld world;
    KingTile* king = nullptr;
    KingPoses* poses = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(KingPosesTest, TheKingsFigureBlendsItsPosesOnTheUnitShader) {
    ASSERT_NE(poses, nullptr);
    ASSERT_NE(animator, nullptr);
    const auto* figure = king->anim->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->mesh->PoseCount(), game::models::kKingPoseCount);
    ASSERT_NE(figure->sharedMaterial(), nullptr);
    EXPECT_EQ(figure->sharedMaterial()->shader, engine::ShaderKind::Unit);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(world.log.Contains("[error]"));
}

// What each state the game plays shows after a while: its own stance up, the others down.
TEST_F(KingPosesTest, EachStateTheKingPlaysShowsItsStanceOverItsAuthoredDuration) {
    const struct {
        const char* played;
        float seconds;
        const char* runningState;
        KingPose up;
    } cases[] = {
        {"Idle", 1.2f, "Idle", KingPose::Breathe},         // the chest rises at half a breath
        {"StartSpin", 1.0f, "Spinning", KingPose::Raise},  // the sceptre stays up while it spins
        {"Enrage", 1.0f, "Enrage", KingPose::Rage},
        {"Enrage", 2.0f, "Raging", KingPose::Rage},    // held through the rage spin
        {"Attack", 0.45f, "Attack", KingPose::Swing},  // the blow lands half a second into the cycle
        {"Die", 3.0f, "Die", KingPose::Fallen},        // and stays down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.played) + " after " + std::to_string(c.seconds) + " s");
        KingBattle::PlayState(king->anim.Get(), c.played);
        world.StepSeconds(c.seconds);
        EXPECT_EQ(animator->CurrentState(), c.runningState);
        for (int k = 0; k < game::models::kKingPoseCount; ++k) {
            const auto pose = static_cast<KingPose>(k);
            if (pose == c.up) {
                EXPECT_GT(Shown(pose), 0.5f) << game::models::KingPoseName(pose);
            } else if (pose == KingPose::Fallen) {
                EXPECT_LT(Shown(pose), 0.05f) << game::models::KingPoseName(pose);
            }
        }
        // The renderer draws what is shown.
        const auto* figure = king->anim->GetComponent<engine::MeshRenderer>();
        EXPECT_FLOAT_EQ(
            figure->PropertyBlock().GetFloat(engine::ShaderProperty::ClipWeight(static_cast<int>(c.up))),
            Shown(c.up));
    }
}

// The king tile's own steps reach the figure: the battle start, a siege, a rage, the fall.
TEST_F(KingPosesTest, TheKingTilesStepsPlayTheirStatesOnTheFigure) {
    world.StepFrames(1);
    KingBattle::onGameStarted.Raise();
    world.StepFrames(1);
    EXPECT_EQ(animator->CurrentState(), "StartSpin");
    king->SeigeKing();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    king->EnrageKing();
    EXPECT_EQ(animator->CurrentState(), "Enrage");
    engine::Node* figure = king->anim.Get();
    king->isEnraged = false;
    king->kingLives = 1;
    king->Hit(king->health + 1, false);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(animator->CurrentState(), "Die");
    // The tile is gone at once; its figure falls on.
    world.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(Shown(KingPose::Fallen), 1);
}

// A state played anew takes the stance over from where the figure is, on game time.
TEST_F(KingPosesTest, ANewStateFadesInFromTheStanceShownAndWaitsForAPausedGame) {
    KingBattle::PlayState(king->anim.Get(), "Enrage");
    world.StepSeconds(2);
    ASSERT_GT(Shown(KingPose::Rage), 0.95f);
    KingBattle::PlayState(king->anim.Get(), "Idle");
    world.StepFrames(1);
    EXPECT_GT(Shown(KingPose::Rage), 0.8f) << "no snap back to rest";
    world.StepSeconds(poses->values.blendSeconds + 0.05f);
    EXPECT_FLOAT_EQ(Shown(KingPose::Rage), 0);

    engine::Time::SetTimeScale(0);
    KingBattle::PlayState(king->anim.Get(), "Die");
    world.StepSeconds(2);
    EXPECT_FLOAT_EQ(Shown(KingPose::Fallen), 0) << "the game stands still";
    engine::Time::SetTimeScale(1);
    world.StepSeconds(2);
    EXPECT_FLOAT_EQ(Shown(KingPose::Fallen), 1);
}

TEST(KingPosesValues, AuthoringFaultsNameTheFileAndTheField) {
    const struct {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"({"default": "Idle", "states": [{"name": "Idle", "duration": 1, "poses": {"Dance": [[0, 1]]}}]})",
         "K.json: field 'states[0].poses.Dance' is no pose"},
        {R"({"default": "Idle", "states": [{"name": "Idle", "duration": 0}]})",
         "K.json: field 'states[0].duration' must be above 0"},
        {R"({"default": "Idle", "states": [{"name": "Idle", "duration": 1, "next": "Nap"}]})",
         "K.json: field 'states' state \"Idle\" goes on to no state"},
        {R"({"default": "Nap", "states": [{"name": "Idle", "duration": 1}]})",
         "K.json: field 'default' names no state"},
        {R"({"default": "Idle", "states": [{"name": "Idle", "duration": 1, "poses": {"Rage": 3}}]})",
         "K.json: field 'states[0].poses.Rage'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        game::KingPosesValues values;
        const engine::Json json = engine::Json::parse(c.json, nullptr, false);
        engine::AssetReader reader(json, "K.json");
        values.Read(reader);
        EXPECT_NE(reader.Error().find(c.fault), std::string::npos) << reader.Error();
    }
    game::KingPosesValues good;
    const engine::Json json = engine::Json::parse(R"({"default": "Idle", "states": [{"name": "Idle",
        "duration": 1, "poses": {"Breathe": [[0, 0], [1, 1]]}}]})",
                                                  nullptr, false);
    engine::AssetReader reader(json, "K.json");
    good.Read(reader);
    EXPECT_TRUE(reader.Ok()) << reader.Error();
    ASSERT_NE(good.Find("Idle"), nullptr);
    EXPECT_FLOAT_EQ(good.Find("Idle")->poses[static_cast<size_t>(KingPose::Breathe)].Evaluate(1), 1);
}

}  // namespace
