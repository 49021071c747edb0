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

// Thread CPU time a step of each side took, summed over the rounds run so far, and the contacts each side
// held as its round began.
struct RoundTimes {
    ThreadCpuClock::duration scene{};
    ThreadCpuClock::duration bare{};
    int64_t sceneContacts = 0;
    int64_t bareContacts = 0;
};

// Each round makes a bare Box2D copy of the scene's bodies, shapes and broad-phase boxes as they are now (so
// the copy carries the scene's contacts, not the fewer of a world just built from its shapes), steps it
// kStepsPerRound times, then runs the real scene as many frames of one 0.02 s step each from the same state.
// A copy kept for the whole run would drift away from the scene: its balls slow down on every bounce, to a
// quarter of their speed after a few minutes, and a slower field is a cheaper step.
void RunRound(benchmark::State& state, RealScene& real, const PhysicsWorld& world, RoundTimes& times) {
    state.PauseTiming();
    const std::unique_ptr<BareWorld> bare = world.MakeBareReplica();
    // A step of no time finds the contacts of the copied boxes, as the scene's world knows them, so the
    // copy's first timed step doesn't pay for building them.
    bare->Step(0.0f);
    times.sceneContacts += world.contactCount();
    times.bareContacts += bare->contactCount();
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
    times.bare += sceneStart - bareStart;
    times.scene += sceneEnd - sceneStart;
}

double MicrosecondsPerStep(ThreadCpuClock::duration total, double steps) {
    return std::chrono::duration<double, std::micro>(total).count() / steps;
}

// The yardstick for the game's logic, per physics step with the same bodies:
// game_logic_overhead = (scene - bare) / bare.
void BM_GameLogicOverhead(benchmark::State& state) {
    RealScene real;
    const PhysicsWorld& world = PhysicsWorld::Of(real.scene());
    const PhysicsStepStats before = world.stats();
    RoundTimes times;
    for (auto _ : state) {
        RunRound(state, real, world, times);
    }
    const double steps = static_cast<double>(state.iterations()) * kStepsPerRound;
    const double scene = MicrosecondsPerStep(times.scene, steps);
    const double bareStep = MicrosecondsPerStep(times.bare, steps);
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

// Where the scene's step goes, from the same rounds with the world timing its own steps: Box2D's step inside
// the scene (box2d_in_scene, against the copy's bare step), the physics glue around it (taking up changes,
// writing back, delivering contacts with their handlers) and the rest of the frame (passes, routines). The
// four clock reads a step that this takes make the scene a little dearer than in BM_GameLogicOverhead. The
// world times its steps on the wall clock and the rounds run on this thread's CPU time, so read the split on
// a quiet machine.
void BM_GameLogicSplit(benchmark::State& state) {
    RealScene real;
    PhysicsWorld& world = PhysicsWorld::Of(real.scene());
    world.setTimingSteps(true);
    const PhysicsStepStats before = world.stats();
    RoundTimes times;
    for (auto _ : state) {
        RunRound(state, real, world, times);
    }
    world.setTimingSteps(false);
    const double steps = static_cast<double>(state.iterations()) * kStepsPerRound;
    const PhysicsStepStats& after = world.stats();
    const double solver = (after.solverSeconds - before.solverSeconds) * 1e6 / steps;
    const double wholeSteps = (after.stepSeconds - before.stepSeconds) * 1e6 / steps;
    const double bareStep = MicrosecondsPerStep(times.bare, steps);
    state.counters["bare_us_per_step"] = bareStep;
    state.counters["box2d_in_scene_us_per_step"] = solver;
    state.counters["physics_glue_us_per_step"] = wholeSteps - solver;
    state.counters["rest_of_frame_us_per_step"] = MicrosecondsPerStep(times.scene, steps) - wholeSteps;
    state.counters["box2d_extra_in_scene"] = (solver - bareStep) / bareStep;
    // The scene's count also holds the pairs that parted in its last step, which its next step drops.
    const double rounds = static_cast<double>(state.iterations());
    state.counters["contacts_at_round_start_scene"] = static_cast<double>(times.sceneContacts) / rounds;
    state.counters["contacts_at_round_start_bare"] = static_cast<double>(times.bareContacts) / rounds;
}
BENCHMARK(BM_GameLogicSplit)->Iterations(600)->Unit(benchmark::kMicrosecond);

// Whether a frame of the game between two physics steps makes the second dearer (by pushing Box2D's code and
// data out of the caches): two copies of the scene's world from the same state take the same steps, one
// back to back, the other with a frame of the real scene after each step. Each step is timed on the steady
// clock, which costs both sides alike. beside_over_alone near 1 means Box2D's extra inside the scene is work
// the scene gives it, not caches the frame spoils.
void BM_BareStepBesideTheGame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    RealScene real;
    const PhysicsWorld& world = PhysicsWorld::Of(real.scene());
    Clock::duration alone{};
    Clock::duration beside{};
    for (auto _ : state) {
        const std::unique_ptr<BareWorld> backToBack = world.MakeBareReplica();
        const std::unique_ptr<BareWorld> betweenFrames = world.MakeBareReplica();
        backToBack->Step(0.0f);
        betweenFrames->Step(0.0f);
        for (int step = 0; step < kStepsPerRound; ++step) {
            const Clock::time_point start = Clock::now();
            backToBack->Step(FrameClock::kFixedDeltaTime);
            alone += Clock::now() - start;
        }
        for (int step = 0; step < kStepsPerRound; ++step) {
            const Clock::time_point start = Clock::now();
            betweenFrames->Step(FrameClock::kFixedDeltaTime);
            beside += Clock::now() - start;
            real.scene().RunFrame(FrameClock::kFixedDeltaTime);
        }
    }
    const double steps = static_cast<double>(state.iterations()) * kStepsPerRound;
    state.counters["bare_us_per_step"] = std::chrono::duration<double, std::micro>(alone).count() / steps;
    state.counters["beside_over_alone"] =
        std::chrono::duration<double>(beside).count() / std::chrono::duration<double>(alone).count();
}
BENCHMARK(BM_BareStepBesideTheGame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orb::bench
