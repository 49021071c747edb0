#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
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
#include "platform/routine/FrameClock.h"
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

// The yardstick for the game's logic, per physics step with the same bodies: the real scene run one 0.02 s
// step a frame, against a bare Box2D copy of its bodies and shapes made from the same state and stepped as
// often, the two taking turns. game_logic_overhead = (scene - bare) / bare.
void BM_GameLogicOverhead(benchmark::State& state) {
    // This thread's CPU time: other work on a busy machine doesn't land on either side.
    struct Clock {
        using duration = std::chrono::nanoseconds;
        using time_point = std::chrono::time_point<Clock, duration>;
        static time_point now() {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return time_point(duration(static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec));
        }
    };
    RealScene real;
    const PhysicsWorld& world = PhysicsWorld::Of(real.scene());
    const std::unique_ptr<BareWorld> bare = world.MakeBareReplica();
    const PhysicsStepStats before = world.stats();
    Clock::duration sceneTime{};
    Clock::duration bareTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        real.scene().RunFrame(FrameClock::kFixedDeltaTime);
        const Clock::time_point middle = Clock::now();
        bare->Step(FrameClock::kFixedDeltaTime);
        bareTime += Clock::now() - middle;
        sceneTime += middle - start;
    }
    const double steps = static_cast<double>(state.iterations());
    const double scene = std::chrono::duration<double, std::micro>(sceneTime).count() / steps;
    const double bareStep = std::chrono::duration<double, std::micro>(bareTime).count() / steps;
    state.counters["scene_us_per_step"] = scene;
    state.counters["bare_us_per_step"] = bareStep;
    state.counters["game_logic_overhead"] = (scene - bareStep) / bareStep;
    // 1 when every frame took exactly one physics step, as the comparison needs.
    const PhysicsStepStats& after = world.stats();
    state.counters["steps_per_frame"] = static_cast<double>(after.steps - before.steps) / steps;
    state.counters["bodies"] = bare->bodyCount();
}
BENCHMARK(BM_GameLogicOverhead)->Unit(benchmark::kMicrosecond);

// The real field with many balls: the frame's cost next to the bare step's at the same count.
void BM_StressFrame(benchmark::State& state) {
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
