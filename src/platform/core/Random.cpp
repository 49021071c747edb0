/*
 * Draws uniform floats and integers from one shared generator, so reseeding affects both.
 */
#include "platform/core/Random.h"

namespace orb {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(uint64_t seed) {
    engine().seed(seed);
}

float Random::Range(float min, float max) {
    // Negated so that a NaN bound also returns min.
    if (!(max > min)) {
        return min;
    }
    // The distribution excludes its upper bound; the next float up lets max itself come out.
    std::uniform_real_distribution<float> distribution(min, std::nextafter(max, max + 1.0f));
    return distribution(engine());
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Both ends count here: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int32_t> distribution(min, maxExclusive - 1);
    return distribution(engine());
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace orb
