#pragma once
// Sound effects by name from a pool of reusable sources, one looping music track, and looping
// effects whose handle the caller keeps. Names are looked up in the two tables ignoring letter
// case. Effects and music each have a setting that mutes them (soundEnabled, musicEnabled).
//
// The game reaches it through framework::Sounds::Current() once the front end installs Service();
// each call resolves the service (SoundManager::Instance()), made on first use from the template
// "Singletons/SoundManager", which "Singletons/SoundManager.json" fills with clips synthesised
// from the recipes in "Sounds/".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TemplateLibrary.h"
#include "framework/audio/AudioData.h"
#include "framework/audio/AudioSourceCtrl.h"
#include "framework/services/Sounds.h"
#include "framework/singletons/SingletonLoad.h"

namespace framework {

class SoundManager : public SingletonLoad<SoundManager> {
public:
    using AudioData = framework::AudioData;

    static constexpr int kPoolSize = 25;
    // Minimum gap between two hit sounds and between two attack sounds, in game seconds.
    static constexpr float soundCooldown = 0.1f;

    std::vector<AudioData> musicData;
    std::vector<AudioData> clipData;
    std::vector<engine::Handle<AudioSourceCtrl>> audioSources;
    engine::Handle<engine::AudioSource> musicSource;
    float hitSoundCoolDown = 0;
    float attackSoundCoolDown = 0;
    // Candidates for a unit's hit sound.
    std::vector<std::string> hitSounds;

    // The two settings; an empty function allows. The game binds them to its stored settings.
    static inline std::function<bool()> soundEnabled;
    static inline std::function<bool()> musicEnabled;

    static void PlaySound(std::string_view clipName, engine::Vec3 pos = {}, float volume = 1,
                          float pitch = 0);
    static AudioSourceCtrl* PlayLooping(std::string_view clipName, float volume = 1, float pitch = 0);
    static void PlayMusic(std::string_view clipName);
    static void StopMusic();
    static void PauseMusic();
    static void ResumeMusic();
    static void PlayAttackSFX(std::string_view sfxName);
    static void PlayUnitHitSound();

    // Runs when the accessor resolves the service: the first time it marks the service to
    // survive scene loads, fills the pool and adds the music source.
    void Init() override { Initialize(); }
    void Initialize();
    AudioSourceCtrl* AddSrc();
    // The first free member of the pool, or a new one when all are busy.
    AudioSourceCtrl* GetSrc();
    // The first record whose name equals `name` ignoring case; a warning and an empty record
    // (no clip) when there is none.
    AudioData GetClipData(std::string_view name) const;
    AudioData GetMusicData(std::string_view name) const;

    // The service registers itself in Init, not on creation.
    void Awake() override {}
    void Update() override;

    static void RegisterTemplate(engine::TemplateLibrary& templates);
    // What framework::Sounds forwards to: the static calls above.
    static Sounds& Service();

private:
    static bool Allowed(const std::function<bool()>& setting) { return !setting || setting(); }
    bool PlayRateLimited(float& coolDown, std::string_view clipName);

    bool initialized_ = false;
    // Picks hit sounds. Not the gameplay generator: whether a sound plays must not change a battle.
    uint32_t pick_ = 0x9E3779B9u;
};

}  // namespace framework
