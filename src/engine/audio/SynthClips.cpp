/*
 * Builds clips from recipes and shares one clip between callers that ask for the same name.
 * Loading fixes only the clip's length; the samples come from a generator that runs the recipe
 * through the synth later.
 */
#include "engine/audio/SynthClips.h"

#include <map>
#include <string>

#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Recipes stay loaded for the whole run, so the generator may keep a pointer to one.
template <class Recipe>
std::shared_ptr<AudioClip> Load(std::string_view folder, std::string_view name) {
    // A static in a template exists once per recipe type, so sounds and music have separate
    // caches.
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    const std::string path = std::string(folder) + std::string(name);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const Recipe* recipe = Resources::Load<Recipe>(path);
    // Failures are not cached, so a later call asks Resources again.
    if (!recipe) return nullptr;
    const float length = recipe->Length();
    const bool loop = recipe->Loops();
    // The sample count given here and Render both use SamplesFor with the same length and default
    // rate, so the announced and rendered sizes agree.
    auto clip = std::make_shared<AudioClip>(
        std::string(name), Synth::kSampleRate, Synth::SamplesFor(length),
        [recipe, length, loop] { return Synth::Render(recipe->Notes(), length, loop, recipe->master); });
    cache.emplace(path, clip);
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> SynthClips::Sound(std::string_view name) {
    return Load<SoundRecipe>(kSoundFolder, name);
}

std::shared_ptr<AudioClip> SynthClips::Music(std::string_view name) {
    return Load<MusicRecipe>(kMusicFolder, name);
}

}  // namespace engine
