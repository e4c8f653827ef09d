#pragma once
// A sound effect made of stacked synth layers, read from "Sounds/<name>.json":
//
//   {"peak": 0.5, "echoDelay": 0.07, "echoFeedback": 0.3, "echoMix": 0.25,
//    "layers": [{"wave": "Sine", "duration": 0.1, "frequency": 520, "frequencyEnd": 880}]}
//
// With "loop": true and a "length" the sound is a seamless loop of that many seconds (an
// ambience): what rings past the end continues at the start.
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/resources/Asset.h"

namespace engine {

struct SoundRecipe : Asset {
    std::vector<SynthLayer> layers;
    SynthMaster master;
    bool loop = false;
    float length = 0;

    // The dry sound's end plus the echo tail; a loop's own length.
    float Length() const;
    bool Loops() const { return loop; }
    std::vector<SynthNote> Notes() const;
    void Read(AssetReader& r);
};

}  // namespace engine
