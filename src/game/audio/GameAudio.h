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
// end that plays the game (window, screenshot, sim) holds a FeedbackServices while it runs.
#include "engine/scene/TemplateLibrary.h"

namespace game {

void RegisterAudioAndFeedback(engine::TemplateLibrary& templates);
void UseFeedbackServices();
void ClearFeedbackServices();

// The real feedback services for as long as it lives.
struct FeedbackServices {
    FeedbackServices() { UseFeedbackServices(); }
    ~FeedbackServices() { ClearFeedbackServices(); }
    FeedbackServices(const FeedbackServices&) = delete;
    FeedbackServices& operator=(const FeedbackServices&) = delete;
};

}  // namespace game
