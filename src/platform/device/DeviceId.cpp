#include "platform/device/DeviceId.h"

#include <optional>
#include <random>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TextFile.h"

namespace orb {
namespace {

const std::filesystem::path kSystemMachineId = "/etc/machine-id";

struct State {
    std::string override;
    std::filesystem::path machineIdPath = kSystemMachineId;
    // The identifier is read on every save, so the answer is kept until its inputs change.
    std::optional<std::string> cached;
    std::filesystem::path cachedRoot;
};

State& Current() {
    static State state;
    return state;
}

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

std::string ReadTrimmed(const std::filesystem::path& file) {
    const std::optional<std::string> text = TextFile::Read(file);
    return text ? Trimmed(*text) : std::string();
}

std::string RandomHex32() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) {
        id += "0123456789abcdef"[digit(entropy)];
    }
    return id;
}

std::string GeneratedId(const std::filesystem::path& root) {
    const std::filesystem::path file = root / DeviceId::kFileName;
    if (std::string kept = ReadTrimmed(file); !kept.empty()) {
        return kept;
    }
    std::string made = RandomHex32();
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (!TextFile::WriteAtomic(file, made + "\n")) {
        // Saves made now can't be read on the next run; say so once rather than on every save.
        Log::Error("Can't keep the device identifier in " + file.string());
    }
    return made;
}

}  // namespace

void DeviceId::SetOverride(const std::string& id) {
    Current().override = id;
}

void DeviceId::SetMachineIdPath(const std::filesystem::path& path) {
    State& state = Current();
    state.machineIdPath = path.empty() ? kSystemMachineId : path;
    state.cached.reset();
}

std::string DeviceId::UniqueIdentifier() {
    State& state = Current();
    if (!state.override.empty()) {
        return state.override;
    }
    // The generated identifier belongs to a data folder, so a new root asks again.
    const std::filesystem::path root = DataFolder::Root();
    if (state.cached && state.cachedRoot == root) {
        return *state.cached;
    }
    std::string id = ReadTrimmed(state.machineIdPath);
    if (id.empty()) {
        id = GeneratedId(root);
    }
    state.cached = id;
    state.cachedRoot = root;
    return id;
}

}  // namespace orb
