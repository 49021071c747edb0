#include "persistence/DataManager.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "persistence/CryptographyManager.h"
#include "persistence/DoubleText.h"
#include "persistence/SaveCipher.h"
#include "platform/device/DeviceId.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/TextFile.h"

namespace orb {
namespace {

std::string CompactUtcStamp(const DateTime& utc) {
    char text[32];
    std::snprintf(text, sizeof(text), "%04d%02d%02dT%02d%02d%02dZ", utc.year(), utc.month(), utc.day(),
                  utc.hour(), utc.minute(), utc.second());
    return text;
}

SaveWriter* g_writer = nullptr;

// What a table key can be; a damaged block of cipher text deciphers into "?" and control characters.
bool IsTableKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    for (const char c : key) {
        if (c < 0x20 || c > 0x7E || c == '?') {
            return false;
        }
    }
    return true;
}

// The integer table's file text, as SaveDictionary writes it, without building JSON: the table is saved on
// every level and purchase. Its keys are printable ASCII (IsTableKey), so only '"' and '\\' need escaping.
std::string TableText(const std::map<std::string, int32_t>& table) {
    std::string keys = "{\"array\":[";
    std::string values = "{\"array\":[";
    for (const auto& [key, value] : table) {
        if (keys.back() != '[') {
            keys += ',';
            values += ',';
        }
        keys += '"';
        for (const char c : key) {
            if (c == '"' || c == '\\') {
                keys += '\\';
            }
            keys += c;
        }
        keys += '"';
        values += std::to_string(value);
    }
    keys += "]}";
    keys += DataManager::DICTIONARY_DIVIDER;
    keys += values;
    keys += "]}";
    return keys;
}

}  // namespace

std::unique_ptr<DataManager> DataManager::_instance;

void DataManager::UseWriter(SaveWriter* writer) {
    if (_instance) {
        // Every batch of the old writer is settled: group numbers are the writer's own.
        _instance->Flush();
        _instance->_pendingBatches.clear();
    }
    g_writer = writer;
}

SaveWriter& DataManager::writer() const {
    return g_writer != nullptr ? *g_writer : SaveWriter::Shared();
}

DataManager& DataManager::instance() {
    if (!_instance) {
        _instance.reset(new DataManager());
    }
    return *_instance;
}

void DataManager::Dispose() {
    (g_writer != nullptr ? *g_writer : SaveWriter::Shared()).Flush();
    _instance.reset();
}

DataManager::DataManager() : _pathData(DataFolder::Root() / "data") {
    // The cipher library starts before the shared writer is first made, so the writer's exit-time flush
    // runs before the library's own clean-up and can still encipher what is left.
    Cipher();
    writer().Flush();
    // What an interrupted write left behind is never read, so it goes now.
    const std::filesystem::path previous = SaveWriter::PreviousCopyOf(_pathData / "x").parent_path();
    if (const int removed = TextFile::RemoveTemporaries(_pathData) + TextFile::RemoveTemporaries(previous);
        removed > 0) {
        Log::Info("Removed " + std::to_string(removed) + " unfinished save file(s) from " +
                  _pathData.string());
    }
}

const std::shared_ptr<const SaveCipher>& DataManager::Cipher() {
    std::string device = DeviceId::UniqueIdentifier();
    if (!_cipher || _cipher->deviceId() != device) {
        _cipher = std::make_shared<const SaveCipher>(std::move(device));
    }
    return _cipher;
}

std::filesystem::path DataManager::PreviousCopyOf(const std::string& key) const {
    return SaveWriter::PreviousCopyOf(FilePathOf(key));
}

void DataManager::Flush() {
    writer().Flush();
    DeliverWriterNews();
}

bool DataManager::savingOk() const {
    return writer().savingOk();
}

