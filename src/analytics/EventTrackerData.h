#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orb {

// Per machine name, a level or a count. Machines keep the order in which they were first recorded, in
// memory and in the file.
using MachineCounts = nlohmann::ordered_map<std::string, int32_t>;

// What the tracker file "event_tracker.json" holds: the once-only flags and the per-machine maps.
struct EventTrackerData {
    bool firstOpenTracked = false;
    bool firstTapToUnlockTracked = false;
    bool firstTapToUpgradeTracked = false;
    bool firstReachUnlockMinimumTracked = false;
    MachineCounts levelMachinesBecomeUnlockableFirstTime;
    MachineCounts machinesSpinCounts;
    MachineCounts machinesOpenCounts;

    bool operator==(const EventTrackerData&) const = default;

    // One JSON object without indentation, members in the order above.
    std::string ToJson() const;
    // Missing members keep their defaults (a null map too); text that isn't JSON, or a member of the wrong
    // type, gives nothing and the reason in error.
    static std::optional<EventTrackerData> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace orb
