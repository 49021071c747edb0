/*
 * Checks Gradient::Evaluate on a table of gradients, times and expected colours. Colour keys and
 * alpha keys are separate tracks, each blended linearly between its own neighbours and held beyond
 * its ends, and several rows place the two sets of keys at different times to show it. One test
 * body compares the four channels of a row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Gradient.h"

namespace orb::test {
namespace {

// One table row; what labels a failure in whichever channel differs.
struct GradientCase {
    const char* what;
    Gradient gradient;
    float t;
    Color expected;
};

const Color kRed = Color::red();
const Color kBlue = Color::blue();
const Color kGreen = Color::green();

class GradientEvaluate : public testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluate, BlendsColourAndAlphaKeysLinearlyAndClamps) {
    const GradientCase& c = GetParam();
    const Color got = c.gradient.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.what;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.what;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.what;
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.what;
}

// The constructor takes the colour keys and then the alpha keys, each a value followed by its
// time. Here red turns to blue while alpha falls from 1 to 0.
const Gradient kRedToBlueFading({{kRed, 0.0f}, {kBlue, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
// Keys given out of order, and alpha keys at other times than the colour keys.
const Gradient kThreeKeys({{kBlue, 1.0f}, {kRed, 0.0f}, {kGreen, 0.5f}}, {{0.5f, 0.2f}, {1.0f, 0.6f}});

// For kThreeKeys at 0.25, colour is halfway from red at 0 to green at 0.5. Alpha runs from 0.5 at
// 0.2 to 1 at 0.6, so it is an eighth along: 0.5 + 0.5 × 0.05 / 0.4 = 0.5625. At 0.75 alpha is
// past its last key and stays at 1. With colour keys but no alpha keys, alpha is 1.
INSTANTIATE_TEST_SUITE_P(
    Table, GradientEvaluate,
    testing::Values(GradientCase{"before the range", kRedToBlueFading, -1.0f, {1, 0, 0, 1}},
                    GradientCase{"first key", kRedToBlueFading, 0.0f, {1, 0, 0, 1}},
                    GradientCase{"halfway", kRedToBlueFading, 0.5f, {0.5f, 0, 0.5f, 0.5f}},
                    GradientCase{"a quarter", kRedToBlueFading, 0.25f, {0.75f, 0, 0.25f, 0.75f}},
                    GradientCase{"last key", kRedToBlueFading, 1.0f, {0, 0, 1, 0}},
                    GradientCase{"beyond the range", kRedToBlueFading, 7.0f, {0, 0, 1, 0}},
                    GradientCase{"sorted keys, first segment", kThreeKeys, 0.25f, {0.5f, 0.5f, 0, 0.5625f}},
                    GradientCase{"sorted keys, second segment", kThreeKeys, 0.75f, {0, 0.5f, 0.5f, 1.0f}},
                    GradientCase{"alpha held before its first key", kThreeKeys, 0.1f, {0.8f, 0.2f, 0, 0.5f}},
                    GradientCase{"no keys: opaque white", Gradient(), 0.3f, {1, 1, 1, 1}},
                    GradientCase{"colour keys' own alpha is ignored",
                                 Gradient({{Color::clear(), 0.0f}}, {}),
                                 0.5f,
                                 {0, 0, 0, 1}},
                    GradientCase{"two colours carry their alpha",
                                 Gradient::TwoColors({1, 1, 1, 1}, {0, 0, 0, 0}),
                                 0.5f,
                                 {0.5f, 0.5f, 0.5f, 0.5f}}));

}  // namespace
}  // namespace orb::test
