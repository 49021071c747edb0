#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "persistence/Decimal.h"
#include "persistence/SaveFileDamaged.h"
#include "platform/core/Event.h"
#include "platform/device/DateTime.h"

namespace orb {

class SaveCipher;
class SaveWriter;

// Something that enumerates key/value pairs the way std::map and std::unordered_map do.
template <class Map>
concept IsDictionary = requires(const Map& map) {
    typename Map::key_type;
    typename Map::mapped_type;
    { map.begin()->first } -> std::convertible_to<const typename Map::key_type&>;
    { map.begin()->second } -> std::convertible_to<const typename Map::mapped_type&>;
};

// The game's store of progress: one enciphered file per storage key in the folder "data" of the data folder,
// typed save and load operations, and a table of integers and booleans kept in one file.
//
// Loads of a missing file give the type's default. A file that exists but can't be read back (empty,
// unreadable, not a regular file, undecipherable, unparsable, inconsistent) throws SaveFileDamaged;
// LoadOrRecover sets it aside and falls back to the previous copy, else to the default.
// Saves are enciphered and written by the SaveWriter's thread, in order; the calling thread only makes the
// text.
class DataManager {
  public:
    static constexpr std::string_view DICTIONARY_DIVIDER = "-dict-";
    static constexpr const char* KEY_DICT_INT = "_dictInt";
    static constexpr std::string_view BOOL_PREFIX = "bool_";

    // Created on first use in the data folder of that moment.
    static DataManager& instance();
    // Forgets the instance (and its integer table) after what it queued has been written.
    static void Dispose();
    // Writes by this store go to writer from now on (nullptr: the process-wide one); for tests.
    static void UseWriter(class SaveWriter* writer);

    // Waits until every queued save is on disk (or has failed), then hands back the failed batches. The
    // game calls it when it pauses and when it quits.
    void Flush();
    // False while saves fail; the game is then not saving and says so once in its log.
    bool savingOk() const;
    // Raised on the main thread when savingOk changes (seen at a flush or a batch), for a warning on screen.
    Event<bool> onSavingChanged;

    const std::filesystem::path& pathData() const { return _pathData; }
    // Base64 of the key's UTF-8 bytes with "/" replaced by "-", inside pathData; worked out once per key.
    const std::filesystem::path& FilePathOf(const std::string& key) const;

    // Saves queue the file for the writer and return true when they did; a write that fails later (also one
    // that can't be enciphered) shows in savingOk.
    // Values (booleans, ints, strings, records with to_json/from_json) go into {"value": ...}.
    template <class T>
    bool Save(const T& data, const std::string& filename) {
        // Text literals and views are stored as strings.
        using Value = std::conditional_t<std::is_convertible_v<const T&, std::string_view>, std::string, T>;
        return WriteFile(Serealize(WrapperPrimitive<Value>{Value(data)}), filename);
    }
    // The 15-digit general text, unwrapped. NaN and infinities are refused, keeping the last good value.
    bool Save(double data, const std::string& filename);
    bool Save(const Decimal& data, const std::string& filename);
    // {"value": "M/d/yyyy h:mm:ss tt"}: whole seconds, no kind.
    bool Save(const DateTime& data, const std::string& filename);

    // Lists and arrays go into {"array": [...]}; any other object is stored as its own JSON.
    template <class T, class Allocator>
    bool SaveArray(const std::vector<T, Allocator>& data, const std::string& filename) {
        return WriteFile(SerealizeList(data), filename);
    }
    template <class T, std::size_t N>
    bool SaveArray(const std::array<T, N>& data, const std::string& filename) {
        return WriteFile(SerealizeArray(std::vector<T>(data.begin(), data.end())), filename);
    }
    template <class T, std::size_t N>
    bool SaveArray(const T (&data)[N], const std::string& filename) {
        return WriteFile(SerealizeArray(std::vector<T>(std::begin(data), std::end(data))), filename);
    }
    template <class T>
    bool SaveArray(const T& data, const std::string& filename) {
        return WriteFile(Dump(nlohmann::json(data)), filename);
    }

    // The keys as {"array": [...]}, then "-dict-", then the values the same way, paired by position. A key
    // must not contain "-dict-"; values may.
    template <IsDictionary Map>
    bool SaveDictionary(const Map& dict, const std::string& filename) {
        std::vector<typename Map::key_type> keys;
        std::vector<typename Map::mapped_type> values;
        keys.reserve(dict.size());
        values.reserve(dict.size());
        for (const auto& [key, value] : dict) {
            keys.push_back(key);
            values.push_back(value);
        }
        return WriteFile(SerealizeList(keys) + std::string(DICTIONARY_DIVIDER) + SerealizeList(values),
                         filename);
    }

