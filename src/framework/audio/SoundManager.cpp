/*
 * Plays sounds and music by name from two tables. RegisterTemplate builds the manager's node from
 * the authored tables, with Resolve turning recipe names into clips. Initialize sets up a pool of
 * sources for sounds and one looping source for music. The static play methods find the instance,
 * look the name up and hand the record to a free pool member or the music source; without an
 * instance they do nothing. Update runs down the cooldowns that limit attack and hit sounds.
 */
#include "framework/audio/SoundManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/resources/AssetReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace framework {

namespace {

AudioData Find(const std::vector<AudioData>& table, std::string_view name, std::string_view missing) {
    // Case is ignored and the first match wins, so a later entry with the same name is never
    // found.
    for (const AudioData& d : table)
        if (engine::SameIgnoringCase(d.clipName, name)) return d;
    engine::Log::Warning(std::string(missing) + std::string(name));
    return {};
}

// A table entry as "Singletons/SoundManager.json" writes it: "clip" names the recipe and may be
// left out when it is the entry's own name.
struct AuthoredAudio {
    std::string clipName;
    std::string clip;
    float volume = 1;
    float spatialBlend = 0;
    engine::Vec2 pitchLimits{1, 1};

    void Read(engine::AssetReader& r) {
        r.Field("clipName", clipName);
        r.Optional("clip", clip);
        r.Optional("volume", volume);
        r.Optional("spatialBlend", spatialBlend);
        r.Optional("pitchLimits", pitchLimits);
        if (!r.Ok()) return;
        // The bounds 0 and 1 themselves are allowed. The pitch test is negated so that a limit
        // that is not a number fails as well, and the else chain reports just the first problem.
        if (volume < 0 || volume > 1)
            r.Fail("volume", "must be between 0 and 1");
        else if (spatialBlend < 0 || spatialBlend > 1)
            r.Fail("spatialBlend", "must be between 0 and 1");
        else if (!(pitchLimits.x > 0) || !(pitchLimits.y > 0))
            r.Fail("pitchLimits", "must be above 0");
    }
};

struct AuthoredSounds {
    std::vector<AuthoredAudio> clipData;
    std::vector<AuthoredAudio> musicData;
    std::vector<std::string> hitSounds;

    void Read(engine::AssetReader& r) {
        r.Field("clipData", clipData);
        r.Field("musicData", musicData);
        r.Optional("hitSounds", hitSounds);
    }
};

std::vector<AudioData> Resolve(const std::vector<AuthoredAudio>& authored, bool music) {
    std::vector<AudioData> out;
    for (const AuthoredAudio& a : authored) {
        const std::string& recipe = a.clip.empty() ? a.clipName : a.clip;
        AudioData d{a.clipName, music ? engine::SynthClips::Music(recipe) : engine::SynthClips::Sound(recipe),
                    a.volume, a.spatialBlend, a.pitchLimits};
        // The entry is kept even without a clip; the play methods find it and return when they see
        // the null clip.
        if (!d.clip)
            engine::Log::Error(
                "Could not find sound recipe " +
                std::string(music ? engine::SynthClips::kMusicFolder : engine::SynthClips::kSoundFolder) +
                recipe);
        d.Validate();
        out.push_back(std::move(d));
    }
    return out;
}

// Carries calls on the Sounds interface to the static methods. It holds no state, so one object
// serves whichever manager is the current instance.
class SoundService : public Sounds {
public:
    void PlaySound(std::string_view clipName, engine::Vec3 pos, float volume, float pitch) override {
        SoundManager::PlaySound(clipName, pos, volume, pitch);
    }
    AudioSourceCtrl* PlayLooping(std::string_view clipName, float volume, float pitch) override {
        return SoundManager::PlayLooping(clipName, volume, pitch);
    }
    void PlayAttackSFX(std::string_view clipName) override { SoundManager::PlayAttackSFX(clipName); }
    void PlayUnitHitSound() override { SoundManager::PlayUnitHitSound(); }
    void PlayMusic(std::string_view clipName) override { SoundManager::PlayMusic(clipName); }
    void StopMusic() override { SoundManager::StopMusic(); }
    void PauseMusic() override { SoundManager::PauseMusic(); }
    void ResumeMusic() override { SoundManager::ResumeMusic(); }
};

}  // namespace

