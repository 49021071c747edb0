#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "BenchDataFolder.h"
#include "analytics/EventTracker.h"
#include "economy/CurrencyController.h"
#include "economy/GameContent.h"
#include "economy/SlotsController.h"
#include "persistence/DataManager.h"
#include "platform/core/Scene.h"
#include "platform/device/DeviceId.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveWriter.h"

namespace orb::bench {
namespace {

// One successful paid spin of a ball type with every save it causes (credits, the ball's entries, the
// tutorial counter, the analytics file), in a store that holds every ball type of the real content.
void BM_Spin(benchmark::State& state) {
    BenchDataFolder folder;
    Log::SetConsoleEnabled(false);
    GameContent content;
    if (const auto error = content.Load()) {
        state.SkipWithError(error->message().c_str());
        return;
    }
    for (BallUpgradeable* ball : content.LoadAll(GameContent::FOLDER_BALLS)) {
        ball->Load();
        ball->Save();
    }
    // The first ball's settings with a fixed price, so that every spin of a long run is affordable.
    BallTypeSettings settings = content.LoadAll(GameContent::FOLDER_NORMAL_BALLS).front()->settings();
    settings.name = "Bench";
    settings.priceScalingFactor = 0.0f;
    BallUpgradeable ball(settings);
    ball.Load();

    Scene scene;
    auto* currencies = scene.CreateObject("currencies")->AddComponent<CurrencyController>();
    auto* slots = scene.CreateObject("slots")->AddComponent<SlotsController>();
    scene.CreateObject("tracker")->AddComponent<EventTracker>();
    scene.RunFrame(1.0f / 60.0f);
    currencies->credits().Add(ball.spinPrice());
    slots->OpenSlots(ball, false);  // the first spin writes the ball's entries that are not stored yet

    // As in BM_SaveDouble: the time is the frame's share, "writer_us" the writer thread's per spin.
    DataManager& store = DataManager::instance();
    store.Flush();
    const SaveWriter::Stats before = SaveWriter::Shared().stats();
    int64_t spins = 0;
    for (auto _ : state) {
        currencies->credits().Add(ball.spinPrice());
        slots->OpenSlots(ball, false);
        if (++spins % 64 == 0) {
            state.PauseTiming();
            store.Flush();
            state.ResumeTiming();
        }
    }
    store.Flush();
    const SaveWriter::Stats after = SaveWriter::Shared().stats();
    state.counters["writer_us"] =
        (after.busySeconds - before.busySeconds) * 1e6 / static_cast<double>(state.iterations());
    if (ball.level() != static_cast<int32_t>(state.iterations()) + 1) {
        state.SkipWithError("a spin was refused");
    }
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_Spin)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orb::bench
