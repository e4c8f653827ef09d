/*
 * Plays sounds and music through the static calls of SoundManager, first against a small table
 * built in the fixture, then against the data folder. The calls land on the one instance of the
 * scene; a sound takes a member from its pool, music runs on a separate source. Tests read the
 * outcome from the pool, the music source and the world's log, and reach clip ends and cool-downs
 * by stepping the world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "framework/audio/MusicNames.h"
#include "framework/audio/SoundManager.h"
#include "framework/audio/SoundNames.h"
#include "framework/services/Recordings.h"
#include "support/TestWorld.h"

using namespace framework;

namespace {

// Fills the clip with a constant 0.1, with seconds times 48000 values: 0.2 s gives 9600. The
// product is cut to a whole number.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<engine::AudioClip>(
        name, 48000, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.1f));
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRecordings();
        auto* made = world.scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
        made->clipData = {{"Pop_1", Clip("pop", 0.2f), 0.5f, 0, {0.8f, 1.2f}},
                          {"Attac_Archer", Clip("arrow", 0.2f)},
                          {"Punch_3", Clip("punch", 0.2f)},
                          {"AmbienceOcean", Clip("ocean", 1.0f)}};
        made->musicData = {{"MainMenuMusic", Clip("menu", 4.0f), 0.6f},
                           {"CombatMusic_02", Clip("battle", 4.0f)}};
        made->hitSounds = {"Punch_3"};
        // The static calls go to whatever Instance() answers. Were that another manager, they
        // would play from tables the tests do not fill.
        manager = SoundManager::Instance();
        ASSERT_EQ(manager, made);
    }
    // The hooks are static and outlive the world, so a lambda left here would mute later tests.
    // Null is the state in which sound and music play.
    void TearDown() override {
        SoundManager::soundEnabled = nullptr;
        SoundManager::musicEnabled = nullptr;
    }

    // A member is in use while its node is active. The whole && expression is the condition of the
    // ?:, so an empty entry adds 0.
    int Busy() const {
        int n = 0;
        for (const auto& s : manager->audioSources) n += s && s->node()->ActiveSelf() ? 1 : 0;
        return n;
    }
    engine::AudioSource& music() const { return *manager->musicSource; }

    TestWorld world;
    SoundManager* manager = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, PoolOfTwentyFiveGrowsWhenAllAreBusy) {
    EXPECT_EQ(manager->audioSources.size(), 25u);
    EXPECT_EQ(Busy(), 0);
    // The calls fall in one frame, so no member comes back in between: 25 calls use up the pool
    // and the 26th makes it grow by one.
    for (int i = 0; i < 26; ++i) SoundManager::PlaySound("Pop_1");
    EXPECT_EQ(manager->audioSources.size(), 26u);
    EXPECT_EQ(Busy(), 26);
    // Each member goes back to the pool the frame after its sound ends (0.25 s at pitch 0.8);
    // the pool stays grown.
    world.StepSeconds(0.3f);
    EXPECT_EQ(Busy(), 0);
    SoundManager::PlaySound("Pop_1");
    EXPECT_EQ(manager->audioSources.size(), 26u);
    EXPECT_EQ(Busy(), 1);
}

TEST_F(SoundManagerTest, PlayedMemberCarriesTheRecordsSettings) {
    // Asked for in lower case, yet the node takes the table's spelling. Both last arguments are
    // 0.5: the volume becomes 0.5 * 0.5 = 0.25 and the pitch 0.8 + 0.5 * (1.2 - 0.8) = 1.
    SoundManager::PlaySound("pop_1", {1, 2, 3}, 0.5f, 0.5f);
    AudioSourceCtrl* played = nullptr;
    // The world is new, so the one active member is the one just played.
    for (const auto& s : manager->audioSources)
        if (s->node()->ActiveSelf()) played = s.Get();
    ASSERT_TRUE(played);
    EXPECT_EQ(played->node()->Name(), "Pop_1");
    EXPECT_EQ(played->node()->Position(), (engine::Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(played->source()->volume, 0.25f) << "record volume times the asked volume";
    EXPECT_FLOAT_EQ(played->source()->pitch, 1.0f) << "halfway between the limits 0.8 and 1.2";
    EXPECT_FALSE(played->source()->loop);
    // The factor applies to the record's volume, not to the current one: 1 gives 0.5, where
    // scaling the current value would leave 0.25.
    played->SetVolume(1);
    EXPECT_FLOAT_EQ(played->source()->volume, 0.5f);
    struct Case {
        float normalized, pitch;
    };
    // The position between the pitch limits is clamped to 0..1: -3 gives the lower limit, and 7
    // the upper one rather than 0.8 + 7 * 0.4 = 3.6.
    for (const Case c : {Case{0, 0.8f}, Case{1, 1.2f}, Case{-3, 0.8f}, Case{7, 1.2f}}) {
        played->SetPitch(c.normalized);
        EXPECT_FLOAT_EQ(played->source()->pitch, c.pitch) << c.normalized;
    }
}

TEST_F(SoundManagerTest, NamesAreFoundIgnoringCaseAndMissingOnesWarn) {
    struct Case {
        const char* name;
        bool plays;
    };
    for (const Case c : {Case{"Pop_1", true}, Case{"POP_1", true}, Case{"attac_archer", true},
                         Case{"Pop_2", false}, Case{"", false}}) {
        world.log.Clear();
        // No time passes in this loop, so sounds of earlier cases are still playing and the change
        // in the count is what matters.
        const int before = Busy();
        SoundManager::PlaySound(c.name);
        EXPECT_EQ(Busy() - before, c.plays ? 1 : 0) << c.name;
        EXPECT_EQ(world.log.Count(std::string("No clipData with name ") + c.name, engine::LogLevel::Warning),
                  c.plays ? 0 : 1)
            << c.name;
    }
    // A failed lookup returns a neutral record instead of failing, so callers tell it by the empty
    // clip.
    const AudioData missing = manager->GetMusicData("Nope");
    EXPECT_FALSE(missing.clip);
    EXPECT_FLOAT_EQ(missing.volume, 1);
    EXPECT_EQ(missing.pitchLimits, (engine::Vec2{1, 1}));
    EXPECT_TRUE(world.log.Contains("No musicData with name Nope"));
}

TEST_F(SoundManagerTest, DisabledSoundUsesNoMember) {
    SoundManager::soundEnabled = [] { return false; };
    // The result is null while sound is off, so a caller that keeps the loop has to test it before
    // use.
    EXPECT_EQ(SoundManager::PlayLooping("AmbienceOcean"), nullptr);
    SoundManager::PlaySound("Pop_1");
    SoundManager::PlayAttackSFX("Attac_Archer");
    EXPECT_EQ(Busy(), 0);
}

TEST_F(SoundManagerTest, LoopPlaysUntilItsHandleStopsIt) {
    AudioSourceCtrl* loop = SoundManager::PlayLooping("AmbienceOcean", 1, 0);
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->source()->loop);
    // The clip lasts 1 s, so its end is passed twice.
    world.StepSeconds(2.5f);
    EXPECT_TRUE(loop->node()->ActiveSelf()) << "a loop outlasts its clip";
    loop->StopSound();
    EXPECT_EQ(Busy(), 0);
}

TEST_F(SoundManagerTest, RateLimitedSoundsWithinTheCooldownAreDropped) {
    SoundManager::PlayAttackSFX("Attac_Archer");
    world.StepSeconds(0.05f);
    SoundManager::PlayAttackSFX("Attac_Archer");
    EXPECT_EQ(Busy(), 1) << "the second request, 0.05 s later, is dropped";
    world.StepSeconds(0.06f);
    // About 0.11 s after the first request the cool-down is over. The first 0.2 s clip is still
    // playing, hence two busy members.
    SoundManager::PlayAttackSFX("Attac_Archer");
    EXPECT_EQ(Busy(), 2);

    // Hit sounds have a cool-down of their own.
    SoundManager::PlayUnitHitSound();
    // Same frame as the call above, so it is dropped. That first hit played although an attack
    // sound had just started.
    SoundManager::PlayUnitHitSound();
    EXPECT_EQ(Busy(), 3);
    // Game time: while the game is paused the cool-down does not run out (the sounds do).
    engine::Time::SetTimeScale(0);
    world.StepSeconds(0.5f);
    // Half a second outlasts the 0.2 s clips. With the pool idle again, a count of 0 below can
    // only mean that the request was dropped.
    ASSERT_EQ(Busy(), 0);
    SoundManager::PlayUnitHitSound();
    EXPECT_EQ(Busy(), 0);
    engine::Time::SetTimeScale(1);
    world.StepSeconds(0.12f);
    SoundManager::PlayUnitHitSound();
    EXPECT_EQ(Busy(), 1);
}

TEST_F(SoundManagerTest, MusicKeepsTheLoadedTrackRunning) {
    SoundManager::PlayMusic("MainMenuMusic");
    ASSERT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop);
    EXPECT_FLOAT_EQ(music().volume, 0.6f);
    world.StepSeconds(1);
    world.log.Clear();
    // Track names ignore case too, and asking for the loaded track leaves it alone without a log
    // entry.
    SoundManager::PlayMusic("mainmenumusic");
    EXPECT_NEAR(music().time(), 1.0f, 0.05f) << "not restarted";
    EXPECT_TRUE(world.log.Entries().empty());

    SoundManager::PauseMusic();
    // This second passes while paused and must not count: after the resume the position is still
    // near 1 s, not 2 s.
    world.StepSeconds(1);
    SoundManager::PlayMusic("MainMenuMusic");
    EXPECT_FALSE(music().isPlaying()) << "a paused track stays paused";
    SoundManager::ResumeMusic();
    EXPECT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().time(), 1.0f, 0.05f) << "resumed where it was paused";

    // Another name swaps the clip, starts at 0 and takes the new record's volume, which is the
    // default 1 here.
    SoundManager::PlayMusic("CombatMusic_02");
    EXPECT_EQ(music().clip->name(), "battle");
    EXPECT_NEAR(music().time(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(music().volume, 1.0f);

    SoundManager::StopMusic();
    SoundManager::PlayMusic("CombatMusic_02");
    EXPECT_TRUE(music().isPlaying()) << "a stopped track starts again";
}

TEST_F(SoundManagerTest, DisabledMusicNeitherStartsNorResumes) {
    SoundManager::musicEnabled = [] { return false; };
    SoundManager::PlayMusic("MainMenuMusic");
    EXPECT_FALSE(music().clip);
    SoundManager::musicEnabled = nullptr;
    // Played and stopped while allowed, so that the refused resume below meets a manager that
    // already has had a track.
    SoundManager::PlayMusic("MainMenuMusic");
    SoundManager::StopMusic();
    SoundManager::musicEnabled = [] { return false; };
    SoundManager::ResumeMusic();
    EXPECT_FALSE(music().isPlaying());

    world.log.Clear();
    SoundManager::musicEnabled = nullptr;
    SoundManager::PlayMusic("NoSuchTrack");
    // One request, two messages: the lookup reports the name, then the neutral record it returns
    // turns out to have no clip.
    EXPECT_TRUE(world.log.Contains("No musicData with name NoSuchTrack"));
    EXPECT_TRUE(world.log.Contains("No audioclip in musicData: "));
}

TEST_F(SoundManagerTest, GameCallsReachTheManagerThroughTheService) {
    Sounds::SetCurrent(&SoundManager::Service());
    Sounds::Current().PlaySound("Pop_1");
    Sounds::Current().PlayMusic("MainMenuMusic");
    Sounds::Current().PlayAttackSFX("Attac_Archer");
    // Put back before the checks, so that no later call goes through the service to a manager that
    // is gone.
    Sounds::SetCurrent(nullptr);
    // The pop and the arrow; music does not use a pool member.
    EXPECT_EQ(Busy(), 2);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(Sounds::Recording().Played().empty());
}

// The shipped table: every name the game plays resolves to a synthesised clip, and the table
// holds nothing the name lists do not know.
TEST(SoundManagerContent, EveryNameResolvesToASynthesisedClip) {
    const std::filesystem::path previous = engine::Resources::DataFolder();
    engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
    {
        // The inner block ends the world before the data folder is put back. No manager is placed
        // in it, so Instance() has to make one from the template.
        TestWorld world;
        SoundManager::RegisterTemplate(world.scene.Templates());
        SoundManager* manager = SoundManager::Instance();
        ASSERT_TRUE(manager);
        // Entry 0 is skipped here and subtracted from the counts below.
        for (size_t i = 1; i < SoundNames::allIds.size(); ++i) {
            const AudioData d = manager->GetClipData(SoundNames::allIds[i]);
            ASSERT_TRUE(d.clip) << SoundNames::allIds[i];
            EXPECT_GT(d.clip->length(), 0.04f) << SoundNames::allIds[i];
        }
        for (size_t i = 1; i < MusicNames::allIds.size(); ++i) {
            const AudioData d = manager->GetMusicData(MusicNames::allIds[i]);
            ASSERT_TRUE(d.clip) << MusicNames::allIds[i];
            EXPECT_GT(d.clip->length(), 8.0f) << MusicNames::allIds[i];
        }
        for (const std::string& hit : manager->hitSounds) EXPECT_TRUE(manager->GetClipData(hit).clip) << hit;
        // The listed names were found above, so with distinct names an equal count leaves no room
        // for an extra or doubled record.
        EXPECT_EQ(manager->clipData.size(), SoundNames::allIds.size() - 1);
        EXPECT_EQ(manager->musicData.size(), MusicNames::allIds.size() - 1);
        for (const engine::LogEntry& e : world.log.Entries())
            EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
    }
    engine::Resources::SetDataFolder(previous);
}