Sounds& SoundManager::Service() {
    static SoundService service;
    return service;
}

void SoundManager::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    node()->DontDestroyOnLoad();
    // Rendered now rather than on first play, where a long clip would stall the output. A device
    // that only keeps time never needs the samples.
    if (engine::AudioDevice::Current().WantsSamples()) {
        // Data() is called for its rendering work and the result is dropped. The tables must be
        // filled before this point for their clips to be ready.
        for (AudioData& d : clipData)
            if (d.clip) d.clip->Data();
        for (AudioData& d : musicData)
            if (d.clip) d.clip->Data();
    }
    for (int i = 0; i < kPoolSize; ++i) AddSrc();
    auto* music = node()->AddComponent<engine::AudioSource>();
    music->loop = true;
    musicSource = music;
}

AudioSourceCtrl* SoundManager::AddSrc() {
    engine::Node* n = node()->scene()->CreateNode("AudioSource", node());
    // Inactive means free to GetSrc, so a new member starts that way.
    n->SetActive(false);
    n->AddComponent<engine::AudioSource>();
    auto* ctrl = n->AddComponent<AudioSourceCtrl>();
    audioSources.emplace_back(ctrl);
    return ctrl;
}

// Finds a free pool member, or grows the pool when all are busy; the added member stays for reuse.
// A member is not reserved until its Play activates the node.
AudioSourceCtrl* SoundManager::GetSrc() {
    // Handles whose object is gone are dropped first, because the loop below goes through each one
    // it visits.
    std::erase_if(audioSources, [](const engine::Handle<AudioSourceCtrl>& s) { return !s; });
    for (const auto& s : audioSources)
        if (!s->node()->ActiveSelf()) return s.Get();
    return AddSrc();
}

AudioData SoundManager::GetClipData(std::string_view name) const {
    return Find(clipData, name, "No clipData with name ");
}

AudioData SoundManager::GetMusicData(std::string_view name) const {
    return Find(musicData, name, "No musicData with name ");
}

void SoundManager::PlaySound(std::string_view clipName, engine::Vec3 pos, float volume, float pitch) {
    if (!Allowed(soundEnabled)) return;
    SoundManager* self = Instance();
    if (!self) return;
    const AudioData data = self->GetClipData(clipName);
    if (!data.clip) return;
    AudioSourceCtrl* src = self->GetSrc();
    src->node()->SetPosition(pos);
    src->PlaySound(data, volume, pitch);
}

// The caller gets the pool member so that it can change or stop the sound, and must expect null
// when sound is not allowed, no manager exists or the name has no clip.
AudioSourceCtrl* SoundManager::PlayLooping(std::string_view clipName, float volume, float pitch) {
    if (!Allowed(soundEnabled)) return nullptr;
    SoundManager* self = Instance();
    if (!self) return nullptr;
    const AudioData data = self->GetClipData(clipName);
    if (!data.clip) return nullptr;
    AudioSourceCtrl* src = self->GetSrc();
    src->PlayLooping(data, volume, pitch);
    return src;
}

void SoundManager::PlayMusic(std::string_view clipName) {
    if (!Allowed(musicEnabled)) return;
    SoundManager* self = Instance();
    engine::AudioSource* music = self ? self->musicSource.Get() : nullptr;
    if (!music) return;
    const AudioData data = self->GetMusicData(clipName);
    if (!data.clip) {
        engine::Log::Warning("No audioclip in musicData: " + data.clipName);
        return;
    }
    // The loaded track keeps running (or stays paused); a stopped one starts again.
    if (data.clip == music->clip) {
        if (!music->isPlaying() && !music->isPaused()) music->Play();
        return;
    }
    music->Stop();
    music->clip = data.clip;
    // Music uses only the clip and the level of its record; the pitch limits and spatial blend are
    // not applied.
    music->volume = data.volume;
    music->Play();
}

