/*
 * Checks a sound effect's recipe, works out how long it rings and expands its layers into notes
 * for the synth. Length and Notes place a layer's repeats by the same rule, so a clip of that
 * length holds them all unless it loops.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint32_t Hash(const std::string& text, uint32_t salt) {
    uint32_t h = 2166136261u ^ salt;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    // Zero is replaced because a xorshift noise generator started at zero never leaves it.
    return h ? h : 1u;
}

}  // namespace

void SoundRecipe::Read(AssetReader& r) {
    r.Field("layers", layers);
    master.Read(r);
    r.Optional("loop", loop);
    r.Optional("length", length);
    if (!r.Ok()) return;
    if (layers.empty())
        r.Fail("layers", "must hold at least one layer");
    else if (loop && !(length > 0))
        r.Fail("length", "must be above 0 for a loop");
}

float SoundRecipe::Length() const {
    if (loop) return length;
    float end = 0;
    for (const SynthLayer& l : layers) {
        const size_t repeats = l.notes.empty() ? 1 : l.notes.size();
        // The last repeat decides the end: 3 notes, a noteStep of 0.1 and a duration of 0.2 end
        // 0.4 s after the layer's start.
        end = std::max(end, l.start + static_cast<float>(repeats - 1) * l.noteStep + l.duration);
    }
    return end + master.EchoTail();
}

std::vector<SynthNote> SoundRecipe::Notes() const {
    std::vector<SynthNote> out;
    uint32_t index = 0;
    for (const SynthLayer& l : layers) {
        const std::vector<float> transpose = l.notes.empty() ? std::vector<float>{0.0f} : l.notes;
        // The index runs on across layers, so seeds depend on the recipe's name and the note's
        // place in the whole sound.
        for (size_t i = 0; i < transpose.size(); ++i, ++index) {
            out.push_back({.layer = &l,
                           .start = l.start + static_cast<float>(i) * l.noteStep,
                           .duration = l.duration,
                           .frequency = l.frequency * std::pow(2.0f, transpose[i] / 12.0f),
                           .gain = 1,
                           .seed = Hash(name, index)});
        }
    }
    return out;
}

}  // namespace engine