void DataManager::DeliverWriterNews() {
    SaveWriter& out = writer();
    // Newest first: each batch's table holds its values from before it, which a later batch's undo would
    // otherwise put back over an earlier one's.
    const std::vector<uint64_t> failed = out.TakeFailedGroups();
    for (auto at = failed.rbegin(); at != failed.rend(); ++at) {
        const uint64_t group = *at;
        const auto found = _pendingBatches.find(group);
        if (found == _pendingBatches.end()) {
            continue;
        }
        PendingBatch batch = std::move(found->second);
        _pendingBatches.erase(found);
        Log::Error("A purchase could not be saved and is undone");
        for (const auto& [key, before] : batch.tableBefore) {
            if (before) {
                _dictInt[key] = *before;
            } else {
                _dictInt.erase(key);
            }
        }
        for (auto undo = batch.undo.rbegin(); undo != batch.undo.rend(); ++undo) {
            (*undo)();
        }
    }
    const uint64_t finished = out.finishedGroups();
    std::erase_if(_pendingBatches, [finished](const auto& entry) { return entry.first <= finished; });
    if (const bool ok = out.savingOk(); ok != _savingOkSeen) {
        _savingOkSeen = ok;
        onSavingChanged.Invoke(ok);
    }
}

const std::filesystem::path& DataManager::FilePathOf(const std::string& key) const {
    if (const auto known = _filePaths.find(key); known != _filePaths.end()) {
        return known->second;
    }
    return _filePaths.emplace(key, _pathData / CryptographyManager::instance().ToBase64(key)).first->second;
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
    throw SaveFileDamaged(filename, "its text is not a number");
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
    throw SaveFileDamaged(filename, "its text is not a number");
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
        std::map<std::string, int32_t> table = LoadDictionary<std::string, int32_t>(KEY_DICT_INT);
        for (const auto& [key, value] : table) {
            if (!IsTableKey(key)) {
                throw SaveFileDamaged(KEY_DICT_INT, "it holds a key that no game writes");
            }
        }
        _dictInt = std::move(table);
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
    if (!IsTableKey(key)) {
        Log::Error("Refused to store the key '" + key +
                   "' in the integer table: only printable ASCII without '?'");
        return false;
    }
    auto& table = IntTable();
    if (_batchDepth > 0 && !_batchTableBefore.contains(key)) {
        const auto old = table.find(key);
        _batchTableBefore[key] = old == table.end() ? std::nullopt : std::optional<int32_t>(old->second);
    }
    table[key] = value;
    if (_batchDepth > 0) {
        _tableChangedInBatch = true;
        return true;
    }
    return WriteFile(TableText(_dictInt), KEY_DICT_INT);
}

DataManager::SaveBatch::SaveBatch() : _store(DataManager::instance()) {
    if (_store._batchDepth == 0) {
        _store.DeliverWriterNews();  // an earlier purchase that failed is undone before the next one
    }
    ++_store._batchDepth;
}

void DataManager::SaveBatch::OnRolledBack(std::function<void()> undo) {
    _store._batchUndo.push_back(std::move(undo));
}

DataManager::SaveBatch::~SaveBatch() {
    if (--_store._batchDepth > 0) {
        return;
    }
    DataManager& store = _store;
    std::vector<std::pair<std::string, std::string>> held = std::move(store._heldWrites);
    store._heldWrites.clear();
    // The table first: it holds what was bought, the other files what was paid.
    if (store._tableChangedInBatch) {
        store._tableChangedInBatch = false;
        held.insert(held.begin(), {KEY_DICT_INT, TableText(store._dictInt)});
    }
    std::vector<SaveWriter::File> files;
    for (auto& [key, text] : held) {
        store._readFrom.erase(key);
        // The batch may fail as a whole and be undone: what it writes is not known to be on disk.
        store._lastPlain.erase(key);
        files.push_back({store.FilePathOf(key), std::move(text), true, store.Cipher()});
    }
    const uint64_t group = store.writer().WriteGroup(std::move(files));
    PendingBatch pending{std::move(store._batchUndo), std::move(store._batchTableBefore)};
    store._batchUndo.clear();
    store._batchTableBefore.clear();
    if (!pending.undo.empty() || !pending.tableBefore.empty()) {
        store._pendingBatches.emplace(group, std::move(pending));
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
    _lastPlain.erase(key);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        return false;
    }
    writer().Forget(file);
    const auto aside = TextFile::MoveAside(file, ".damaged-" + CompactUtcStamp(WallClock::UtcNow()));
    if (!aside) {
        return false;
    }
    Log::Warning("Save file for key '" + key + "' is damaged; set aside as " + aside->filename().string());
    return true;
}

