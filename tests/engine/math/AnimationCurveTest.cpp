/*
 * Checks keyframe curves, both evaluated between and beyond their keys and loaded from JSON. A
 * failed load returns no curve and puts the reason in the error string, which the bad cases search
 * for the field at fault.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, HermiteBetweenKeysAndClampedEnds) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    struct Case {
        float t, expected;
    };
    // The slope is 4 / 2 = 2, so time 0.5 gives 1. Times -1 and 9 lie outside the keys and take
    // the end values 0 and 4.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 1}, Case{1, 2}, Case{2, 4}, Case{9, 4}}) {
        EXPECT_NEAR(linear.Evaluate(c.t), c.expected, 1e-5f) << c.t;
    }
    // Flat tangents ease in and out: a smoothstep between the values.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    // A constant (infinite tangent) key steps.
    const float inf = std::numeric_limits<float>::infinity();
    // The fields are time, value, in tangent and out tangent, so both infinite tangents face the
    // segment between the keys.
    const AnimationCurve step({{0, 1, 0, inf}, {1, 5, inf, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurve, LoadsBothJsonFormsAndNamesBadFields) {
    std::string error;
    auto longForm = AnimationCurve::FromJson(
        *ParseJson(R"({"keys":[{"time":1,"value":3},{"time":0,"value":1,"outTangent":2}]})"), error);
    ASSERT_TRUE(longForm) << error;
    EXPECT_FLOAT_EQ(longForm->Keys().front().time, 0);  // sorted on load
    EXPECT_FLOAT_EQ(longForm->Duration(), 1);
    auto shortForm = AnimationCurve::FromJson(*ParseJson("[[0,0,0,1],[1,1,1,0]]"), error);
    ASSERT_TRUE(shortForm) << error;
    EXPECT_NEAR(shortForm->Evaluate(0.5f), 0.5f, 1e-5f);
    auto roundTrip = AnimationCurve::FromJson(shortForm->ToJson(), error);
    ASSERT_TRUE(roundTrip);
    EXPECT_FLOAT_EQ(roundTrip->Evaluate(0.3f), shortForm->Evaluate(0.3f));

    struct Bad {
        const char* text;
        const char* error;
    };
    for (Bad b :
         {Bad{R"({"key":[]})", "field 'keys' missing"}, Bad{R"({"keys":[{"time":0}]})", "keys[0].value"},
          Bad{R"([[0,"x"]])", "keys[0]"}, Bad{R"({"keys":3})", "must be a list"}}) {
        // Cleared so that a message from the previous case cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(AnimationCurve::FromJson(*ParseJson(b.text), error)) << b.text;
        EXPECT_NE(error.find(b.error), std::string::npos) << error;
    }
}
