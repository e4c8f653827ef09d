/*
 * Ties the sound, feedback and effect managers to the player's stored settings, fills or empties
 * the three service slots that game code calls through, and puts the vibration setting in front of
 * a haptics device.
 */
#include "game/audio/GameAudio.h"

#include "framework/audio/SoundManager.h"
#include "framework/effects/EffectManager.h"
#include "framework/effects/FloatingTexts.h"
#include "framework/feedback/FeedbackManager.h"
#include "game/save/PlayerData.h"

namespace game {

void RegisterAudioAndFeedback(engine::TemplateLibrary& templates) {
    framework::SoundManager::RegisterTemplate(templates);
    framework::FeedbackManager::RegisterTemplate(templates);
    framework::EffectManager::RegisterTemplate(templates);
    framework::SoundManager::soundEnabled = [] { return PlayerData::Settings::SoundEnabled.value(); };
    framework::SoundManager::musicEnabled = [] { return PlayerData::Settings::MusicEnabled.value(); };
    framework::FeedbackManager::reduceMotion = [] { return PlayerData::Settings::ReduceMotion.value(); };
}

// The setting is read on each call, so a change counts from the next vibration on. A preset that
// arrives while vibration is off is dropped, not kept for later.
void SettingsHaptics::Play(framework::HapticPreset preset) {
    if (PlayerData::Settings::HapticsEnabled.value()) device_.Play(preset);
}

void UseFeedbackServices() {
    framework::Sounds::SetCurrent(&framework::SoundManager::Service());
    framework::Feedback::SetCurrent(&framework::FeedbackManager::Service());
    framework::FloatingTextService::SetCurrent(&framework::FloatingTexts::Service());
}

void ClearFeedbackServices() {
    framework::Sounds::SetCurrent(nullptr);
    framework::Feedback::SetCurrent(nullptr);
    framework::FloatingTextService::SetCurrent(nullptr);
}

}  // namespace game
