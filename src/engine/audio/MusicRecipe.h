#pragma once
// A music loop: tracks of notes on a step grid, each played by its own synth instrument, read
// from "Sounds/Music/<name>.json":
//
//   {"bpm": 112, "beatsPerBar": 4, "stepsPerBeat": 4, "bars": 8, "peak": 0.45,
//    "tracks": [{"instrument": {"wave": "Triangle", "decay": 0.3, "sustain": 0.4},
//                "pattern": "A2 - - . A2 . E2 . | G2 - - . G2 . D2 ."}]}
//
// A pattern is one token per step, separated by spaces: a note ("C4", "F#3", "Bb2"), a chord
// ("A3+C4+E4"), "x" (the instrument's own pitch and duration: drums), "-" (the note before goes
// on) or "." (rest); "|" only helps the eye. A pattern repeats until the loop is full, so its
// length must divide the loop's steps. Notes ringing past the end continue at the start: the
// loop has no seam.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/resources/Asset.h"

namespace engine {

struct MusicTrack {
    struct Event {
        int step = 0;
        int steps = 1;
        bool hit = false;  // "x"
        std::vector<float> frequencies;
    };

    SynthLayer instrument;
    std::string pattern;
    float gain = 1;
    // Share of a held note's steps that it sounds (a little less than 1 separates notes).
    float gate = 0.95f;

    std::vector<Event> events;  // parsed from the pattern
    int patternSteps = 0;

    void Read(AssetReader& r);
};

struct MusicRecipe : Asset {
    float bpm = 100;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    int bars = 4;
    SynthMaster master;
    std::vector<MusicTrack> tracks;

    int Steps() const { return bars * beatsPerBar * stepsPerBeat; }
    float StepLength() const { return 60.0f / bpm / static_cast<float>(stepsPerBeat); }
    float Length() const { return static_cast<float>(Steps()) * StepLength(); }
    bool Loops() const { return true; }
    std::vector<SynthNote> Notes() const;
    void Read(AssetReader& r);
};

// Hz of a note name ("A4" is 440, "C4" middle C); 0 when it is no note.
float NoteFrequency(std::string_view name);

}  // namespace engine
