#pragma once
// Sound effects and music by name. The sound manager implements it; the default records what was
// asked for.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "framework/services/ServiceSlot.h"

namespace framework {

class AudioSourceCtrl;
class RecordingSounds;

class Sounds {
public:
    virtual ~Sounds() = default;
    // Every game caller passes the origin, volume 1 and pitch 0 (the record's lowest pitch).
    virtual void PlaySound(std::string_view clipName, engine::Vec3 pos = {}, float volume = 1,
                           float pitch = 0) = 0;
    // A looping effect; the caller ends it with the handle's StopSound. Null when nothing plays.
    virtual AudioSourceCtrl* PlayLooping(std::string_view /*clipName*/, float /*volume*/ = 1,
                                         float /*pitch*/ = 0) {
        return nullptr;
    }
    // Rate-limited effects: requests within 0.1 s of the last one that played are dropped.
    virtual void PlayAttackSFX(std::string_view /*sfxName*/) {}
    virtual void PlayUnitHitSound() {}
    virtual void PlayMusic(std::string_view /*clipName*/) {}
    virtual void StopMusic() {}
    virtual void PauseMusic() {}
    virtual void ResumeMusic() {}

    using Slot = ServiceSlot<Sounds, RecordingSounds>;
    static Sounds& Current() { return Slot::Current(); }
    static void SetCurrent(Sounds* impl) { Slot::SetCurrent(impl); }
    static RecordingSounds& Recording() { return Slot::Recording(); }
};

class RecordingSounds : public Sounds {
public:
    // Effects, looping ones and attack sounds alike, by name; unit hits as "UnitHit".
    void PlaySound(std::string_view clipName, engine::Vec3, float, float) override {
        Record(played_, std::string(clipName));
    }
    AudioSourceCtrl* PlayLooping(std::string_view clipName, float, float) override {
        played_.emplace_back(clipName);
        return nullptr;
    }
    void PlayAttackSFX(std::string_view sfxName) override { played_.emplace_back(sfxName); }
    void PlayUnitHitSound() override { played_.emplace_back("UnitHit"); }
    void PlayMusic(std::string_view clipName) override { music_.emplace_back(clipName); }
    void StopMusic() override { music_.emplace_back("Stop"); }
    void PauseMusic() override { music_.emplace_back("Pause"); }
    void ResumeMusic() override { music_.emplace_back("Resume"); }

    const std::vector<std::string>& Played() const { return played_; }
    int Count(std::string_view clipName) const {
        int n = 0;
        for (const std::string& s : played_) n += s == clipName ? 1 : 0;
        return n;
    }
    // Tracks asked for, and "Stop", "Pause", "Resume", in order.
    const std::vector<std::string>& Music() const { return music_; }
    void Clear() {
        played_.clear();
        music_.clear();
    }

private:
    std::vector<std::string> played_;
    std::vector<std::string> music_;
};

}  // namespace framework
