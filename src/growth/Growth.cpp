#include "growth/Growth.h"

#include <cmath>

namespace orb {

double Growth::Steps(double value, std::span<const GrowRule> rules, int32_t firstStep, int32_t endStep) {
    // An empty list has nothing to grow by; treating it as no growth keeps a content slip harmless.
    if (rules.empty()) {
        return value;
    }
    for (int32_t step = firstStep < 0 ? 0 : firstStep; step < endStep; ++step) {
        const GrowRule& rule = RuleAt(step, rules);
        const double factor = static_cast<double>(rule.growFactor);
        value = rule.isAdd ? value + factor : value + value * factor;
        value = RoundStep(value);
    }
    return value;
}

const GrowRule& Growth::RuleAt(int32_t step, std::span<const GrowRule> rules) {
    const GrowRule* passed = &rules.front();
    for (const GrowRule& rule : rules) {
        if (rule.afterLevel > step) {
            break;
        }
        passed = &rule;
    }
    return *passed;
}

double Growth::RoundStep(double value) {
    // fmod keeps the sign of value, so negative values are cut towards zero and halves of positive ones go
    // up.
    const double fraction = std::fmod(value, 1.0);
    return fraction >= 0.5 ? value - fraction + 1.0 : value - fraction;
}

}  // namespace orb
