#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "BenchDataFolder.h"
#include "persistence/DataManager.h"
#include "platform/device/DeviceId.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/TextFile.h"

namespace orb {
namespace {

// The time per iteration is what the frame pays (the text and the queue); "writer_us" is what the writer
// thread spends per save to encipher it and make it durable (temporary file, fsync, rename, folder fsync,
// previous copy).
// The writer is waited for every 64 saves with the clock stopped, so its backlog stays as small as in play.
void BM_SaveDouble(benchmark::State& state) {
    bench::BenchDataFolder bench;
    DataManager& store = DataManager::instance();
    SaveWriter& writer = SaveWriter::Shared();
    store.Flush();
    const SaveWriter::Stats before = writer.stats();
    double credits = 1.0;
    int64_t saves = 0;
    for (auto _ : state) {
        store.Save(credits, "credits");
        credits *= 1.0001;
        if (++saves % 64 == 0) {
            state.PauseTiming();
            store.Flush();
            state.ResumeTiming();
        }
    }
    store.Flush();
    const SaveWriter::Stats after = writer.stats();
    const auto written = static_cast<double>(after.written - before.written);
    state.counters["writer_us"] =
        written > 0 ? (after.busySeconds - before.busySeconds) * 1e6 / written : 0.0;
    state.counters["written_per_save"] = written / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SaveDouble)->Unit(benchmark::kMicrosecond);

// The integer table at the size the game reaches with every ball type and booster in it.
void BM_SetInt(benchmark::State& state) {
    bench::BenchDataFolder bench;
    DataManager& store = DataManager::instance();
    for (int i = 0; i < 40; ++i) {
        store.SetInt("ball" + std::to_string(i) + "_level", i);
    }
    int level = 0;
    for (auto _ : state) {
        store.SetInt("ball7_level", ++level);
    }
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

// What a file write costs without and with waiting for the disk (fsync of file and folder); the save
// writer's thread pays the second.
void BM_AtomicWrite(benchmark::State& state) {
    bench::BenchDataFolder bench;
    const auto durability =
        state.range(0) == 0 ? TextFile::Durability::Flushed : TextFile::Durability::Synced;
    const std::filesystem::path file = bench.root() / "Y3JlZGl0cw==";
    const std::string content = "swLg4gT1HOU8qvSDe9hiuA==";
    for (auto _ : state) {
        TextFile::WriteAtomic(file, content, durability);
    }
    state.SetLabel(state.range(0) == 0 ? "flushed" : "synced");
}
BENCHMARK(BM_AtomicWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orb
