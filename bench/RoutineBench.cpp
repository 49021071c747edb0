#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace orb::bench {
namespace {

struct Host : Component {};

Routine EveryFrame(int64_t& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

// One frame of a scene whose only work is resuming 1,000 routines that each wait one frame.
void BM_RoutinesResume(benchmark::State& state) {
    Scene scene;
    auto* host = scene.CreateObject("host")->AddComponent<Host>();
    int64_t resumes = 0;
    for (int i = 0; i < 1000; ++i) {
        host->StartRoutine(EveryFrame(resumes));
    }
    scene.RunFrame(1.0f / 60.0f);  // warm-up: the start pass and first resumes
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocationsBefore) / frames;
    state.counters["resumes_per_frame"] = static_cast<double>(resumes) / (frames + 1.0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutinesResume);

}  // namespace
}  // namespace orb::bench