void DataManager::Recover(const std::string& key) {
    if (key == KEY_DICT_INT) {
        _dictInt.clear();
        _dictIntLoaded = false;
    }
    _lastPlain.erase(key);
    const auto current = _readFrom.find(key);
    const ReadFrom was = current == _readFrom.end() ? ReadFrom::File : current->second;
    std::string where;
    std::filesystem::path damaged = FilePathOf(key);
    if (was == ReadFrom::PreviousCopy) {
        damaged = PreviousCopyOf(key);
    }
    std::error_code error;
    if (was != ReadFrom::Nothing &&
        std::filesystem::exists(std::filesystem::symlink_status(damaged, error))) {
        writer().Forget(damaged);
        if (const auto aside =
                TextFile::MoveAside(damaged, ".damaged-" + CompactUtcStamp(WallClock::UtcNow()))) {
            where = "set aside as " + aside->filename().string();
        } else {
            where = "it can't be set aside, so it stays and the game plays on from memory";
        }
    }
    const bool hasPrevious = was == ReadFrom::File && std::filesystem::exists(std::filesystem::symlink_status(
                                                          PreviousCopyOf(key), error));
    _readFrom[key] = hasPrevious ? ReadFrom::PreviousCopy : ReadFrom::Nothing;
    const std::string which = was == ReadFrom::PreviousCopy ? "Previous copy of the save file" : "Save file";
    Log::Warning(which + " for key '" + key + "' is damaged; " + where +
                 (hasPrevious ? "; loading its previous copy" : "; it loads as never saved"));
}

std::string DataManager::ReadTextFile(const std::string& filename) {
    for (const auto& [key, text] : _heldWrites) {
        if (key == filename) {
            return text;  // saved in the running batch, not yet on disk
        }
    }
    EnsureFolder();
    const std::filesystem::path& file = FilePathOf(filename);
    if (std::optional<std::string> queued = writer().Queued(file)) {
        return SaveCipher::ReadBack(*queued);  // saved, not yet on disk
    }
    const auto from = _readFrom.find(filename);
    const ReadFrom source = from == _readFrom.end() ? ReadFrom::File : from->second;
    if (source == ReadFrom::Nothing) {
        return {};
    }
    const TextFile::ReadResult read =
        TextFile::ReadChecked(source == ReadFrom::File ? file : PreviousCopyOf(filename));
    if (read.status == TextFile::ReadResult::Status::Missing) {
        return {};
    }
    if (read.status == TextFile::ReadResult::Status::Unreadable) {
        throw SaveFileDamaged(filename, "it can't be read: " + read.problem);
    }
    // Every write is complete before it is renamed into place, so an empty file is damage (a power cut on a
    // file system that lost the data), not a value.
    if (SaveCipher::WithoutLineEnd(read.content).empty()) {
        throw SaveFileDamaged(filename, "it is empty");
    }
    const auto text = Cipher()->Decode(read.content);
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
    if (const auto last = _lastPlain.find(filename); last != _lastPlain.end() && last->second == text) {
        return true;
    }
    // A new value decides the key: it no longer reads from a previous copy.
    _readFrom.erase(filename);
    // The writer thread enciphers, syncs, renames and syncs the folder; the frame only hands over the text.
    writer().Write({FilePathOf(filename), text, true, Cipher()});
    _lastPlain[filename] = text;
    return true;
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
