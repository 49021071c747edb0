#pragma once

#include <string>

#include "platform/device/TimeSpan.h"

namespace orb {

// The short clock text of the booster countdowns: "42", "5:3", "2:15:30" (no zero padding, no days).
class TimeSpanExtension {
  public:
    TimeSpanExtension() = delete;

    static std::string ToStringFormatted(const TimeSpan& ts);
};

}  // namespace orb
