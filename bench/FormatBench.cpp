#include <benchmark/benchmark.h>

#include <array>

#include "ui/format/NumsExt.h"

namespace orb::bench {
namespace {

// One shortened amount, over a spread like a frame of the HUD and the circles: small and huge values, whole
// and fractional, with and without a suffix.
void BM_Shorten(benchmark::State& state) {
    constexpr std::array<double, 8> kValues = {7.4, 999.5, 1234.0, 123456.0, 1.5e6, 4.56e18, 2.5e60, 1.5e300};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumsExt::Shorten(kValues[i]));
        i = (i + 1) % kValues.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Shorten);

}  // namespace
}  // namespace orb::bench