// Stopping, like pausing, does not ask Allowed, so music can still be silenced once the setting is
// off.
void SoundManager::StopMusic() {
    SoundManager* self = Instance();
    if (engine::AudioSource* music = self ? self->musicSource.Get() : nullptr) music->Stop();
}

void SoundManager::PauseMusic() {
    SoundManager* self = Instance();
    engine::AudioSource* music = self ? self->musicSource.Get() : nullptr;
    if (music && music->isPlaying()) music->Pause();
}

void SoundManager::ResumeMusic() {
    if (!Allowed(musicEnabled)) return;
    SoundManager* self = Instance();
    engine::AudioSource* music = self ? self->musicSource.Get() : nullptr;
    if (music && music->clip) music->Play();
}

// Takes the cooldown by reference so that attacks and hits each keep their own. It starts even
// when PlaySound stayed silent, so true means the request was let through, not that something was
// heard.
bool SoundManager::PlayRateLimited(float& coolDown, std::string_view clipName) {
    if (coolDown > 0) return false;
    PlaySound(clipName);
    coolDown = soundCooldown;
    return true;
}

void SoundManager::PlayAttackSFX(std::string_view sfxName) {
    if (SoundManager* self = Instance()) self->PlayRateLimited(self->attackSoundCoolDown, sfxName);
}

void SoundManager::PlayUnitHitSound() {
    SoundManager* self = Instance();
    // The empty test also keeps the modulo below from dividing by zero. The cooldown is tested
    // here as well so that a refused hit does not advance pick_.
    if (!self || self->hitSounds.empty() || self->hitSoundCoolDown > 0) return;
    uint32_t& x = self->pick_;
    // An xorshift step picks the next sound. From 1 it gives 270369, which with four hit sounds
    // picks index 1. Zero maps to itself, so pick_ must not be 0.
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    self->PlayRateLimited(self->hitSoundCoolDown, self->hitSounds[x % self->hitSounds.size()]);
}

void SoundManager::Update() {
    const float dt = engine::Time::deltaTime();
    // The cooldowns may run below 0, since they are only tested for being above it.
    hitSoundCoolDown -= dt;
    attackSoundCoolDown -= dt;
}

void SoundManager::RegisterTemplate(engine::TemplateLibrary& templates) {
    static constexpr const char* path = "Singletons/SoundManager";
    templates.Register(path, [](engine::Scene& scene, engine::Node* parent) -> engine::Node* {
        const AuthoredSounds* authored = engine::Resources::Load<AuthoredSounds>(path);
        if (!authored) return nullptr;
        engine::Node* node = scene.CreateNode("SoundManager", parent);
        auto* service = node->AddComponent<SoundManager>();
        service->clipData = Resolve(authored->clipData, false);
        service->musicData = Resolve(authored->musicData, true);
        service->hitSounds = authored->hitSounds;
        return node;
    }, [] {
        // The table and every recipe it names.
        const AuthoredSounds* authored = engine::Resources::Load<AuthoredSounds>(path);
        if (!authored) return engine::Resources::DisplayName(path) + ": is missing";
        for (const bool music : {false, true}) {
            const auto& table = music ? authored->musicData : authored->clipData;
            for (size_t i = 0; i < table.size(); ++i) {
                // This choice of recipe repeats the one in Resolve; the two must stay the same, or
                // the check would look up other recipes than the manager loads.
                const std::string& recipe = table[i].clip.empty() ? table[i].clipName : table[i].clip;
                if (music ? engine::SynthClips::Music(recipe) : engine::SynthClips::Sound(recipe)) continue;
                return engine::AssetReader::Describe(
                    engine::Resources::DisplayName(path),
                    std::string(music ? "musicData[" : "clipData[") + std::to_string(i) + "]",
                    "names no sound recipe '" + recipe + "'");
            }
        }
        return std::string();
    });
}

}  // namespace framework
