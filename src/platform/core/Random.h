#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

namespace orb {

// Uniform random numbers for the game; one process-wide generator, seeded by --seed for repeatable runs.
// The draws are inline: a level's layout asks for a few thousand of them at once.
class Random {
  public:
    static void Seed(uint64_t seed) { engine().seed(seed); }
    // A float in [min, max] (both ends included).
    static float Range(float min, float max);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // A float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }
    static std::mt19937_64& engine() { return s_engine; }

    // Range(min, max) for a range drawn from many times (a layout's jitter): the same numbers, with the
    // range's span worked out once instead of at every draw.
    class Uniform {
      public:
        Uniform(float min, float max)
            : _min(min), _span(max > min ? NextUp(max) - min : 0.0f), _empty(!(max > min)) {}
        float Draw() const { return _empty ? _min : Unit() * _span + _min; }

      private:
        float _min;
        float _span;
        bool _empty;
    };

  private:
    // Made before main like any namespace-scope object, so a draw costs no guard check and no call. No static
    // initializer draws from it.
    static inline std::mt19937_64 s_engine{std::random_device{}()};

    // One draw scaled by 2^-64 and kept below 1.
    static float Unit() {
        const float unit = static_cast<float>(engine()()) * 0x1p-64f;
        return unit >= 1.0f ? 0x1.fffffep-1f : unit;
    }

    // std::nextafter(x, x + 1.0f) without the library call: the next float up, or x itself where adding one
    // doesn't move it (large values, infinity).
    static float NextUp(float x) {
        if (!(x + 1.0f > x)) {
            return x;
        }
        if (x == 0.0f) {
            return std::numeric_limits<float>::denorm_min();
        }
        const uint32_t bits = std::bit_cast<uint32_t>(x);
        return std::bit_cast<float>(x > 0.0f ? bits + 1 : bits - 1);
    }
};

// The same numbers as std::uniform_real_distribution<float>(min, nextafter(max)) over the 64-bit engine:
// one draw scaled by 2^-64, kept below 1, stretched over the range.
inline float Random::Range(float min, float max) {
    return Uniform(min, max).Draw();
}

inline int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    std::uniform_int_distribution<int32_t> distribution(min, maxExclusive - 1);
    return distribution(engine());
}

}  // namespace orb
