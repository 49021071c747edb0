/*
 * Times the real game scene frame by frame and, for comparison, Box2D's step alone on a copy of
 * the same bodies. Each benchmark builds its own scene, whose constructor already plays the frames
 * in which the balls grow in, so that cost stays out of the timed loop. Both loops report the body
 * count, so the rows of the two stress benchmarks can be matched.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchDataFolder.h"
#include "RealScene.h"
#include "combat/BallView.h"
#include "combat/BallsController.h"
#include "economy/BallUpgradeable.h"
#include "economy/GameContent.h"
#include "economy/UpgradeableBase.h"
#include "persistence/DataManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/BareWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "scene/GameScene.h"

namespace orb::bench {
namespace {

void RunFrames(benchmark::State& state, RealScene& real) {
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        real.scene().RunFrame(kFrameTime);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["bodies"] = PhysicsWorld::Of(real.scene()).bodyCount();
}

void RunBareSteps(benchmark::State& state, RealScene& real) {
    const std::unique_ptr<BareWorld> bare = PhysicsWorld::Of(real.scene()).MakeBareReplica();
    for (auto _ : state) {
        // One 0.02 s step, while RunFrames advances 1/60 s: six frames cover five steps, so the
        // two times are for different spans.
        bare->Step(0.02f);
    }
    state.counters["bodies"] = bare->bodyCount();
}

// One 60 fps frame of the real game scene: everything the game does in a frame, physics included.
void BM_FrameRealScene(benchmark::State& state) {
    RealScene real;
    RunFrames(state, real);
}
BENCHMARK(BM_FrameRealScene)->Unit(benchmark::kMicrosecond);

// The real field with many balls: the frame's cost next to the bare step's at the same count.
void BM_StressFrame(benchmark::State& state) {
    // The argument is the total, not an addition: a count up to the number of ball types adds no
    // views.
    RealScene real(static_cast<int>(state.range(0)));
    RunFrames(state, real);
}
BENCHMARK(BM_StressFrame)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_StressRawStep(benchmark::State& state) {
    RealScene real(static_cast<int>(state.range(0)));
    RunBareSteps(state, real);
}
BENCHMARK(BM_StressRawStep)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orb::bench
