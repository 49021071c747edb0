/*
 * Joins hours, minutes and seconds with colons, starting at the first unit that is not zero.
 */
#include "ui/format/TimeSpanExtension.h"

namespace orb {

std::string TimeSpanExtension::ToStringFormatted(const TimeSpan& ts) {
    std::string text;
    if (ts.hours() > 0) {
        text += std::to_string(ts.hours());
        text += ':';
    }
    // Zero minutes stay once hours are shown: 2:0:5, not 2:5.
    if (ts.minutes() > 0 || ts.hours() > 0) {
        text += std::to_string(ts.minutes());
        text += ':';
    }
    text += std::to_string(ts.seconds());
    return text;
}

}  // namespace orb
