/*
 * Converts the tracker state to JSON text and back. Writing builds one object with the flags and
 * the machine maps. Reading fills a fresh state member by member through the typed readers and
 * gives it out only if all of them accept their member, so a caller gets a complete state or none.
 */
#include "analytics/EventTrackerData.h"

#include <cmath>
#include <limits>

namespace orb {
namespace {

using Json = nlohmann::ordered_json;

Json ToObject(const MachineCounts& map) {
    // Starts as an object so that an empty map is written as {} and not as null.
    Json object = Json::object();
    for (const auto& [name, value] : map) {
        object[name] = value;
    }
    return object;
}

// A member that is missing leaves the field as it is; one of the wrong type is an error.
bool ReadFlag(const Json& root, const char* name, bool& field, std::string& error) {
    const auto found = root.find(name);
    if (found == root.end()) {
        return true;
    }
    // A null flag fails here, unlike a null map, which ReadMap takes as missing.
    if (!found->is_boolean()) {
        error = std::string("\"") + name + "\" is not true or false";
        return false;
    }
    field = found->get<bool>();
    return true;
}

// Takes a JSON number only if it fits int32_t exactly, and leaves out untouched otherwise.
// 2147483647 passes; 2147483648 and the string "5" do not.
bool ReadInt(const Json& value, int32_t& out) {
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_integer()) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, so the
        // two are checked apart. The check comes before the cast, which would turn 4294967297 into
        // 1.
        if (value.is_number_unsigned()) {
            const auto v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(kMax)) {
                return false;
            }
            out = static_cast<int32_t>(v);
            return true;
        }
        const auto v = value.get<int64_t>();
        if (v < kMin || v > kMax) {
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    // 3.0 is a whole number written as a float; 3.5 is not a count.
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // The range must be checked before the cast, since converting a double outside int32_t is
        // undefined. Both limits are exact as doubles, so the comparison loses nothing.
        if (std::trunc(v) != v || v < kMin || v > kMax) {
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    return false;
}

bool ReadMap(const Json& root, const char* name, MachineCounts& field, std::string& error) {
    const auto found = root.find(name);
    if (found == root.end() || found->is_null()) {
        return true;
    }
    if (!found->is_object()) {
        error = std::string("\"") + name + "\" is not an object";
        return false;
    }
    // Filled aside and moved in at the end, so a bad entry halfway leaves the field as it was.
    MachineCounts map;
    for (const auto& [machine, value] : found->items()) {
        int32_t number = 0;
        if (!ReadInt(value, number)) {
            error = std::string("\"") + name + "\" holds a value for \"" + machine +
                    "\" that is not a 32-bit integer";
            return false;
        }
        map[machine] = number;
    }
    field = std::move(map);
    return true;
}

}  // namespace

std::string EventTrackerData::ToJson() const {
    Json root = Json::object();
    root["firstOpenTracked"] = firstOpenTracked;
    root["firstTapToUnlockTracked"] = firstTapToUnlockTracked;
    root["firstTapToUpgradeTracked"] = firstTapToUpgradeTracked;
    root["firstReachUnlockMinimumTracked"] = firstReachUnlockMinimumTracked;
    root["levelMachinesBecomeUnlockableFirstTime"] = ToObject(levelMachinesBecomeUnlockableFirstTime);
    root["machinesSpinCounts"] = ToObject(machinesSpinCounts);
    root["machinesOpenCounts"] = ToObject(machinesOpenCounts);
    // Machine names come from content; one that isn't UTF-8 must not stop the file from being written.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Parsing runs with exceptions off, so broken text comes back as a discarded value and not as a
// throw. The chain of readers stops at the first member that fails, so the reason names that one.
// Members with other names are ignored.
std::optional<EventTrackerData> EventTrackerData::FromJson(std::string_view text, std::string* error) {
    std::string reason;
    const Json root = Json::parse(text, nullptr, false);
    EventTrackerData data;
    if (root.is_discarded()) {
        reason = "not JSON";
    } else if (!root.is_object()) {
        reason = "not a JSON object";
    } else if (ReadFlag(root, "firstOpenTracked", data.firstOpenTracked, reason) &&
               ReadFlag(root, "firstTapToUnlockTracked", data.firstTapToUnlockTracked, reason) &&
               ReadFlag(root, "firstTapToUpgradeTracked", data.firstTapToUpgradeTracked, reason) &&
               ReadFlag(root, "firstReachUnlockMinimumTracked", data.firstReachUnlockMinimumTracked,
                        reason) &&
               ReadMap(root, "levelMachinesBecomeUnlockableFirstTime",
                       data.levelMachinesBecomeUnlockableFirstTime, reason) &&
               ReadMap(root, "machinesSpinCounts", data.machinesSpinCounts, reason) &&
               ReadMap(root, "machinesOpenCounts", data.machinesOpenCounts, reason)) {
        // On success the caller's error string is left unchanged.
        return data;
    }
    if (error) {
        *error = reason;
    }
    // The partly filled data is dropped here, so values read before the bad member don't reach the
    // caller.
    return std::nullopt;
}

}  // namespace orb
