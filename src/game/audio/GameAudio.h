#pragma once
// The game's side of the sound and feedback services.
//
// RegisterAudioAndFeedback registers the templates of the sound, feedback and effect managers
// and binds the two stored settings that mute effects and music (read on every request, so a
// toggle takes effect at once). The platform installs its audio device first: clips are rendered
// when the sound manager starts if a device will play them.
//
// UseFeedbackServices points the framework's service slots (sounds, flashes and pops, floating
// texts) at the real managers, which each call makes or finds on demand. Until then, and again
// after ClearFeedbackServices, the calls are only recorded, which is what tests read. Every front
// end that plays the game (window, screenshot, sim) holds a FeedbackServices while it runs, with
// its haptics backend, or none where nothing vibrates.
#include "engine/scene/TemplateLibrary.h"
#include "framework/audio/NullHaptics.h"

namespace game {

void RegisterAudioAndFeedback(engine::TemplateLibrary& templates);
void UseFeedbackServices();
void ClearFeedbackServices();

// Vibrates through the front end's haptics while the player has vibration switched on.
class SettingsHaptics : public framework::Haptics {
public:
    explicit SettingsHaptics(framework::Haptics& device) : device_(device) {}
    void Play(framework::HapticPreset preset) override;

private:
    framework::Haptics& device_;
};

// The real feedback services, vibration included, for as long as it lives.
class FeedbackServices {
public:
    // The front end's haptics; none: the null haptics of a machine that cannot vibrate.
    explicit FeedbackServices(framework::Haptics* haptics = nullptr)
        : haptics_(haptics ? *haptics : nullHaptics_) {
        UseFeedbackServices();
        framework::Haptics::SetCurrent(&haptics_);
    }
    ~FeedbackServices() {
        framework::Haptics::SetCurrent(nullptr);
        ClearFeedbackServices();
    }
    FeedbackServices(const FeedbackServices&) = delete;
    FeedbackServices& operator=(const FeedbackServices&) = delete;

private:
    framework::NullHaptics nullHaptics_;
    SettingsHaptics haptics_;
};

}  // namespace game
