#pragma once
// Clips made from the recipes in the content folder, once per process: "Sounds/<name>" holds
// sound effects (SoundRecipe), "Sounds/Music/<name>" music loops (MusicRecipe). A clip's samples
// are rendered the first time they are mixed.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class SynthClips {
public:
    static constexpr std::string_view kSoundFolder = "Sounds/";
    static constexpr std::string_view kMusicFolder = "Sounds/Music/";

    // Null when the recipe is missing or malformed (a malformed one is reported by Resources).
    static std::shared_ptr<AudioClip> Sound(std::string_view name);
    static std::shared_ptr<AudioClip> Music(std::string_view name);
};

}  // namespace engine
