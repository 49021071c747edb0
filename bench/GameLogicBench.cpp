#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "RealScene.h"
#include "platform/physics/BareWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/routine/FrameClock.h"

namespace orb::bench {
namespace {

// This thread's CPU time: other work on a busy machine doesn't land on either side. Reading it is a system
// call of about a microsecond, so it is read once per round, not once per step.
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadCpuClock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

// One second of play: long enough that the clock reads don't count, short enough that the copy, which has
// no game logic to keep its balls at speed, still moves as the scene does.
constexpr int kStepsPerRound = 50;

// The yardstick for the game's logic, per physics step with the same bodies. Each round makes a bare Box2D
// copy of the scene's bodies and shapes as they are now, steps it kStepsPerRound times, then runs the real
// scene as many frames of one 0.02 s step each from the same state. A copy kept for the whole run would
// drift away from the scene: its balls slow down on every bounce, to a quarter of their speed after a few
// minutes, and a slower field is a cheaper step. game_logic_overhead = (scene - bare) / bare.
void BM_GameLogicOverhead(benchmark::State& state) {
    RealScene real;
    const PhysicsWorld& world = PhysicsWorld::Of(real.scene());
    const PhysicsStepStats before = world.stats();
    ThreadCpuClock::duration sceneTime{};
    ThreadCpuClock::duration bareTime{};
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<BareWorld> bare = world.MakeBareReplica();
        // A step of no time finds the contacts that the copied shapes already touch, as the scene's world
        // knows them, so the copy's first timed step doesn't pay for building them.
        bare->Step(0.0f);
        state.ResumeTiming();

        const ThreadCpuClock::time_point bareStart = ThreadCpuClock::now();
        for (int step = 0; step < kStepsPerRound; ++step) {
            bare->Step(FrameClock::kFixedDeltaTime);
        }
        const ThreadCpuClock::time_point sceneStart = ThreadCpuClock::now();
        for (int step = 0; step < kStepsPerRound; ++step) {
            real.scene().RunFrame(FrameClock::kFixedDeltaTime);
        }
        const ThreadCpuClock::time_point sceneEnd = ThreadCpuClock::now();
        bareTime += sceneStart - bareStart;
        sceneTime += sceneEnd - sceneStart;
    }
    const double steps = static_cast<double>(state.iterations()) * kStepsPerRound;
    const double scene = std::chrono::duration<double, std::micro>(sceneTime).count() / steps;
    const double bareStep = std::chrono::duration<double, std::micro>(bareTime).count() / steps;
    state.counters["scene_us_per_step"] = scene;
    state.counters["bare_us_per_step"] = bareStep;
    state.counters["game_logic_overhead"] = (scene - bareStep) / bareStep;
    // 1 when every frame took exactly one physics step, as the comparison needs.
    const PhysicsStepStats& after = world.stats();
    state.counters["steps_per_frame"] = static_cast<double>(after.steps - before.steps) / steps;
    state.counters["bodies"] = world.bodyCount();
}
// Ten minutes of play, so that every run measures the same levels.
BENCHMARK(BM_GameLogicOverhead)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orb::bench
