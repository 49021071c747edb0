/*
 * Keeps the preferences as one JSON object in memory, read from disk at the first access and
 * shared by all calls. Getters answer from memory, while a change updates the object and queues
 * the whole of it with the save writer. The shared object has no lock here, so calls from
 * different threads must not overlap.
 */
#include "platform/storage/PreferenceStore.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/TextFile.h"

namespace orb {
namespace {

struct Store {
    bool loaded = false;
    // Fixed at load time, so saves go back to the file the values came from; a new data root
    // counts only after Reload.
    std::filesystem::path file;
    nlohmann::json values = nlohmann::json::object();
};

Store& State() {
    static Store store;
    return store;
}

// Has no colons, as it ends up in a file name: 20270102T030405Z.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

Store& Loaded() {
    Store& store = State();
    if (store.loaded) {
        return store;
    }
    // Set before reading, so a missing or damaged file also counts as loaded and isn't tried again
    // at every access.
    store.loaded = true;
    store.file = DataFolder::Root() / PreferenceStore::kFileName;
    store.values = nlohmann::json::object();
    // A store of the same run may have saved a moment ago, with the write still queued.
    std::optional<std::string> text = SaveWriter::Shared().Queued(store.file);
    if (!text) {
        text = TextFile::Read(store.file);
    }
    if (!text) {
        return store;
    }
    // With exceptions off, broken text yields a discarded value. That fails the object test below,
    // as does valid JSON of another kind, such as an array.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
        store.values = std::move(parsed);
        return store;
    }
    // Keep the broken file for inspection and start with defaults, so settings never block the game.
    if (const auto aside = TextFile::MoveAside(store.file, ".damaged-" + UtcStamp())) {
        Log::Warning("Preference file is damaged; set aside as " + aside->filename().string());
    } else {
        Log::Warning("Preference file is damaged and could not be set aside; starting empty");
    }
    return store;
}

// True means that the write is queued, not that it has reached the disk.
bool Persist(const Store& store) {
    // Durably, off the frame, in order with the saves; a failure shows in the saving state.
    SaveWriter::Shared().Write(
        store.file, store.values.dump(1, '\t', false, nlohmann::json::error_handler_t::replace), false);
    return true;
}

template <class Value>
bool Set(const std::string& key, Value value) {
    Store& store = Loaded();
    // Replaces an earlier value of any type, after which the getter for the old type returns its
    // default.
    store.values[key] = std::move(value);
    return Persist(store);
}

}  // namespace

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) {
    const nlohmann::json& values = Loaded().values;
    const auto found = values.find(key);
    if (found == values.end() || !found->is_number_integer()) {
        return defaultValue;
    }
    const auto value = found->get<int64_t>();
    // A stored 3000000000 fits 64 bits but not 32, so it gives the default instead of a wrapped
    // number.
    return value < INT32_MIN || value > INT32_MAX ? defaultValue : static_cast<int32_t>(value);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    const nlohmann::json& values = Loaded().values;
    const auto found = values.find(key);
    // A whole number written without a decimal point, such as 3, is an integer in JSON and gives
    // the default here.
    return found != values.end() && found->is_number_float() ? found->get<float>() : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json& values = Loaded().values;
    const auto found = values.find(key);
    return found != values.end() && found->is_string() ? found->get<std::string>() : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) {
    return Loaded().values.contains(key);
}

bool PreferenceStore::SetInt(const std::string& key, int32_t value) {
    return Set(key, value);
}

bool PreferenceStore::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; the library would write null, and the value would be lost at
    // the next load.
    if (!std::isfinite(value)) {
        Log::Error("Preference '" + key + "' refused a non-finite float");
        return false;
    }
    // Stored as a JSON float even when whole, so it reads back as a float and not as an int.
    return Set(key, static_cast<double>(value));
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
    return Set(key, value);
}

bool PreferenceStore::DeleteKey(const std::string& key) {
    Store& store = Loaded();
    // Nothing was removed, so the file needs no new write and the call still succeeds.
    if (store.values.erase(key) == 0) {
        return true;
    }
    return Persist(store);
}

void PreferenceStore::Reload() {
    // The old values stay in memory until the next access replaces them. Changes still waiting to
    // be written aren't lost, because loading looks in the save writer's queue first.
    State().loaded = false;
}

}  // namespace orb
