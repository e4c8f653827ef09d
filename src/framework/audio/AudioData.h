#pragma once
// One entry of the sound manager's tables: a clip under the name the game plays it by, with the
// level, how positional it is and the pitch range a normalised pitch 0 … 1 maps to.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vec.h"

namespace framework {

struct AudioData {
    std::string clipName;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
    float spatialBlend = 0;
    engine::Vec2 pitchLimits{1, 1};

    // A record with a clip and no name takes the clip's name.
    void Validate() {
        if (clip && clipName.empty()) clipName = clip->name();
    }
};

}  // namespace framework
