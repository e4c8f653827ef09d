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
    // The sound manager's rate-limited channels: an attack sound by name, and a unit hit sound it
    // draws from its own list. Sounds asked for within a channel's cool-down are dropped.
    virtual void PlayAttackSFX(std::string_view clipName) { PlaySound(clipName); }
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
        Record(played_, std::string(clipName));
        return nullptr;
    }
    void PlayUnitHitSound() override { Record(played_, std::string("UnitHit")); }
    void PlayMusic(std::string_view clipName) override { Record(music_, std::string(clipName)); }
    void StopMusic() override { Record(music_, std::string("Stop")); }
    void PauseMusic() override { Record(music_, std::string("Pause")); }
    void ResumeMusic() override { Record(music_, std::string("Resume")); }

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
