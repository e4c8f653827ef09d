/*
 * Reads one synth layer and rejects values the renderer cannot work with. The two name tables tie
 * the words used in content to the enum values. The range checks run after the fields are read, so
 * they also cover defaults that were left in place.
 */
#include "engine/audio/SynthLayer.h"

namespace engine {

namespace {

// A wave added to the enum needs an entry here before content can name it, and a case in the
// synth's oscillator.
constexpr EnumName<SynthWave> kWaves[] = {
    {"Sine", SynthWave::Sine}, {"Triangle", SynthWave::Triangle}, {"Square", SynthWave::Square},
    {"Saw", SynthWave::Saw},   {"Noise", SynthWave::Noise},
};
constexpr EnumName<SynthFilter> kFilters[] = {
    {"None", SynthFilter::None},
    {"LowPass", SynthFilter::LowPass},
    {"HighPass", SynthFilter::HighPass},
    {"BandPass", SynthFilter::BandPass},
};

}  // namespace

// The parameter is unnamed because its value is not used: its type alone picks the overload.
std::span<const EnumName<SynthWave>> EnumNames(SynthWave) {
    return kWaves;
}
std::span<const EnumName<SynthFilter>> EnumNames(SynthFilter) {
    return kFilters;
}

void SynthLayer::Read(AssetReader& r) {
    r.Field("wave", wave);
    r.Optional("start", start);
    r.Optional("duration", duration);
    r.Optional("frequency", frequency);
    r.Optional("frequencyEnd", frequencyEnd);
    r.Optional("detune", detune);
    r.Optional("pulseWidth", pulseWidth);
    r.Optional("vibratoRate", vibratoRate);
    r.Optional("vibratoDepth", vibratoDepth);
    r.Optional("attack", attack);
    r.Optional("decay", decay);
    r.Optional("sustain", sustain);
    r.Optional("release", release);
    r.Optional("gain", gain);
    r.Optional("filter", filter);
    r.Optional("cutoff", cutoff);
    r.Optional("cutoffEnd", cutoffEnd);
    r.Optional("resonance", resonance);
    r.Optional("notes", notes);
    r.Optional("noteStep", noteStep);
    if (!r.Ok()) return;
    // The chain reports just the first broken rule. Tests written as !(x > 0) also reject NaN,
    // which x <= 0 would let through. Frequency must be positive because the glide takes the
    // logarithm of a ratio to it, and resonance because the filter divides by it. The cutoff is
    // checked only when a filter is chosen.
    if (start < 0)
        r.Fail("start", "must not be below 0");
    else if (!(duration > 0))
        r.Fail("duration", "must be above 0");
    else if (!(frequency > 0))
        r.Fail("frequency", "must be above 0");
    else if (frequencyEnd < 0)
        r.Fail("frequencyEnd", "must not be below 0");
    else if (attack < 0 || decay < 0 || release < 0)
        r.Fail("must not have negative envelope times");
    else if (sustain < 0 || sustain > 1)
        r.Fail("sustain", "must be between 0 and 1");
    else if (filter != SynthFilter::None && !(cutoff > 0))
        r.Fail("cutoff", "must be above 0");
    else if (!(resonance > 0))
        r.Fail("resonance", "must be above 0");
    else if (noteStep < 0)
        r.Fail("noteStep", "must not be below 0");
}

}  // namespace engine
