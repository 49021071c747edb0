#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "platform/core/Random.h"

namespace orb::test {
namespace {

struct FloatRange {
    float min;
    float max;
};

class RandomFloatRange : public testing::TestWithParam<FloatRange> {};

// A seeded run replays only while every draw is the one the standard distribution gives for the same
// engine state, ends included, whether the range is given at each draw or kept for many.
TEST_P(RandomFloatRange, DrawsWhatTheStandardDistributionDraws) {
    const FloatRange range = GetParam();
    const Random::Uniform kept(range.min, range.max);
    Random::Seed(20261222);
    std::mt19937_64 reference(20261222);
    for (int i = 0; i < 10000; ++i) {
        const float expected = range.max > range.min
                                   ? std::uniform_real_distribution<float>(
                                         range.min, std::nextafter(range.max, range.max + 1.0f))(reference)
                                   : range.min;
        const float drawn = i % 2 == 0 ? Random::Range(range.min, range.max) : kept.Draw();
        ASSERT_EQ(drawn, expected) << "draw " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRange,
                         testing::Values(FloatRange{0.0f, 1.0f}, FloatRange{-3.5f, 2.25f},
                                         FloatRange{-1.0f, 0.0f}, FloatRange{-2.0f, -0.5f},
                                         FloatRange{0.0f, 360.0f}, FloatRange{1.0e9f, 3.0e9f},
                                         FloatRange{-3.0e9f, -1.0e9f}, FloatRange{2.0f, 2.0f},
                                         FloatRange{5.0f, 1.0f}));

}  // namespace
}  // namespace orb::test
