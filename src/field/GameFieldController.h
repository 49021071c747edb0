#pragma once

#include <cstdint>
#include <span>

#include "persistence/SceneSingleton.h"

namespace orb {

// One growth rule: from the level step afterLevel on, a value grows by growFactor (isAdd) or by that
// fraction of itself, until a later rule takes over.
struct GrowRule {
    int32_t afterLevel = 0;
    float growFactor = 0.0f;
    bool isAdd = false;
};

// Owns the state of the play field. For now it holds the level number and the one growth formula that the
// whole game uses (circle health, damage, spin prices); the circles and the layout come with the field.
class GameFieldController : public SceneSingleton<GameFieldController> {
  public:
    static constexpr const char* KEY_LEVEL_CURRENT = "levelCurrent";

    int32_t levelCurrent() const { return _levelCurrent; }

    // baseValue grown over level steps, rounded to a whole number after every step; a negative level means
    // the current level.
    double GetGrowed(double baseValue, std::span<const GrowRule> rules, int32_t level) const;

    // The formula itself, for callers without a field: value after the steps firstStep .. endStep - 1.
    // Growing in pieces gives what growing at once gives, so a caller can keep a grown value and continue.
    // Level 0 (or an empty rule list) leaves the value as it is, unrounded.
    static double GrowSteps(double value, std::span<const GrowRule> rules, int32_t firstStep,
                            int32_t endStep);

  protected:
    void Awake() override;

  private:
    // The rule in force at the step: the last rule whose afterLevel is not above it, else the first rule.
    static const GrowRule& _GetGrowForLevel(int32_t level, std::span<const GrowRule> rules);
    static double RoundStep(double value);

    int32_t _levelCurrent = 0;
};

}  // namespace orb
