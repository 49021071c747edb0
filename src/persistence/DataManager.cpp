#include "persistence/DataManager.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "persistence/CryptographyManager.h"
#include "persistence/DoubleText.h"
#include "platform/device/DeviceId.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TextFile.h"

namespace orb {
namespace {

std::string CompactUtcStamp(const DateTime& utc) {
    char text[32];
    std::snprintf(text, sizeof(text), "%04d%02d%02dT%02d%02d%02dZ", utc.year(), utc.month(), utc.day(),
                  utc.hour(), utc.minute(), utc.second());
    return text;
}

std::string_view TrimmedEnd(std::string_view text) {
    // Tools that write Base64 usually end it with a line break; the cipher text itself never has one.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::unique_ptr<DataManager> DataManager::_instance;

DataManager& DataManager::instance() {
    if (!_instance) {
        _instance.reset(new DataManager());
    }
    return *_instance;
}

void DataManager::Dispose() {
    _instance.reset();
}

DataManager::DataManager() : _pathData(DataFolder::Root() / "data") {
    // What an interrupted write left behind is never read, so it goes now.
    if (const int removed = TextFile::RemoveTemporaries(_pathData); removed > 0) {
        Log::Info("Removed " + std::to_string(removed) + " unfinished save file(s) from " +
                  _pathData.string());
    }
}

std::filesystem::path DataManager::FilePathOf(const std::string& key) const {
    return _pathData / CryptographyManager::instance().ToBase64(key);
}

bool DataManager::Save(double data, const std::string& filename) {
    if (!std::isfinite(data)) {
        Log::Error("Refused to save a non-finite number under key '" + filename +
                   "'; the last good value stays");
        return false;
    }
    return WriteFile(DoubleText::Format(data), filename);
}

bool DataManager::Save(const Decimal& data, const std::string& filename) {
    return WriteFile(data.ToString(), filename);
}

bool DataManager::Save(const DateTime& data, const std::string& filename) {
    return WriteFile(Serealize(WrapperPrimitive<std::string>{data.ToGeneralString()}), filename);
}

Decimal DataManager::LoadDecimal(const std::string& filename) {
    const std::string text = ReadTextFile(filename);
    if (text.empty()) {
        return Decimal();
    }
    if (const auto value = Decimal::Parse(text)) {
        return *value;
    }
    Log::Error("Can't parse to decimal: " + text);
    return Decimal();
}

double DataManager::LoadDouble(const std::string& filename) {
    const std::string text = ReadTextFile(filename);
    if (text.empty()) {
        return 0.0;
    }
    if (const auto value = DoubleText::Parse(text)) {
        return *value;
    }
    Log::Error("Can't parse to double: " + text);
    return 0.0;
}

DateTime DataManager::LoadDateTime(const std::string& filename) {
    const std::string text = ReadTextFile(filename);
    if (text.empty()) {
        return DateTime();
    }
    const std::string stored = Deserealize<WrapperPrimitive<std::string>>(text, filename).value;
    return DateTime::ParseGeneral(stored).value_or(DateTime());
}

std::map<std::string, int32_t>& DataManager::IntTable() {
    if (!_dictIntLoaded) {
        // Assigned only after a successful load, so a damaged file is tried again on the next call.
        _dictInt = LoadDictionary<std::string, int32_t>(KEY_DICT_INT);
        _dictIntLoaded = true;
    }
    return _dictInt;
}

int32_t DataManager::GetInt(const std::string& key, int32_t defaultValue) {
    const auto& table = IntTable();
    const auto found = table.find(key);
    return found == table.end() ? defaultValue : found->second;
}

bool DataManager::SetInt(const std::string& key, int32_t value) {
    IntTable()[key] = value;
    if (_batchDepth > 0) {
        _tableChangedInBatch = true;
        return true;
    }
    return SaveDictionary(_dictInt, KEY_DICT_INT);
}

DataManager::SaveBatch::SaveBatch() : _store(DataManager::instance()) {
    ++_store._batchDepth;
}

DataManager::SaveBatch::~SaveBatch() {
    if (--_store._batchDepth > 0) {
        return;
    }
    // The table first: it holds what was bought, the other files what was paid.
    if (_store._tableChangedInBatch) {
        _store._tableChangedInBatch = false;
        _store.SaveDictionary(_store._dictInt, KEY_DICT_INT);
    }
    std::vector<std::pair<std::string, std::string>> held = std::move(_store._heldWrites);
    _store._heldWrites.clear();
    for (const auto& [key, text] : held) {
        _store.WriteFile(text, key);
    }
}
bool DataManager::GetBool(const std::string& key, bool defaultValue) {
    return GetInt(std::string(BOOL_PREFIX) + key, defaultValue ? 1 : 0) == 1;
}

bool DataManager::SetBool(const std::string& key, bool value) {
    return SetInt(std::string(BOOL_PREFIX) + key, value ? 1 : 0);
}

bool DataManager::SetAsideDamaged(const std::string& key) {
    if (key == KEY_DICT_INT) {
        _dictInt.clear();
        _dictIntLoaded = false;
    }
    const std::filesystem::path file = FilePathOf(key);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return false;
    }
    const auto aside = TextFile::MoveAside(file, ".damaged-" + CompactUtcStamp(WallClock::UtcNow()));
    if (!aside) {
        return false;
    }
    Log::Warning("Save file for key '" + key + "' is damaged; set aside as " + aside->filename().string());
    return true;
}

std::string DataManager::ReadTextFile(const std::string& filename) {
    for (const auto& [key, text] : _heldWrites) {
        if (key == filename) {
            return text;  // saved in the running batch, not yet on disk
        }
    }
    EnsureFolder();
    const std::optional<std::string> content = TextFile::Read(FilePathOf(filename));
    // An empty file holds no value, like a missing one; atomic writes never leave one behind.
    if (!content || TrimmedEnd(*content).empty()) {
        return {};
    }
    const auto text =
        CryptographyManager::instance().DecryptString(TrimmedEnd(*content), DeviceId::UniqueIdentifier());
    if (!text) {
        throw SaveFileDamaged(filename, "it can't be deciphered with this device's key");
    }
    return *text;
}

bool DataManager::WriteFile(const std::string& text, const std::string& filename) {
    if (_batchDepth > 0 && filename != KEY_DICT_INT) {
        for (auto& [key, heldText] : _heldWrites) {
            if (key == filename) {
                heldText = text;
                return true;
            }
        }
        _heldWrites.emplace_back(filename, text);
        return true;
    }
    EnsureFolder();
    const auto cipher = CryptographyManager::instance().EncryptString(text, DeviceId::UniqueIdentifier());
    if (!cipher) {
        Log::Error("Can't encipher the save file for key '" + filename + "'");
        return false;
    }
    // No fsync: with it a save measured about 0.54 ms (BM_SaveDouble) against 0.17 ms without, and a spin
    // saves several values. Write + rename already survives a crash of the game, and ext4 flushes the data
    // of a file renamed over another before committing the rename, which covers most power losses.
    return TextFile::WriteAtomic(FilePathOf(filename), *cipher, TextFile::Durability::Flushed);
}

void DataManager::EnsureFolder() const {
    std::error_code error;
    std::filesystem::create_directories(_pathData, error);
    if (error) {
        Log::Error("Can't create the save folder " + _pathData.string() + ": " + error.message());
    }
}

std::string DataManager::Dump(const nlohmann::json& json) {
    // Broken UTF-8 in a string must not stop a save; it becomes U+FFFD and then "?" in the cipher's ASCII.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json DataManager::Parse(const std::string& text, const std::string& filename) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        throw SaveFileDamaged(filename, "its text is not JSON");
    }
    return json;
}

}  // namespace orb
