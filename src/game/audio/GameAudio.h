#pragma once
// The game's side of the sound manager: its template, and the two stored settings that mute
// effects and music (read on every request, so a toggle takes effect at once). Call before the
// first SoundManager::Instance(), after the platform has installed its audio device (clips are
// rendered at start when a device will play them).
#include "engine/scene/TemplateLibrary.h"

namespace game {

void InstallAudio(engine::TemplateLibrary& templates);

}  // namespace game
