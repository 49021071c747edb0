#pragma once

#include <cstdint>
#include <span>

namespace orb {

// One growth rule: from the level step afterLevel on, a value grows by growFactor (isAdd) or by that
// fraction of itself, until a later rule takes over.
struct GrowRule {
    int32_t afterLevel = 0;
    float growFactor = 0.0f;
    bool isAdd = false;
};

// The one growth formula of the game (circle health, damage, spin prices), below the field and the economy
// that both use it.
class Growth {
  public:
    Growth() = delete;

    // value after the steps firstStep .. endStep - 1, rounded to a whole number after every step. Growing in
    // pieces gives what growing at once gives, so a caller can keep a grown value and continue. Level 0 (or
    // an empty rule list) leaves the value as it is, unrounded.
    static double Steps(double value, std::span<const GrowRule> rules, int32_t firstStep, int32_t endStep);

    // The rule in force at the step: the last rule whose afterLevel is not above it, else the first rule.
    static const GrowRule& RuleAt(int32_t step, std::span<const GrowRule> rules);

  private:
    static double RoundStep(double value);
};

}  // namespace orb
