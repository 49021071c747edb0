#pragma once

#include <cstdint>
#include <random>

namespace orb {

// Uniform random numbers for the game; one process-wide generator, seeded by --seed for repeatable runs.
class Random {
  public:
    static void Seed(uint64_t seed);
    // A float in [min, max] (both ends included).
    static float Range(float min, float max);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // A float in [0, 1].
    static float value();
    static std::mt19937_64& engine();
};

}  // namespace orb
