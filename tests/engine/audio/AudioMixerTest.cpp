/*
 * Checks the mixer with sources that live in a TestWorld scene. Some tests call Mix on a buffer
 * and compare sample values; others step the world and look at what is still playing and where.
 * Clips hold one constant value, so the expected mix is plain arithmetic. One test replaces the
 * current device with a capturing one to see what the engine submits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

// The sample count is truncated: 0.1 s at 48000 Hz gives 4800 equal samples, one a frame.
std::shared_ptr<AudioClip> Constant(float value, float seconds, int rate = kRate) {
    return std::make_shared<AudioClip>("c", rate,
                                       std::vector<float>(static_cast<size_t>(seconds * rate), value));
}

class AudioMixerTest : public ::testing::Test {
protected:
    // Each source gets its own node, so a test can deactivate or destroy one alone. The pointer is
    // borrowed from the scene and is dead once that node is destroyed.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, float volume = 1, bool loop = false) {
        auto* s = world.scene.CreateNode("Source")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->volume = volume;
        s->loop = loop;
        return s;
    }
    AudioMixer& mixer() { return world.scene.System<AudioMixer>(); }

    TestWorld world;
};

// A device that wants a fixed number of frames a call and keeps what it is given.
class CapturingDevice : public AudioDevice {
public:
    int SampleRate() const override { return kRate; }
    bool WantsSamples() const override { return true; }
    // Ignores the time step, so the captured length depends only on the number of calls.
    int FramesWanted(float) override { return 256; }
    // Frames are interleaved stereo: count frames are 2 * count floats.
    void Submit(const float* frames, int count) override {
        got.insert(got.end(), frames, frames + 2 * count);
    }
    std::vector<float> got;
};

}  // namespace

TEST_F(AudioMixerTest, ManyLoudSoundsAtOnceNeverClip) {
    // Fifteen sources at 0.9 and fifteen at -0.9 cancel out; the next loop's fifteen at 0.9 leave
    // a sum of 13.5, far above the ceiling. The 1024 frames mixed are fewer than a clip's 4800, so
    // no source ends within the buffer.
    for (int i = 0; i < 30; ++i) Source(Constant(i % 2 ? 0.9f : -0.9f, 0.1f))->Play();
    for (int i = 0; i < 30; i += 2) Source(Constant(0.9f, 0.1f))->Play();
    std::vector<float> out(2 * 1024);
    mixer().Mix(out.data(), 1024, kRate);
    for (float v : out) {
        EXPECT_LE(std::fabs(v), AudioMixer::kCeiling);
        EXPECT_GT(std::fabs(v), 0.95f) << "fifteen more loud sounds than the others push it to the ceiling";
    }
}

TEST_F(AudioMixerTest, QuietSoundsPassUnchangedOnBothChannels) {
    Source(Constant(0.25f, 0.1f), 0.8f)->Play();
    Source(Constant(0.25f, 0.1f), 0.4f)->Play();
    std::vector<float> out(2 * 64);
    mixer().Mix(out.data(), 64, kRate);
    // 0.25 * 0.8 + 0.25 * 0.4 = 0.3, which the limiter has to leave alone.
    for (float v : out) EXPECT_FLOAT_EQ(v, 0.25f * 1.2f);
    EXPECT_FLOAT_EQ(AudioMixer::Limit(AudioMixer::kKnee), AudioMixer::kKnee);
    EXPECT_LE(AudioMixer::Limit(50.0f), AudioMixer::kCeiling);
    EXPECT_LT(AudioMixer::Limit(0.8f), 0.8f);
    EXPECT_GT(AudioMixer::Limit(0.9f), AudioMixer::Limit(0.8f)) << "louder stays louder below the ceiling";
    EXPECT_FLOAT_EQ(AudioMixer::Limit(-2.0f), -AudioMixer::Limit(2.0f));
}

TEST_F(AudioMixerTest, SourceStopsWhenItsClipEndsAndLoopsGoOn) {
    AudioSource* once = Source(Constant(0.1f, 0.25f));
    AudioSource* looped = Source(Constant(0.1f, 0.25f), 1, true);
    AudioSource* fast = Source(Constant(0.1f, 0.25f));
    // At pitch 2 the 0.25 s clip lasts 0.125 s, so it is over by the check at 0.15 s; the one at
    // normal speed ends between that check and the next, at 0.30 s.
    fast->pitch = 2;
    once->Play();
    looped->Play();
    fast->Play();
    // The null device keeps real time at the frame rate: sources end when they would be heard ending.
    world.StepSeconds(0.15f);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_FALSE(fast->isPlaying()) << "twice the speed, half the time";
    world.StepSeconds(0.15f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_EQ(mixer().PlayingCount(), 1);
    // Real time, not game time: a paused game still hears its sounds end.
    Time::SetTimeScale(0);
    once->Play();
    world.StepSeconds(0.3f);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(AudioMixerTest, PauseKeepsThePlaceAndDeactivationStops) {
    AudioSource* s = Source(Constant(0.1f, 1.0f));
    s->Play();
    world.StepSeconds(0.25f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Half a second passes while paused, and the place must still be 0.25 s.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(s->time(), 0.25f, 0.02f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 0.02f) << "Play resumes a paused source";
    // Deactivation is a stop, not a pause: the source leaves the mix, and Play is refused with a
    // log message while the node is inactive.
    s->node()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(mixer().PlayingCount(), 0);
    s->Play();
    EXPECT_TRUE(world.log.Contains("Can not play a disabled audio source"));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMixerTest, DestroyedSourceLeavesTheMix) {
    AudioSource* s = Source(Constant(0.1f, 1.0f));
    s->Play();
    world.scene.Destroy(s->node());
    world.StepFrames(2);
    EXPECT_EQ(mixer().PlayingCount(), 0);
}

TEST_F(AudioMixerTest, DeviceGetsTheFramesItWantsOnceAFrame) {
    CapturingDevice device;
    AudioDevice::SetCurrent(&device);
    // A clip at half the device's rate is stretched to its real length.
    Source(Constant(0.5f, 0.004f, kRate / 2))->Play();
    world.StepFrames(2);
    // Taken back before the assertion, which can leave the test early: the device is a local and
    // must not stay installed after it is gone.
    AudioDevice::SetCurrent(nullptr);
    ASSERT_EQ(device.got.size(), 2u * 2 * 256);
    // Index 2 * 190 is the first channel of frame 190. The clip's 96 samples at 24000 Hz cover 192
    // frames, so 190 still sounds and 195 is silent.
    EXPECT_FLOAT_EQ(device.got[2 * 190], 0.5f);
    EXPECT_FLOAT_EQ(device.got[2 * 195], 0.0f) << "0.004 s at 48000 Hz is 192 frames";
}

TEST(NullAudioDevice, KeepsTimeCarryingFractionsOfAFrame) {
    NullAudioDevice device;
    int total = 0;
    // Sixty steps add up to about one second and 6 microseconds, so the total may miss the sample
    // rate by one frame at most. Rounding up in each call would let the error grow with the number
    // of calls.
    for (int i = 0; i < 60; ++i) total += device.FramesWanted(1.0f / 60.0f + 1e-7f);
    EXPECT_NEAR(total, NullAudioDevice::kSampleRate, 1);
    EXPECT_EQ(device.FramesWanted(-1), 0);
    EXPECT_FALSE(device.WantsSamples());
}
