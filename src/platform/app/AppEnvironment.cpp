#include "platform/app/AppEnvironment.h"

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

namespace orb {
namespace {

EarlyExit Unusable(const std::string& what, const std::string& reason) {
    return EarlyExit{EarlyExit::kBadInput, "orbsmash: " + what + " (" + reason + ")"};
}

// Creates the folder and proves it takes a file, so a read-only or misnamed folder fails here with a clear
// message instead of at the first save.
std::optional<std::string> PrepareDataFolder(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) {
        return error.message();
    }
    if (!std::filesystem::is_directory(root, error)) {
        return "not a folder";
    }
    const std::filesystem::path probe = root / (".write-probe-" + std::to_string(::getpid()));
    {
        std::ofstream file(probe, std::ios::binary | std::ios::trunc);
        if (!file || !(file << 'x') || !file.flush()) {
            return "can't write files in it";
        }
    }
    std::filesystem::remove(probe, error);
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
