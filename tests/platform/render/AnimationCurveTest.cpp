/*
 * Checks AnimationCurve against values worked out from the cubic Hermite formula. A table of
 * curves, times and expected values runs through one parameterised test, and covers the ends,
 * sorting, steps and curves with one key or none. A separate test builds a curve with AddKey and
 * checks that it overshoots and still meets its keys.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/AnimationCurve.h"

namespace orb::test {
namespace {

// One table row; what is printed with a failure, because the row's number alone says little.
struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

class AnimationCurveEvaluate : public testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveEvaluate, FollowsHermiteSegmentsAndHoldsTheEnds) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

// As a tangent, infinity marks a step: the earlier key's value is held until the next key's time.
constexpr float kStep = std::numeric_limits<float>::infinity();

// A bump with smooth tangents chosen by the curve: 2 at the start, 0 at the peak, -2 at the end.
const AnimationCurve kBump{Keyframe(0.0f, 0.0f), Keyframe(0.5f, 1.0f), Keyframe(1.0f, 0.0f)};

// Keyframe takes time, value, in tangent and out tangent; Linear takes the start time and value,
// then the end's. Linear(2, 10, 4, 0) at 3.5 is three quarters along: 10 - 7.5 = 2.5. For kBump at
// 0.25, s is 0.5 in a segment of span 0.5, so h01 × 1 gives 0.5 and h10 × span × tangent gives
// 0.125 × 0.5 × 2 = 0.125, together 0.625.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationCurveEvaluate,
    testing::Values(
        CurveCase{"linear, inside", AnimationCurve::Linear(0, 0, 1, 2), 0.25f, 0.5f},
        CurveCase{"linear, held before", AnimationCurve::Linear(0, 0, 1, 2), -3.0f, 0.0f},
        CurveCase{"linear, held after", AnimationCurve::Linear(0, 0, 1, 2), 3.0f, 2.0f},
        CurveCase{"linear over another range", AnimationCurve::Linear(2, 10, 4, 0), 3.5f, 2.5f},
        CurveCase{"ease in-out, middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        CurveCase{"ease in-out, a quarter is 3s²-2s³", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f,
                  0.15625f},
        CurveCase{"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3.0f},
        // out tangent 4 over a span of 2: h10 × span × tangent = 0.125 × 2 × 4, plus h01 × 1 = 0.5
        CurveCase{"given tangents scale with the span",
                  AnimationCurve{Keyframe(0, 0, 0, 4), Keyframe(2, 1, 0, 0)}, 1.0f, 1.5f},
        CurveCase{"smooth tangents pass through the peak", kBump, 0.5f, 1.0f},
        CurveCase{"smooth tangents between keys", kBump, 0.25f, 0.625f},
        CurveCase{"smooth tangents are symmetric", kBump, 0.75f, 0.625f},
        CurveCase{"keys are sorted", AnimationCurve{Keyframe(1, 1, 1, 1), Keyframe(0, 0, 1, 1)}, 0.5f, 0.5f},
        CurveCase{"an infinite tangent steps", AnimationCurve{Keyframe(0, 1, 0, kStep), Keyframe(1, 2)}, 0.9f,
                  1.0f},
        CurveCase{"an infinite in tangent of the next key steps too",
                  AnimationCurve{Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 5, kStep, 0)}, 1.5f, 1.0f},
        CurveCase{"two keys at one time jump to the later",
                  AnimationCurve{Keyframe(0, 0), Keyframe(1, 1), Keyframe(1, 3), Keyframe(2, 3)}, 1.0f, 3.0f},
        // h00 + h11 × span × -2 at s = 0.98: 0.001184 + 0.019208
        CurveCase{"the last of several segments", kBump, 0.99f, 0.020392f},
        CurveCase{"a single key is flat", AnimationCurve{Keyframe(0.3f, 4.0f)}, 0.9f, 4.0f},
        CurveCase{"no keys give 0", AnimationCurve(), 0.5f, 0.0f}));

TEST(AnimationCurve, AnOvershootingGrowInPassesThroughItsKeys) {
    // The shape a pop-in uses: past full size, then settling.
    AnimationCurve grow{Keyframe(0.0f, 0.0f), Keyframe(0.7f, 1.2f)};
    // Added after construction, so the curve has to take in a new last key, and 0.7 turns from its
    // end into an inner key.
    grow.AddKey(Keyframe(1.0f, 1.0f));
    EXPECT_NEAR(grow.Evaluate(0.7f), 1.2f, 1e-5f);
    // The curve passes full size before its peak; even a straight line to (0.7, 1.2) would be at
    // about 1.03 here.
    EXPECT_GT(grow.Evaluate(0.6f), 1.0f);
    EXPECT_NEAR(grow.Evaluate(1.0f), 1.0f, 1e-5f);
    // length() counts keys and is not a duration.
    EXPECT_EQ(grow.length(), 3);
}

}  // namespace
}  // namespace orb::test
