#include "platform/app/AppEnvironment.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Random.h"
#include "platform/device/DeviceId.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/LocalConsentPlugin.h"
#include "platform/services/LocalMediationSdk.h"
#include "platform/services/NetworkReachability.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"

namespace orb {
namespace {

EarlyExit Unusable(const std::string& what, const std::string& reason) {
    return EarlyExit{EarlyExit::kBadInput, "orbsmash: " + what + " (" + reason + ")"};
}

// Creates the folder and proves it takes a new file, naming the folder when it doesn't.
std::optional<std::string> ProveWritable(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return folder.string() + ": " + error.message();
    }
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) {
        return folder.string() + " is not a folder";
    }
    const std::filesystem::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool wrote = fd >= 0 && ::write(fd, "x", 1) == 1;
    const int code = errno;
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
    }
    if (!wrote) {
        return "can't write files in " + folder.string() + ": " + std::generic_category().message(code);
    }
    return std::nullopt;
}

// The folders the game writes in, and a warning for each file in them it could not replace, so a read-only
// or full folder fails here with a clear message instead of at the first save.
std::optional<std::string> PrepareDataFolder(const std::filesystem::path& root) {
    for (const std::filesystem::path& folder : {root, root / "data", root / "data" / "backup"}) {
        if (auto problem = ProveWritable(folder)) {
            return problem;
        }
    }
    std::error_code error;
    for (const std::filesystem::path& folder : {root, root / "data"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const auto status = entry.symlink_status(error);
            if (std::filesystem::is_directory(status)) {
                continue;
            }
            // Opening for writing without truncating proves the file can be replaced or appended to.
            const int fd = ::open(entry.path().c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 || !std::filesystem::is_regular_file(status)) {
                Log::Warning("The game can't write " + entry.path().string() + ": " +
                             (fd < 0 ? std::generic_category().message(errno) : "not a regular file"));
            }
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

void AppEnvironment::ApplyAdOptions(const AppOptions& options) {
    const AdOptions& ads = options.ads;
    LocalMediationSdk& network = AdMediationSdk::Local();
    LocalAdNetworkKnobs knobs = network.knobs();
    knobs.fillRate = ads.fillRate.value_or(knobs.fillRate);
    knobs.loadFailureRate = ads.loadFailures.value_or(knobs.loadFailureRate);
    knobs.displayFailureRate = ads.displayFailures.value_or(knobs.displayFailureRate);
    knobs.loadDelayMin = ads.loadDelayMin.value_or(knobs.loadDelayMin);
    knobs.loadDelayMax = ads.loadDelayMax.value_or(knobs.loadDelayMax);
    if (options.seed) {
        knobs.seed = *options.seed;
    }
    network.setKnobs(knobs);
    LocalNetworkReachability& reachability = NetworkReachability::Local();
    reachability.ClearOfflinePeriods();
    if (ads.offlineFrom) {
        reachability.AddOfflinePeriod(*ads.offlineFrom, ads.offlineSeconds);
    }
    LocalConsentPlugin& consent = LocalConsentPlugin::Local();
    const bool ask = ads.consent == AdOptions::Consent::Ask ||
                     (ads.consent == AdOptions::Consent::Default && !options.headless && !options.autoplay);
    if (ask) {
        consent.setAnswer(std::nullopt);
    } else {
        const bool yes = ads.consent != AdOptions::Consent::No;
        consent.setAnswer(LocalConsentPlugin::Answer{yes, yes});
    }
}

std::optional<EarlyExit> AppEnvironment::Apply(const AppOptions& options) {
    std::string logError;
    if (!Log::Configure(options.logFile, LogLevel::Info, &logError)) {
        return Unusable("--log " + options.logFile + " can't be written", logError);
    }
    DataFolder::SetRoot(options.dataDir);
    const std::filesystem::path root = DataFolder::Root();
    if (const auto dataError = PrepareDataFolder(root)) {
        const std::string what =
            options.dataDir.empty() ? "the data folder " + root.string() : "--data-dir " + root.string();
        return Unusable(what + " can't be used", *dataError);
    }
    // Two games on one folder would each overwrite what the other saved.
    static std::optional<DataFolderLock> lock;
    std::string lockError;
    lock.reset();  // a lock of this process on the same file would refuse its own new one
    lock = DataFolderLock::Take(root, &lockError);
    if (!lock) {
        return EarlyExit{kExitAlreadyRunning, "orbsmash: " + lockError};
    }
    if (!options.timeline.empty()) {
        // Opened (and emptied) now, so a bad path stops the run before it plays for nothing.
        std::ofstream timeline(options.timeline, std::ios::trunc);
        if (!timeline) {
            return Unusable("--timeline " + options.timeline.string() + " can't be written",
                            std::error_code(errno, std::generic_category()).message());
        }
    }
    DeviceId::SetOverride(options.deviceId);
    if (options.seed) {
        Random::Seed(*options.seed);
    }
    ApplyAdOptions(options);
    return std::nullopt;
}

}  // namespace orb
