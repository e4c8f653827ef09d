#include "game/audio/GameAudio.h"

#include "framework/audio/SoundManager.h"
#include "game/save/PlayerData.h"

namespace game {

void InstallAudio(engine::TemplateLibrary& templates) {
    framework::SoundManager::RegisterTemplate(templates);
    framework::SoundManager::soundEnabled = [] { return PlayerData::Settings::SoundEnabled.value(); };
    framework::SoundManager::musicEnabled = [] { return PlayerData::Settings::MusicEnabled.value(); };
}

}  // namespace game
