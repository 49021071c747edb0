#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "persistence/DataManager.h"
#include "platform/device/DateTime.h"

namespace orb {

// The economy's way into the save store: every read goes through the store's recovery, so a damaged file
// is set aside and its value falls back to the default instead of stopping the game.
class StoredValues {
  public:
    StoredValues() = delete;

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0) {
        DataManager& store = DataManager::instance();
        return store.LoadOrRecover([&] { return store.GetInt(key, defaultValue); });
    }
    static bool GetBool(const std::string& key, bool defaultValue = false) {
        DataManager& store = DataManager::instance();
        return store.LoadOrRecover([&] { return store.GetBool(key, defaultValue); });
    }
    static double LoadDouble(const std::string& key) {
        DataManager& store = DataManager::instance();
        return store.LoadOrRecover([&] { return store.LoadDouble(key); });
    }
    static DateTime LoadDateTime(const std::string& key) {
        DataManager& store = DataManager::instance();
        return store.LoadOrRecover([&] { return store.LoadDateTime(key); });
    }

    // Each write of the integer table rewrites its whole file, so a value the table already holds is not
    // written again: a spin changes two or three entries of the many that an upgradeable's Save lists.
    static bool SetInt(const std::string& key, int32_t value) {
        DataManager& store = DataManager::instance();
        return store.LoadOrRecover([&] {
            const bool held = store.GetInt(key, std::numeric_limits<int32_t>::min()) == value &&
                              store.GetInt(key, std::numeric_limits<int32_t>::max()) == value;
            return held || store.SetInt(key, value);
        });
    }
    static bool SetBool(const std::string& key, bool value) {
        return SetInt(std::string(DataManager::BOOL_PREFIX) + key, value ? 1 : 0);
    }
    static bool Save(double value, const std::string& key) {
        return DataManager::instance().Save(value, key);
    }
    static bool Save(const DateTime& value, const std::string& key) {
        return DataManager::instance().Save(value, key);
    }
};

}  // namespace orb
