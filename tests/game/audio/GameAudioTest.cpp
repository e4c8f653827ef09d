/*
 * Runs the real sound and feedback managers on a test scene, with settings kept in a memory store.
 * Setup registers their templates, then puts the real services in place of the recorders; the
 * tests call through the service front and look at the managers' state or at what the recorders
 * did not get. Teardown goes the other way, services first, then the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/Resources.h"
#include "framework/audio/SoundManager.h"
#include "framework/feedback/FeedbackManager.h"
#include "framework/services/Recordings.h"
#include "game/audio/GameAudio.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveFixture.h"
#include "support/TestWorld.h"

using framework::SoundManager;

namespace {

class GameAudioTest : public MemorySaveTest {
protected:
    void SetUp() override {
        MemorySaveTest::SetUp();
        framework::ClearRecordings();
        previous_ = engine::Resources::DataFolder();
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::RegisterAudioAndFeedback(world_->scene.Templates());
        game::UseFeedbackServices();
    }
    void TearDown() override {
        game::ClearFeedbackServices();
        // The scene is dropped while the setting hooks and the base's store are still there, since
        // its managers may read them.
        world_.reset();
        SoundManager::soundEnabled = nullptr;
        SoundManager::musicEnabled = nullptr;
        engine::Resources::SetDataFolder(previous_);
        MemorySaveTest::TearDown();
    }
    int Busy() const {
        int n = 0;
        // A source counts as busy while its node is active.
        for (const auto& s : SoundManager::Instance()->audioSources) n += s->node()->ActiveSelf() ? 1 : 0;
        return n;
    }

    std::unique_ptr<TestWorld> world_ = std::make_unique<TestWorld>();
    std::filesystem::path previous_;
};

}  // namespace

TEST_F(GameAudioTest, StoredSettingsMuteEffectsAndMusicAtOnce) {
    using namespace game::PlayerData::Settings;
    SoundManager* manager = SoundManager::Instance();
    ASSERT_TRUE(manager);
    framework::Sounds::Current().PlaySound("Pop_1");
    EXPECT_EQ(Busy(), 1);

    SoundEnabled.value(false);
    framework::Sounds::Current().PlaySound("Pop_1");
    // Still one: the first sound holds its source and the muted request takes no other.
    EXPECT_EQ(Busy(), 1);
    EXPECT_EQ(framework::Sounds::Current().PlayLooping("AmbienceOcean"), nullptr);

    MusicEnabled.value(false);
    framework::Sounds::Current().PlayMusic("MainMenuMusic");
    EXPECT_FALSE(manager->musicSource->isPlaying());
    MusicEnabled.value(true);
    framework::Sounds::Current().PlayMusic("MainMenuMusic");
    EXPECT_TRUE(manager->musicSource->isPlaying());
    // The fallback of -1 tells a stored false, read as 0, from an entry that was not written.
    EXPECT_EQ(store->GetInt("PlayerData:soundEnabled", -1), 0);
}

TEST_F(GameAudioTest, FlashesPopsAndTextsReachTheirManagers) {
    engine::Node* tile = world_->scene.CreateNode("Tile");
    framework::Feedback::Current().Scale({.target = tile, .duration = 0.2f});
    EXPECT_TRUE(framework::FeedbackManager::Instace()) << "made from its template on first use";
    EXPECT_TRUE(tile->GetComponent<framework::ScaleEffect>());
    // An empty recording shows the request went to the real manager.
    EXPECT_TRUE(framework::Feedback::Recording().Scales().empty());
    // No floating texts in this scene: the request is dropped, not recorded.
    framework::FloatingTextService::Current().ShowText({.text = "Miss!"});
    EXPECT_TRUE(framework::FloatingTextService::Recording().Shown().empty());
}
