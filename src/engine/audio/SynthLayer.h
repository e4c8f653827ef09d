#pragma once
// One synthesised voice as content describes it: an oscillator with a pitch glide, an envelope
// and a filter. Sound recipes stack layers; music tracks play one as their instrument.
//
//   {"wave": "Triangle", "duration": 0.12, "frequency": 660, "frequencyEnd": 990,
//    "attack": 0.004, "decay": 0.08, "sustain": 0, "release": 0.03, "gain": 0.8,
//    "filter": "LowPass", "cutoff": 3000, "cutoffEnd": 1200, "resonance": 0.7}
//
// Times are seconds, frequencies Hz. Only "wave" is required.
#include <span>
#include <vector>

#include "engine/resources/AssetReader.h"

namespace engine {

enum class SynthWave { Sine, Triangle, Square, Saw, Noise };
enum class SynthFilter { None, LowPass, HighPass, BandPass };
std::span<const EnumName<SynthWave>> EnumNames(SynthWave);
std::span<const EnumName<SynthFilter>> EnumNames(SynthFilter);

struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    // After the start of the sound (recipes only; music places notes itself).
    float start = 0;
    // Length of one note, release included.
    float duration = 0.2f;
    float frequency = 440;
    // Where the pitch glides to, exponentially, over the note; 0 keeps the pitch.
    float frequencyEnd = 0;
    // A second oscillator this many cents above the first, mixed in equally (0: none).
    float detune = 0;
    // Square waves: the share of the cycle spent high.
    float pulseWidth = 0.5f;
    float vibratoRate = 0;
    float vibratoDepth = 0;  // semitones
    // Envelope: linear rise over attack, fall to the sustain level (almost all of it within
    // decay), then a linear fade over the last `release` seconds of the note.
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0;
    float release = 0.02f;
    float gain = 1;
    SynthFilter filter = SynthFilter::None;
    float cutoff = 1000;
    // Where the cutoff sweeps to, exponentially, over the note; 0 keeps it.
    float cutoffEnd = 0;
    float resonance = 0.707f;  // the filter's Q
    // Recipes only: the layer plays once per entry, each transposed by that many semitones and
    // starting noteStep seconds after the one before (an arpeggio or a fanfare).
    std::vector<float> notes;
    float noteStep = 0.1f;

    void Read(AssetReader& r);
};

}  // namespace engine
