#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "AllocationCounter.h"
#include "platform/app/AppOptions.h"
#include "platform/log/Log.h"
#include "tools/HeadlessPlay.h"

namespace orb::bench {
namespace {

constexpr double kGameSeconds = 600.0;

// `orbsmash --headless --autoplay --seed 1 --seconds 600` played inside the benchmark: one iteration is the
// whole ten-minute game from a new player's start in a fresh data folder, through the app's own headless
// loop; every process-wide state is let go between iterations. game_x_realtime is game seconds per wall
// second; allocs_per_frame counts every heap allocation of the run (start, level changes and saves included)
// over its frames.
void BM_HeadlessPlay(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "orbsmash-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    const std::filesystem::path root = pattern;
    AppOptions options;
    options.autoplay = true;
    options.summary = true;
    options.seed = 1;
    options.seconds = kGameSeconds;
    options.deviceId = "3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60";
    int run = 0;
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        options.dataDir = root / std::to_string(run++);
        std::ostringstream summary;
        if (HeadlessPlay::Run(options, summary) != 0) {
            state.SkipWithError("the game did not end in order");
            break;
        }
    }
    const double frames =
        kGameSeconds * static_cast<double>(options.fps) * static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocationsBefore) / frames;
    std::error_code error;
    std::filesystem::remove_all(root, error);
    state.counters["game_x_realtime"] = benchmark::Counter(
        kGameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_HeadlessPlay)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace orb::bench
