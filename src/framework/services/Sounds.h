#pragma once
// Sound effects by name. The sound manager implements it; the default records the names played.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "framework/services/ServiceSlot.h"

namespace framework {

class RecordingSounds;

class Sounds {
public:
    virtual ~Sounds() = default;
    // Every game caller passes the origin, volume 1 and pitch 0 (the record's lowest pitch).
    virtual void PlaySound(std::string_view clipName, engine::Vec3 pos = {}, float volume = 1,
                           float pitch = 0) = 0;

    using Slot = ServiceSlot<Sounds, RecordingSounds>;
    static Sounds& Current() { return Slot::Current(); }
    static void SetCurrent(Sounds* impl) { Slot::SetCurrent(impl); }
    static RecordingSounds& Recording() { return Slot::Recording(); }
};

class RecordingSounds : public Sounds {
public:
    void PlaySound(std::string_view clipName, engine::Vec3, float, float) override {
        Record(played_, std::string(clipName));
    }
    const std::vector<std::string>& Played() const { return played_; }
    int Count(std::string_view clipName) const {
        int n = 0;
        for (const std::string& s : played_) n += s == clipName ? 1 : 0;
        return n;
    }
    void Clear() { played_.clear(); }

private:
    std::vector<std::string> played_;
};

}  // namespace framework