    // What Save stored, or T{} when there is no file. Dates and decimals go to their own loaders; doubles
    // must use LoadDouble, since Save(double) doesn't wrap them.
    template <class T>
    T Load(const std::string& filename) {
        static_assert(!std::is_same_v<T, double>, "doubles are stored unwrapped: load them with LoadDouble");
        if constexpr (std::is_same_v<T, DateTime>) {
            return LoadDateTime(filename);
        } else if constexpr (std::is_same_v<T, Decimal>) {
            return LoadDecimal(filename);
        } else {
            const std::string text = ReadTextFile(filename);
            if (text.empty()) {
                return T{};
            }
            return Deserealize<WrapperPrimitive<T>>(text, filename).value;
        }
    }
    // 0 when absent. A text that isn't a number logs "Can't parse to decimal: <text>" and is damaged.
    Decimal LoadDecimal(const std::string& filename);
    // 0 when absent. A text that isn't a finite number logs "Can't parse to double: <text>" and is damaged.
    double LoadDouble(const std::string& filename);
    // The zero date when absent or when the stored text isn't a date; kind Unspecified.
    DateTime LoadDateTime(const std::string& filename);
    // An empty vector when absent; the same for what was saved as a list or as an array.
    template <class T>
    std::vector<T> LoadArray(const std::string& filename) {
        const std::string text = ReadTextFile(filename);
        return text.empty() ? std::vector<T>{} : DeserealizeArray<T>(text, filename);
    }
    template <class T>
    std::vector<T> LoadList(const std::string& filename) {
        return LoadArray<T>(filename);
    }
    // Empty when absent. A text without the divider, with lists of different length or with a key twice is
    // damaged.
    template <class K, class V>
    std::map<K, V> LoadDictionary(const std::string& filename) {
        const std::string text = ReadTextFile(filename);
        if (text.empty()) {
            return {};
        }
        const std::size_t divider = text.find(DICTIONARY_DIVIDER);
        if (divider == std::string::npos) {
            throw SaveFileDamaged(filename, "the dictionary has no divider");
        }
        std::vector<K> keys = DeserealizeArray<K>(text.substr(0, divider), filename);
        std::vector<V> values =
            DeserealizeArray<V>(text.substr(divider + DICTIONARY_DIVIDER.size()), filename);
        std::map<K, V> dict;
        if (keys.size() != values.size()) {
            throw SaveFileDamaged(filename, "its key and value lists differ in length");
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!dict.emplace(std::move(keys[i]), std::move(values[i])).second) {
                throw SaveFileDamaged(filename, "the dictionary holds a key twice");
            }
        }
        return dict;
    }

    // The integer table: loaded from "_dictInt" on first use, then held; every SetInt rewrites the file.
    // If the file is damaged these throw and the table stays unloaded, so the next call reads it again.
    // Keys are printable ASCII without "?" (what a damaged key deciphers into); SetInt refuses others.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    bool SetInt(const std::string& key, int32_t value);
    // Stored as 1 or 0 under "bool_" + key; true only for exactly 1.
    bool GetBool(const std::string& key, bool defaultValue = false);
    bool SetBool(const std::string& key, bool value);

    // Holds the save files' writes while it lives; when the outermost batch ends it queues the integer table,
    // then every other held file in the order it was saved, as one group: a crash between the writes keeps
    // the level bought rather than the price paid, and when the table can't be written nothing else of the
    // batch is. Then the table's keys go back to their values from before the batch and the undo actions run
    // (at the next batch, flush or pause), so memory matches the disk. Don't Dispose inside a batch.
    class SaveBatch {
      public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

        // Runs if the batch never reached the disk: gives back what it paid, takes back what it bought.
        void OnRolledBack(std::function<void()> undo);

      private:
        DataManager& _store;
    };

    // Renames the key's file to "<name>.damaged-<UTC yyyyMMddTHHmmssZ>" beside it, never deleting it, and
    // logs a warning naming the key; the key then loads as absent. False when there was no file or the
    // rename failed.
    bool SetAsideDamaged(const std::string& key);

    // Runs load; when it throws SaveFileDamaged, sets that key's file aside and runs load again from the
    // key's previous copy, or when that is missing or damaged too, as never saved (the load's own default:
    // GetInt's defaultValue, LoadDouble's 0...). One log line names the key and what it loads from. A file
    // that can't be set aside stays where it is and the game plays on from memory. The game always starts.
    template <class F>
    auto LoadOrRecover(F&& load) -> std::invoke_result_t<F&> {
        using Result = std::invoke_result_t<F&>;
        // A loader may read several keys; each damaged one is recovered in turn.
        for (int attempt = 0; attempt < kRecoveryAttempts; ++attempt) {
            try {
                return load();
            } catch (const SaveFileDamaged& damaged) {
                Recover(damaged.key());
            }
        }
        return Result{};
    }

