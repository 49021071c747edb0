#pragma once

#include <cstdint>
#include <string>

namespace orb {

// The preference store: small settings (ints, floats, strings by key) kept in "preferences.json" in the data
// folder and rewritten atomically on every change.
class PreferenceStore {
  public:
    static constexpr const char* kFileName = "preferences.json";

    // A missing key, or one holding another type, gives the default.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);

    // Each change is written at once; false (with a log line) when the file couldn't be written, in which
    // case the value is still held for this run. SetFloat refuses NaN and infinities.
    static bool SetInt(const std::string& key, int32_t value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool DeleteKey(const std::string& key);

    // Forgets what is held and reads the file of the current data folder again on next use.
    static void Reload();
};

}  // namespace orb
