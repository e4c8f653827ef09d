/*
 * Parses the step patterns of a music loop into events, then lays those events out in time as
 * synth notes. Reading a track fills its events and step count, and the recipe's own Read relies
 * on that count to check that the pattern fits the loop. Notes then repeats each pattern across
 * the loop, so it needs a recipe that was read without failure.
 */
#include "engine/audio/MusicRecipe.h"

#include <cmath>
#include <sstream>

namespace engine {

float NoteFrequency(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    // Semitones count from C, because octave numbers change at C and not at A. For "A4" this gives
    // 9, then midi 12 * 5 + 9 = 69, which is 440 Hz.
    int semitone = kSemitones[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Exactly one octave digit must remain after the accidental. An accidental may cross the
    // octave: "B#3" gives 12 * 4 + 12 = 60, the same pitch as "C4".
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

void MusicTrack::Read(AssetReader& r) {
    r.Field("instrument", instrument);
    r.Field("pattern", pattern);
    r.Optional("gain", gain);
    r.Optional("gate", gate);
    if (!r.Ok()) return;
    if (!(gate > 0) || gate > 1) {
        r.Fail("gate", "must be above 0 and at most 1");
        return;
    }
    // Events and step count are rebuilt from nothing, so a second Read does not add to the first.
    events.clear();
    patternSteps = 0;
    std::istringstream tokens(pattern);
    std::string token;
    while (tokens >> token) {
        if (token == "|") continue;
        const int step = patternSteps++;
        if (token == ".") continue;
        if (token == "-") {
            // A hold only lengthens an event that ends right at this step. In "A2 - . -" the note
            // covers steps 0 and 1, so the last "-" at step 3 finds an end of 2 and stays silent,
            // though it still counts as a step.
            if (!events.empty() && events.back().step + events.back().steps == step) ++events.back().steps;
            continue;
        }
        Event e;
        e.step = step;
        if (token == "x") {
            e.hit = true;
        } else {
            std::string_view rest(token);
            while (!rest.empty()) {
                const size_t plus = rest.find('+');
                const std::string_view part = rest.substr(0, plus);
                const float f = NoteFrequency(part);
                if (f <= 0) {
                    r.Fail("pattern", "has an unknown note '" + std::string(part) + "'");
                    return;
                }
                e.frequencies.push_back(f);
                rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
            }
        }
        events.push_back(std::move(e));
    }
    // A count of zero would make the recipe's divisibility check divide by zero, and Notes would
    // never advance.
    if (patternSteps == 0) r.Fail("pattern", "must hold at least one step");
}

void MusicRecipe::Read(AssetReader& r) {
    r.Field("bpm", bpm);
    r.Optional("beatsPerBar", beatsPerBar);
    r.Optional("stepsPerBeat", stepsPerBeat);
    r.Field("bars", bars);
    master.Read(r);
    r.Field("tracks", tracks);
    if (!r.Ok()) return;
    if (!(bpm > 0))
        r.Fail("bpm", "must be above 0");
    else if (beatsPerBar < 1 || stepsPerBeat < 1 || bars < 1)
        r.Fail("must have at least one bar, beat and step");
    else if (tracks.empty())
        r.Fail("tracks", "must hold at least one track");
    if (!r.Ok()) return;
    for (size_t i = 0; i < tracks.size(); ++i) {
        // With 8 bars of 4 beats and 4 steps the loop has 128 steps: a 16-step pattern fits 8
        // times, while a 12-step one would leave 8 over and be cut off at the seam.
        if (Steps() % tracks[i].patternSteps != 0) {
            r.Fail("tracks[" + std::to_string(i) + "].pattern",
                   "has " + std::to_string(tracks[i].patternSteps) +
                       " steps, which do not divide the loop's " + std::to_string(Steps()));
            return;
        }
    }
}

std::vector<SynthNote> MusicRecipe::Notes() const {
    std::vector<SynthNote> out;
    const float step = StepLength();
    uint32_t seed = 1;
    for (const MusicTrack& track : tracks) {
        for (int base = 0; base < Steps(); base += track.patternSteps) {
            for (const MusicTrack::Event& e : track.events) {
                const float start = static_cast<float>(base + e.step) * step;
                if (e.hit) {
                    // The note points at the track's instrument, so the recipe must outlive the
                    // returned notes. The seed counter runs on across tracks and repeats, which
                    // gives repeated noise hits different noise.
                    out.push_back({&track.instrument, start, track.instrument.duration,
                                   track.instrument.frequency, track.gain, ++seed * 2654435761u});
                    continue;
                }
                // At 120 bpm and 4 steps per beat a step is 0.125 s, so a note of 3 steps with
                // gate 0.95 sounds for about 0.356 s.
                const float duration = static_cast<float>(e.steps) * step * track.gate;
                for (float f : e.frequencies)
                    out.push_back({&track.instrument, start, duration, f, track.gain, ++seed * 2654435761u});
            }
        }
    }
    return out;
}

}  // namespace engine
