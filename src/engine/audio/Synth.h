#pragma once
// Renders synthesised notes into a mono clip. No audio files ship with the game: every sound and
// music loop is made from its recipe at start-up (on first use). Rendering is deterministic: the
// same notes give the same samples (noise comes from each note's own seed).
#include <cstdint>
#include <vector>

#include "engine/audio/SynthLayer.h"

namespace engine {

struct SynthNote {
    const SynthLayer* layer = nullptr;
    float start = 0;     // seconds into the clip
    float duration = 0;  // seconds, release included
    float frequency = 0;
    float gain = 1;
    uint32_t seed = 1;
};

// What is done to the whole clip after the notes are summed.
struct SynthMaster {
    // The clip is scaled so that its loudest sample has this level (0.5 is about -6 dBFS).
    float peak = 0.5f;
    // Repeats of the whole sound, each echoDelay later and echoFeedback times as loud, mixed in
    // at echoMix. A loop's echoes wrap round to its start.
    float echoDelay = 0;
    float echoFeedback = 0;
    float echoMix = 0;

    // Seconds the echoes ring after the dry sound ends.
    float EchoTail() const;
    // Read from the top level of a recipe; every field may be left out.
    void Read(AssetReader& r);
};

class Synth {
public:
    static constexpr int kSampleRate = 44100;

    // `length` seconds of samples; a loop wraps what rings past its end round to its start, so it
    // repeats without a seam.
    static std::vector<float> Render(const std::vector<SynthNote>& notes, float length, bool loop,
                                     const SynthMaster& master, int sampleRate = kSampleRate);
    static int SamplesFor(float length, int sampleRate = kSampleRate);
};

}  // namespace engine
