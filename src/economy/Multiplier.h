#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Event.h"

namespace orb {

// A whole-number income factor that only grows, stored under its name in the integer table; 1 is neutral.
class Multiplier {
  public:
    // The stored factor; 1 when nothing (or 0) is stored.
    explicit Multiplier(std::string name);

    const std::string& name() const { return _name; }
    int32_t value() const { return _value; }

    // Adds value; the first purchase replaces the neutral 1 instead of adding to it (1, +2 gives 2).
    void UpgradeBy(int32_t value);
    void Save();

    // The new factor, raised by UpgradeBy before it saves.
    Event<int32_t> onChanged;

  private:
    int32_t _value = 1;
    std::string _name;
};

}  // namespace orb
