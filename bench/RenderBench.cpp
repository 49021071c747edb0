#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/WorldRenderer.h"

namespace orb::bench {
namespace {

// One frame of a field-sized world on the software renderer at 540 × 960: 15 circles with their hit
// points, 20 turning balls and a looping spark effect. allocs_per_frame must stay 0.
void BM_WorldRenderFrame(benchmark::State& state) {
    SoftwareScreen screen(540, 960);
    {
        BenchWorld world;
        auto* sparks = world.scene.CreateObject("sparks")->AddComponent<ParticleSystem>();
        sparks->main.loop = true;
        sparks->main.burstCount = 24;

        WorldRenderer renderer(world.scene, screen.sdl);
        renderer.Install();
        for (int i = 0; i < 120; ++i) {
            world.Step();  // warm-up: uploads, text, two spark cycles
        }
        const uint64_t allocationsBefore = AllocationCount();
        for (auto _ : state) {
            world.Step();
        }
        state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocationsBefore) /
                                             static_cast<double>(state.iterations());
        state.counters["drawn"] = renderer.drawCount();
    }
}
BENCHMARK(BM_WorldRenderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orb::bench
