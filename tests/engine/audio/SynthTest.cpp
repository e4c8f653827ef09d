/*
 * Renders notes to samples and measures them: the peak for level, zero crossings for pitch, the
 * first and last samples for clicks and seams. Recipes come from JSON text through ReadRecipe,
 * which also hands back the reader's error, or from the shipped data folder. A recipe is turned
 * into notes, and the notes into samples, so the tests check the steps apart: fault messages, note
 * times and pitches, then sound. The last two tests put the shipped effects and music through one
 * shared check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Json.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

constexpr int kRate = Synth::kSampleRate;

// Takes the absolute value, so a negative peak counts too; an empty range gives 0.
float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Upward zero crossings per second: the pitch of a clean tone.
float Pitch(const std::vector<float>& s, size_t from, size_t to) {
    int crossings = 0;
    // Starts at from + 1 because each sample is compared with the one before. Whole crossings are
    // counted, so a window of a tenth of a second resolves only 10 Hz, which is why the tolerances
    // on short windows are wide.
    for (size_t i = from + 1; i < to; ++i) crossings += s[i - 1] < 0 && s[i] >= 0 ? 1 : 0;
    return static_cast<float>(crossings) * kRate / static_cast<float>(to - from);
}

// The recipe comes back even when reading failed, so a test must look at error before it relies on
// the recipe; an empty error means it was read without fault.
template <class T>
T ReadRecipe(const char* text, std::string& error) {
    const Json json = Json::parse(text, nullptr, false);
    T recipe;
    AssetReader r(json, "Test.json");
    r.Read(recipe);
    error = r.Error();
    return recipe;
}

SynthLayer Tone(float frequency, float duration) {
    SynthLayer l;
    l.wave = SynthWave::Sine;
    l.frequency = frequency;
    l.duration = duration;
    l.decay = 100;  // no fall: a steady tone
    l.sustain = 1;
    return l;
}

}  // namespace

TEST(Synth, ToneHasItsPitchAndGlidesToItsEnd) {
    SynthLayer steady = Tone(440, 0.5f);
    // A note is given as its layer's address, start, duration and frequency. It points to the
    // layer, so the layer has to outlive the Render call.
    std::vector<float> s = Synth::Render({{&steady, 0, 0.5f, 440}}, 0.5f, false, {});
    EXPECT_NEAR(Pitch(s, 0, s.size()), 440, 5);

    SynthLayer glide = Tone(200, 1.0f);
    glide.frequencyEnd = 800;
    s = Synth::Render({{&glide, 0, 1.0f, 200}}, 1.0f, false, {});
    // Exponential: the middle of the note is at the geometric middle, 400 Hz.
    EXPECT_NEAR(Pitch(s, 0, kRate / 10), 215, 20);
    EXPECT_NEAR(Pitch(s, kRate * 45 / 100, kRate * 55 / 100), 400, 20);
    // The pitch follows 200 * 4^t, so the windows centred on 0.05, 0.5 and 0.95 s give about 214,
    // 400 and 746 Hz, each within its tolerance.
    EXPECT_NEAR(Pitch(s, kRate * 9 / 10, kRate), 760, 40);
}

TEST(Synth, ClipIsScaledToItsPeakAndStartsAndEndsSilent) {
    for (SynthWave wave : {SynthWave::Sine, SynthWave::Square, SynthWave::Saw, SynthWave::Noise}) {
        SynthLayer l = Tone(330, 0.3f);
        l.wave = wave;
        l.gain = 7;  // the master peak decides the level, not the layer's gain
        SynthMaster master;
        master.peak = 0.6f;
        const std::vector<float> s = Synth::Render({{&l, 0.05f, 0.3f, 330}}, 0.4f, false, master);
        ASSERT_EQ(s.size(), static_cast<size_t>(0.4f * kRate));
        EXPECT_NEAR(Peak(s), 0.6f, 1e-5f) << static_cast<int>(wave);
        // This sample is at 0.04 s, and the note starts at 0.05 s.
        EXPECT_EQ(s[kRate * 4 / 100], 0.0f) << "nothing before the note starts";
        // The release (0.02 s) fades to silence: within its last twentieth, below a twentieth.
        const size_t end = static_cast<size_t>(0.35f * kRate);
        // The release lies inside the note's duration, so the sound is gone at 0.05 + 0.3 = 0.35
        // s. The last millisecond may reach 0.6 / 20 = 0.03, plus a small margin.
        EXPECT_LT(Peak({s.begin() + end - kRate / 1000, s.begin() + end}), 0.6f / 20 + 1e-3f);
        EXPECT_EQ(s.back(), 0.0f);
    }
}

TEST(Synth, LoopWrapsWhatRingsPastItsEnd) {
    SynthLayer l = Tone(500, 0.4f);
    // The note runs from 0.8 to 1.2 s in a clip of 1 s. Without a loop the last 0.2 s are cut off
    // and the clip's start stays silent; with one they are mixed into its first 0.2 s.
    const std::vector<float> once = Synth::Render({{&l, 0.8f, 0.4f, 500}}, 1.0f, false, {});
    const std::vector<float> loop = Synth::Render({{&l, 0.8f, 0.4f, 500}}, 1.0f, true, {});
    EXPECT_EQ(Peak(std::vector<float>(once.begin(), once.begin() + kRate / 10)), 0.0f);
    EXPECT_GT(Peak(std::vector<float>(loop.begin(), loop.begin() + kRate / 10)), 0.3f);
    // In a loop the last and first samples are neighbours in one running sine, so they may differ
    // only by a single sample's movement.
    EXPECT_LT(std::fabs(loop.front() - loop.back()), 0.05f) << "no step at the seam";
}

TEST(Synth, EchoRepeatsTheSoundQuieterAndLengthensTheRecipe) {
    std::string error;
    const SoundRecipe recipe = ReadRecipe<SoundRecipe>(
        R"({"echoDelay": 0.2, "echoFeedback": 0.5, "echoMix": 0.5,
            "layers": [{"wave": "Sine", "duration": 0.05, "frequency": 600}]})",
        error);
    ASSERT_EQ(error, "");
    // Repeats until one is below 2 % of the first: 0.5^6 < 0.02.
    EXPECT_NEAR(recipe.Length(), 0.05f + 6 * 0.2f, 1e-5f);
    const std::vector<float> s = Synth::Render(recipe.Notes(), recipe.Length(), false, recipe.master);
    // The windows are 0.05 s long, at 0, 0.2 and 0.4 s: the dry sound and its first two repeats.
    // The first is scaled by echoMix, the second by echoFeedback again. Comparing ratios keeps the
    // master peak out of the result.
    const float dry = Peak({s.begin(), s.begin() + kRate / 20});
    const float first = Peak({s.begin() + kRate / 5, s.begin() + kRate / 4});
    const float second = Peak({s.begin() + kRate * 2 / 5, s.begin() + kRate * 9 / 20});
    EXPECT_NEAR(first / dry, 0.5f, 0.03f);
    EXPECT_NEAR(second / first, 0.5f, 0.03f);
}

TEST(Synth, NotesOfALayerPlayTransposedOneAfterTheOther) {
    std::string error;
    const SoundRecipe recipe = ReadRecipe<SoundRecipe>(
        R"({"layers": [{"wave": "Sine", "start": 0.1, "duration": 0.3, "frequency": 440,
                        "notes": [0, 12, -12], "noteStep": 0.25}]})",
        error);
    ASSERT_EQ(error, "");
    const std::vector<SynthNote> notes = recipe.Notes();
    ASSERT_EQ(notes.size(), 3u);
    // Notes begin noteStep apart, counted from the layer's start: 0.1 + 0.25 = 0.35 s.
    // Transposition is in semitones, so 12 doubles the frequency and -12 halves it.
    EXPECT_FLOAT_EQ(notes[1].start, 0.35f);
    EXPECT_NEAR(notes[1].frequency, 880, 0.01f);
    EXPECT_NEAR(notes[2].frequency, 220, 0.01f);
    // The last note starts after two steps, at 0.6 s, and lasts 0.3 s, so the recipe is 0.9 s
    // long. Steps are shorter than the notes, which therefore overlap.
    EXPECT_FLOAT_EQ(recipe.Length(), 0.1f + 0.5f + 0.3f);
}

TEST(Synth, RecipeFaultsNameTheField) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The whole message is compared, including the path with its layer index, so a change to the
    // reader's wording or field names has to be made here too.
    const Case cases[] = {
        {R"({"layers": []})", "Test.json: field 'layers' must hold at least one layer"},
        {R"({"layers": [{"duration": 1}]})", "Test.json: field 'layers[0].wave' missing"},
        {R"({"layers": [{"wave": "Organ"}]})",
         "Test.json: field 'layers[0].wave' must be one of Sine, Triangle, Square, Saw, Noise"},
        {R"({"layers": [{"wave": "Sine", "duration": 0}]})",
         "Test.json: field 'layers[0].duration' must be above 0"},
        {R"({"layers": [{"wave": "Sine"}], "peak": 1.5})",
         "Test.json: field 'peak' must be above 0 and at most 0.9"},
        {R"({"layers": [{"wave": "Sine"}], "loop": true})",
         "Test.json: field 'length' must be above 0 for a loop"},
    };
    for (const Case& c : cases) {
        std::string error;
        ReadRecipe<SoundRecipe>(c.json, error);
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(MusicRecipe, NoteNamesGiveEqualTemperedPitches) {
    EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626 Hz.
    EXPECT_NEAR(NoteFrequency("C4"), 261.626f, 0.01f);
    EXPECT_NEAR(NoteFrequency("A#3"), 233.082f, 0.01f);
    EXPECT_FLOAT_EQ(NoteFrequency("Bb3"), NoteFrequency("A#3"));
    EXPECT_NEAR(NoteFrequency("E1"), 41.203f, 0.01f);
    // 0 marks a name that cannot be read: a letter outside A to G or in lower case, a missing
    // octave, an octave of two digits, or anything left over at the end.
    for (const char* bad : {"", "H4", "C", "C#", "C10", "c4", "C4x"}) EXPECT_EQ(NoteFrequency(bad), 0) << bad;
}

TEST(MusicRecipe, PatternStepsBecomeNotesRepeatedOverTheLoop) {
    std::string error;
    const MusicRecipe m = ReadRecipe<MusicRecipe>(
        R"({"bpm": 120, "bars": 2, "beatsPerBar": 2, "stepsPerBeat": 2,
            "tracks": [{"instrument": {"wave": "Sine", "frequency": 100, "duration": 0.1}, "gate": 1,
                        "pattern": "A4 - | . x"},
                       {"instrument": {"wave": "Triangle"}, "pattern": "C4+E4 - - - | . . . ."}]})",
        error);
    ASSERT_EQ(error, "");
    // A beat at 120 bpm is 0.5 s and holds two steps of 0.25 s. Two bars of two beats make 2 s, or
    // eight steps; the bar sign in a pattern takes up no step.
    EXPECT_FLOAT_EQ(m.StepLength(), 0.25f);
    EXPECT_FLOAT_EQ(m.Length(), 2.0f);
    const std::vector<SynthNote> notes = m.Notes();
    // Track one repeats twice: A4 held two steps, then the drum hit; track two is one chord.
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_FLOAT_EQ(notes[0].start, 0);
    EXPECT_FLOAT_EQ(notes[0].duration, 0.5f);
    EXPECT_FLOAT_EQ(notes[0].frequency, 440);
    // The hit is the fourth step of the pattern, 3 * 0.25 = 0.75 s. The second pass adds the
    // pattern's length of 1 s, giving the starts 1.0 and 1.75 below.
    EXPECT_FLOAT_EQ(notes[1].start, 0.75f);
    EXPECT_FLOAT_EQ(notes[1].duration, 0.1f) << "a hit plays the instrument's own duration";
    EXPECT_FLOAT_EQ(notes[1].frequency, 100);
    EXPECT_FLOAT_EQ(notes[2].start, 1.0f);
    EXPECT_FLOAT_EQ(notes[3].start, 1.75f);
    // The notes of track two follow those of track one, although they start at 0: the list is in
    // track order, not in time order. C4+E4 is one step that gives two notes.
    EXPECT_NEAR(notes[4].frequency, 261.626f, 0.01f);
    EXPECT_NEAR(notes[5].frequency, 329.628f, 0.01f);
    EXPECT_FLOAT_EQ(notes[5].duration, 4 * 0.25f * 0.95f) << "the default gate";
}

TEST(MusicRecipe, PatternFaultsNameTheTrack) {
    std::string error;
    ReadRecipe<MusicRecipe>(
        R"({"bpm": 90, "bars": 1, "tracks": [{"instrument": {"wave": "Sine"}, "pattern": "C4 H4"}]})", error);
    EXPECT_EQ(error, "Test.json: field 'tracks[0].pattern' has an unknown note 'H4'");
    ReadRecipe<MusicRecipe>(
        R"({"bpm": 90, "bars": 1, "tracks": [{"instrument": {"wave": "Sine"}, "pattern": "C4 . ."}]})",
        error);
    // The pattern is repeated to fill the loop, so its step count must go into 16 a whole number
    // of times; 3 does not.
    EXPECT_EQ(error, "Test.json: field 'tracks[0].pattern' has 3 steps, which do not divide the loop's 16");
}

// Every shipped recipe loads, is as long as it says, peaks where it says without clipping; a
// one-shot starts and ends in silence (no click), a loop joins without a step.
class ShippedRecipes : public ::testing::Test {
protected:
    // The data folder is shared by the whole process, so the old one is kept here and put back in
    // TearDown for the tests that run later.
    void SetUp() override {
        previous_ = Resources::DataFolder();
        Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
    }
    void TearDown() override { Resources::SetDataFolder(previous_); }

    // A failed ASSERT here leaves only Check, not the calling test, so the remaining recipes are
    // still checked; the name in each message tells which one failed.
    static void Check(const std::string& name, const std::shared_ptr<AudioClip>& clip, float peak, bool loop,
                      float maxLength) {
        ASSERT_TRUE(clip) << name;
        const std::vector<float>& s = clip->Data();
        ASSERT_EQ(static_cast<int>(s.size()), clip->samples()) << name;
        EXPECT_GT(clip->length(), 0.04f) << name;
        EXPECT_LE(clip->length(), maxLength) << name;
        // Must be tested apart from the peak: std::max(p, NaN) returns p, so Peak would pass over
        // a NaN unseen.
        for (float v : s) ASSERT_TRUE(std::isfinite(v)) << name;
        EXPECT_NEAR(Peak(s), peak, 1e-4f) << name;
        if (loop) {
            EXPECT_LT(std::fabs(s.front() - s.back()), 0.02f) << name;
        } else {
            EXPECT_LT(std::fabs(s.front()), 1e-3f) << name;
            EXPECT_LT(std::fabs(s.back()), 1e-3f) << name;
        }
    }

private:
    std::filesystem::path previous_;
};

TEST_F(ShippedRecipes, SoundEffectsRenderCleanly) {
    const std::vector<std::string> paths = Resources::ListFolder("Sounds");
    // A lower bound, so that an empty or wrong folder cannot pass by leaving the loop nothing to
    // check.
    EXPECT_GE(paths.size(), 40u);
    for (const std::string& path : paths) {
        // The listed paths carry the folder prefix, while SynthClips::Sound takes the bare name.
        const std::string name = path.substr(SynthClips::kSoundFolder.size());
        const SoundRecipe* recipe = Resources::Load<SoundRecipe>(path);
        ASSERT_TRUE(recipe) << path;
        // Effects are short; only an ambience may be long.
        Check(name, SynthClips::Sound(name), recipe->master.peak, recipe->loop, recipe->loop ? 30.0f : 2.5f);
    }
    EXPECT_TRUE(Resources::Errors().empty());
}

TEST_F(ShippedRecipes, MusicLoopsRenderCleanly) {
    const std::vector<std::string> paths = Resources::ListFolder("Sounds/Music");
    // An exact count: adding or removing a music recipe means changing this number.
    EXPECT_EQ(paths.size(), 3u);
    for (const std::string& path : paths) {
        const std::string name = path.substr(SynthClips::kMusicFolder.size());
        const MusicRecipe* recipe = Resources::Load<MusicRecipe>(path);
        ASSERT_TRUE(recipe) << path;
        Check(name, SynthClips::Music(name), recipe->master.peak, true, 60.0f);
    }
    EXPECT_TRUE(Resources::Errors().empty());
}