    // Where the previous generation of a key's file is kept.
    std::filesystem::path PreviousCopyOf(const std::string& key) const;

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;
    ~DataManager() = default;

  private:
    template <class T>
    struct Wrapper {
        std::vector<T> array;
        friend void to_json(nlohmann::json& json, const Wrapper& wrapper) {
            json = nlohmann::json::object();
            json["array"] = wrapper.array;
        }
        friend void from_json(const nlohmann::json& json, Wrapper& wrapper) {
            json.at("array").get_to(wrapper.array);
        }
    };
    template <class T>
    struct WrapperPrimitive {
        T value{};
        friend void to_json(nlohmann::json& json, const WrapperPrimitive& wrapper) {
            json = nlohmann::json::object();
            json["value"] = wrapper.value;
        }
        friend void from_json(const nlohmann::json& json, WrapperPrimitive& wrapper) {
            json.at("value").get_to(wrapper.value);
        }
    };

    static constexpr int kRecoveryAttempts = 16;

    // Where a recovered key reads from until it is saved again.
    enum class ReadFrom { File, PreviousCopy, Nothing };

    DataManager();

    void Recover(const std::string& key);
    SaveWriter& writer() const;
    // Runs the undo of batches that never reached the disk and raises onSavingChanged when it changed.
    void DeliverWriterNews();

    // The deciphered text, or "" when there is no file; throws SaveFileDamaged when it can't be deciphered.
    std::string ReadTextFile(const std::string& filename);
    bool WriteFile(const std::string& text, const std::string& filename);
    void EnsureFolder() const;
    // The cipher of the device identifier of this moment, made again only when the identifier changes.
    const std::shared_ptr<const SaveCipher>& Cipher();
    std::map<std::string, int32_t>& IntTable();

    static std::string Dump(const nlohmann::json& json);
    // Throws SaveFileDamaged naming the key when the reader rejects the text.
    static nlohmann::json Parse(const std::string& text, const std::string& filename);

    template <class T>
    static std::string Serealize(const T& value) {
        return Dump(nlohmann::json(value));
    }
    template <class T>
    static T Deserealize(const std::string& text, const std::string& filename) {
        const nlohmann::json json = Parse(text, filename);
        try {
            return json.get<T>();
        } catch (const nlohmann::json::exception& error) {
            throw SaveFileDamaged(filename, std::string("unexpected JSON: ") + error.what());
        }
    }
    template <class T>
    static std::string SerealizeArray(std::vector<T> array) {
        return Serealize(Wrapper<T>{std::move(array)});
    }
    template <class T>
    static std::vector<T> DeserealizeArray(const std::string& json, const std::string& filename) {
        return Deserealize<Wrapper<T>>(json, filename).array;
    }
    template <class T, class Allocator>
    static std::string SerealizeList(const std::vector<T, Allocator>& list) {
        return SerealizeArray(std::vector<T>(list.begin(), list.end()));
    }

    static std::unique_ptr<DataManager> _instance;

    std::filesystem::path _pathData;
    std::map<std::string, int32_t> _dictInt;
    bool _dictIntLoaded = false;
    int _batchDepth = 0;
    bool _tableChangedInBatch = false;
    // Files saved during a batch: key and plain text, in the order of their first save.
    std::vector<std::pair<std::string, std::string>> _heldWrites;
    // The running batch's undo actions, and the table's values from before it (absent keys as nullopt).
    std::vector<std::function<void()>> _batchUndo;
    std::map<std::string, std::optional<int32_t>> _batchTableBefore;
    struct PendingBatch {
        std::vector<std::function<void()>> undo;
        std::map<std::string, std::optional<int32_t>> tableBefore;
    };
    std::map<uint64_t, PendingBatch> _pendingBatches;
    std::map<std::string, ReadFrom> _readFrom;
    // The plain text last handed to the writer for each file outside a batch: the same text again is on disk
    // or on its way there, so it costs neither a cipher nor a write. A batch or a file set aside forgets it.
    std::map<std::string, std::string> _lastPlain;
    std::shared_ptr<const SaveCipher> _cipher;
    // Every save names its file; a game has a few dozen keys.
    mutable std::map<std::string, std::filesystem::path, std::less<>> _filePaths;
    bool _savingOkSeen = true;
};

}  // namespace orb
