/*
 * Checks that feedback calls reach the service currently installed and fall to a built-in recorder
 * when there is none. Callers go through Current(), while the tests read the results back through
 * Recording(). The recorders outlive a single test, so each test starts with ClearRecordings to
 * drop what an earlier one left behind.
 */
#include <gtest/gtest.h>

#include "framework/services/Recordings.h"

using namespace framework;

namespace {

class CountingSounds : public Sounds {
public:
    void PlaySound(std::string_view, engine::Vec3, float, float) override { ++calls; }
    int calls = 0;
};

}  // namespace

TEST(FeedbackServices, CallsGoToTheRecorderUntilAnImplementationIsInstalled) {
    ClearRecordings();
    Sounds::Current().PlaySound("Pop_1");

    // SetCurrent is given the address of this local, so the recorder has to be put back before the
    // test returns.
    CountingSounds real;
    Sounds::SetCurrent(&real);
    Sounds::Current().PlaySound("Pop_2");
    Sounds::SetCurrent(nullptr);
    Sounds::Current().PlaySound("Pop_1");

    EXPECT_EQ(real.calls, 1);
    EXPECT_EQ(Sounds::Recording().Played(), (std::vector<std::string>{"Pop_1", "Pop_1"}));
    EXPECT_EQ(Sounds::Recording().Count("Pop_1"), 2);
    EXPECT_EQ(Sounds::Recording().Count("Pop_2"), 0);
}

TEST(FeedbackServices, RecordersKeepWhatWasAskedAndClearTogether) {
    ClearRecordings();
    Haptics::Current().Play(HapticPreset::Selection);
    Haptics::Current().Play(HapticPreset::LightImpact);
    Feedback::Current().Scale({.duration = 0.6f, .offsetYAxis = true});
    Feedback::Current().Flash({});
    Feedback::Current().HitStop();
    FloatingTextService::Current().ShowText({.text = "LEVEL UP", .textSize = 2});

    EXPECT_EQ(Haptics::Recording().Played(),
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::LightImpact}));
    ASSERT_EQ(Feedback::Recording().Scales().size(), 1u);
    EXPECT_FLOAT_EQ(Feedback::Recording().Scales()[0].duration, 0.6f);
    // The call did not set offsetScale, so 1.5 is the request's default; the 0.3 of the flash and
    // the 0.065 of the hit stop are defaults too.
    EXPECT_FLOAT_EQ(Feedback::Recording().Scales()[0].offsetScale, 1.5f);
    EXPECT_FLOAT_EQ(Feedback::Recording().Flashes()[0].duration, 0.3f);
    ASSERT_EQ(Feedback::Recording().TimeEffects().size(), 1u);
    EXPECT_FLOAT_EQ(Feedback::Recording().TimeEffects()[0].delay, 0.065f);
    EXPECT_EQ(FloatingTextService::Recording().Shown()[0].text, "LEVEL UP");

    ClearRecordings();
    EXPECT_TRUE(Haptics::Recording().Played().empty());
    EXPECT_TRUE(Feedback::Recording().Scales().empty());
    EXPECT_TRUE(FloatingTextService::Recording().Shown().empty());
}

TEST(FeedbackServices, RecordersStayBoundedInLongRuns) {
    ClearRecordings();
    for (size_t i = 0; i < kRecordLimit + 10; ++i)
        Sounds::Current().PlaySound(i == kRecordLimit + 9 ? "Last" : "Pop_1");
    // The size is checked as an upper bound, which leaves open how many old entries are dropped at
    // once. The newest call must be kept, so the last one has a name of its own.
    EXPECT_LE(Sounds::Recording().Played().size(), kRecordLimit);
    EXPECT_EQ(Sounds::Recording().Played().back(), "Last");
    ClearRecordings();
}
