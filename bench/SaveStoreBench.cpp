#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "persistence/DataManager.h"
#include "platform/device/DeviceId.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TextFile.h"

namespace orb {
namespace {

// A save store in a fresh folder on the same disk as the system's temporary folder.
class BenchStore {
  public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbsmash-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _root = pattern;
        DataFolder::SetRoot(_root);
        DeviceId::SetOverride("3f9c2a1e7b6d4c5a8e0f1b2c3d4e5f60");
        DataManager::Dispose();
    }
    ~BenchStore() {
        DataManager::Dispose();
        DeviceId::SetOverride("");
        DataFolder::SetRoot({});
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }
    const std::filesystem::path& root() const { return _root; }

  private:
    std::filesystem::path _root;
};

void BM_SaveDouble(benchmark::State& state) {
    BenchStore bench;
    DataManager& store = DataManager::instance();
    double credits = 1.0;
    for (auto _ : state) {
        store.Save(credits, "credits");
        credits *= 1.0001;
    }
}
BENCHMARK(BM_SaveDouble)->Unit(benchmark::kMicrosecond);

// The integer table at the size the game reaches with every ball type and booster in it.
void BM_SetInt(benchmark::State& state) {
    BenchStore bench;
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

// What a save's file write costs without and with waiting for the disk (fsync of file and folder); the
// save store uses the first.
void BM_AtomicWrite(benchmark::State& state) {
    BenchStore bench;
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
