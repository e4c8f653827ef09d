#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/Resources.h"
#include "framework/audio/SoundManager.h"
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
        previous_ = engine::Resources::DataFolder();
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::InstallAudio(world_->scene.Templates());
    }
    void TearDown() override {
        world_.reset();
        SoundManager::soundEnabled = nullptr;
        SoundManager::musicEnabled = nullptr;
        engine::Resources::SetDataFolder(previous_);
        MemorySaveTest::TearDown();
    }
    int Busy() const {
        int n = 0;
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
    EXPECT_EQ(Busy(), 1);
    EXPECT_EQ(framework::Sounds::Current().PlayLooping("AmbienceOcean"), nullptr);

    MusicEnabled.value(false);
    framework::Sounds::Current().PlayMusic("MainMenuMusic");
    EXPECT_FALSE(manager->musicSource->isPlaying());
    MusicEnabled.value(true);
    framework::Sounds::Current().PlayMusic("MainMenuMusic");
    EXPECT_TRUE(manager->musicSource->isPlaying());
    EXPECT_EQ(store->GetInt("PlayerData:soundEnabled", -1), 0);
}
