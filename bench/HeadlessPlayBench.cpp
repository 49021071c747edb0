#include <benchmark/benchmark.h>

#include <sstream>

#include "BenchDataFolder.h"
#include "economy/GameContent.h"
#include "platform/app/AppOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "tools/PlayTools.h"

namespace orb::bench {
namespace {

// Autoplay of the real game headless at 60 fps from a new player's start: one iteration is one minute of
// game time; game_x_realtime is game seconds per wall second.
void BM_HeadlessPlay(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    AudioSystem::OpenSilent();
    Random::Seed(7);
    GameContent& content = GameContent::instance();
    if (!content.loaded() && content.Load()) {
        std::abort();
    }
    BenchDataFolder folder;
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    std::ostringstream summary;
    Scene scene;
    PlayTools::BuildScene(scene, {540.0f, 960.0f}, options, summary);
    constexpr int kFramesPerMinute = 60 * 60;
    for (auto _ : state) {
        for (int frame = 0; frame < kFramesPerMinute; ++frame) {
            scene.RunFrame(1.0f / 60.0f);
        }
    }
    state.counters["game_x_realtime"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_HeadlessPlay)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
}  // namespace orb::bench
