/*
 * Checks when coroutine routines start, wait, resume and end within a scene's frames. A test
 * starts small coroutines on a host component, steps the scene and compares a log of names and
 * frame numbers with the expected order. The waits cover next frame, game and real seconds, end of
 * frame, conditions, accrued time and a step repeated per frame. Other tests stop, destroy or
 * switch off the owner and check that the coroutine's locals are released. Coroutines write to the
 * test's variables by reference, so those must live as long as the routine can still resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// An empty component, since routines are started through one and belong to its object.
struct Host : Component {};

// Sets a flag when destroyed: proves that a cancelled routine's locals are released.
struct Guard {
    bool* released;
    explicit Guard(bool* r) : released(r) {}
    // Also runs when a suspended coroutine's frame is destroyed, which is what the cancellation
    // tests look for.
    ~Guard() { *released = true; }
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await NextFrame();
    log.push_back("second");
    co_await NextFrame();
    log.push_back("third");
}

TEST(Routine, RunsToItsFirstWaitAtOnceThenOneStepPerFrame) {
    SceneHarness h;
    auto* host = h.scene.CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
    // The code before the first wait runs inside this call, so the log already has an entry when
    // it returns.
    const RoutineId id = host->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    h.Step();
    EXPECT_EQ(log.size(), 2u);
    h.Step();
    EXPECT_EQ(log.back(), "third");
    // The third entry was the routine's last statement, so the same step that wrote it also
    // retired the routine.
    EXPECT_FALSE(h.scene.routines().IsRunning(id));
    EXPECT_EQ(h.scene.routines().activeCount(), 0);
}

Routine WaitSeconds(float seconds, bool& done) {
    co_await Seconds(seconds);
    done = true;
}

struct TimeScaleCase {
    float timeScale;
    int framesUntilDone;  // -1: never, within the test's 300 frames
};

class SecondsUnderTimeScale : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(SecondsUnderTimeScale, WaitsFollowGameTime) {
    SceneHarness h;
    h.frameTime = 0.1f;
    // The scale multiplies each 0.1-second frame: at 2 a frame counts as 0.2 seconds and one
    // second takes 5 frames, at 0.5 it takes 20. At 0 game time stands still and the wait outlasts
    // the 300 frames.
    h.scene.clock().setTimeScale(GetParam().timeScale);
    auto* host = h.scene.CreateObject("host")->AddComponent<Host>();
    bool done = false;
    host->StartRoutine(WaitSeconds(1.0f, done));
    EXPECT_EQ(h.StepUntil([&] { return done; }, 300), GetParam().framesUntilDone);
}

INSTANTIATE_TEST_SUITE_P(Scales, SecondsUnderTimeScale,
                         ::testing::Values(TimeScaleCase{1.0f, 10}, TimeScaleCase{2.0f, 5},
                                           TimeScaleCase{0.5f, 20}, TimeScaleCase{0.0f, -1}));

Routine WaitRealSeconds(float seconds, bool& done) {
    co_await RealSeconds(seconds);
    done = true;
}

class RealSecondsUnderTimeScale : public ::testing::TestWithParam<float> {};

TEST_P(RealSecondsUnderTimeScale, WaitsTheSameRealTimeWhateverTheScale) {
    SceneHarness h;
    h.frameTime = 0.1f;
    h.scene.clock().setTimeScale(GetParam());
    auto* host = h.scene.CreateObject("host")->AddComponent<Host>();
    bool done = false;
    host->StartRoutine(WaitRealSeconds(1.0f, done));
    // One real second at 0.1 seconds a frame is 10 frames, even with game time stopped at scale 0.
    EXPECT_EQ(h.StepUntil([&] { return done; }, 300), 10);
}

INSTANTIATE_TEST_SUITE_P(Scales, RealSecondsUnderTimeScale, ::testing::Values(1.0f, 3.0f, 0.0f));

TEST(Routine, AZeroSecondWaitStillWaitsForTheNextFrame) {
    SceneHarness h;
    auto* host = h.scene.CreateObject("host")->AddComponent<Host>();
    bool done = false;
    host->StartRoutine(WaitSeconds(0.0f, done));
    // A wait that is already over still suspends, so the code behind it does not run inside the
    // starting call.
    EXPECT_FALSE(done);
    h.Step();
    EXPECT_TRUE(done);
}

Routine Guarded(bool& released, bool& resumed) {
    Guard guard(&released);
    co_await Seconds(5.0f);
    resumed = true;
}

TEST(Routine, SwitchingTheObjectOffOrDestroyingItEndsTheRoutineAndReleasesItsLocals) {
    // Both ways of ending the routine must give the same result. The destroyed object gets a step
    // before the check, while switching off has to release the locals at once.
    for (bool destroy : {false, true}) {
        SceneHarness h;
        SceneObject* object = h.scene.CreateObject("host");
        auto* host = object->AddComponent<Host>();
        bool released = false;
        bool resumed = false;
        host->StartRoutine(Guarded(released, resumed));
        h.Step();
        if (destroy) {
            h.scene.Destroy(object);
            h.Step();
        } else {
            object->SetActive(false);
        }
        EXPECT_TRUE(released) << (destroy ? "destroyed" : "switched off");
        // The destroyed object must not be touched again, so the pointer is cleared and the
        // re-activation below is skipped.
        object = destroy ? nullptr : object;
        if (object) {
            object->SetActive(true);  // re-activation does not bring the routine back
        }
        // At about a sixtieth of a second per step this is over 6 seconds, longer than the
        // 5-second wait, so a surviving routine would have resumed by now.
        h.Step(400);
        EXPECT_FALSE(resumed);
        EXPECT_EQ(h.scene.routines().activeCount(), 0);
    }
}

Routine SwitchesItselfOff(Component& owner, std::vector<std::string>& log, bool& released) {
    Guard guard(&released);
    co_await NextFrame();
    // The coroutine is executing at this moment, so its frame cannot be destroyed here. Ending it
    // is put off until it suspends again, and the guard is released then.
    owner.sceneObject().SetActive(false);
    log.push_back("after switch-off");  // the routine runs on until it next waits
    co_await NextFrame();
    log.push_back("never");
}

TEST(Routine, ARoutineThatSwitchesItsOwnObjectOffEndsAtItsNextWait) {
    SceneHarness h;
    auto* host = h.scene.CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
    bool released = false;
    host->StartRoutine(SwitchesItselfOff(*host, log, released));
    h.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after switch-off"}));
    EXPECT_TRUE(released);
    EXPECT_EQ(h.scene.routines().activeCount(), 0);
}

Routine EndOfFrameAndUntil(std::vector<std::string>& log, const bool& gate) {
    co_await EndOfFrame();
    log.push_back("end of frame");
    // The condition reads the caller's variable through a reference, so the test can open the gate
    // between two steps.
    co_await Until([&gate] { return gate; });
    log.push_back("gate open");
}

TEST(Routine, EndOfFrameResumesAfterRenderingAndUntilWhenTheConditionHolds) {
    SceneHarness h;
    std::vector<std::string> log;
    h.scene.SetRenderHook([&] { log.push_back("render"); });
    auto* host = h.scene.CreateObject("host")->AddComponent<Host>();
    bool gate = false;
    host->StartRoutine(EndOfFrameAndUntil(log, gate));
    // The first step logs the render and then the end of the frame; the other two render with the
    // gate closed. Once it opens, the fourth step resumes the routine before it renders, which
    // shows that conditions are tested ahead of drawing.
    h.Step(3);
    gate = true;
    h.Step();
    EXPECT_EQ(
        log, (std::vector<std::string>{"render", "end of frame", "render", "render", "gate open", "render"}));
}

// Waits in turn for each of the given times (a negative one: the next frame), noting name and frame after
// each.
Routine Waits(std::vector<std::string>& log, const Scene& scene, std::string name, std::vector<float> waits) {
    // The name and the list are taken by value, so they live in the coroutine's frame across the
    // waits. References to the caller's temporaries would dangle after the first suspension.
    for (const float seconds : waits) {
        if (seconds < 0.0f) {
            co_await NextFrame();
        } else {
            co_await Seconds(seconds);
        }
        log.push_back(name + std::to_string(scene.clock().frameCount()));
    }
}

TEST(Routine, RoutinesDueInOneFrameResumeInTheOrderOfTheirPlacesWhateverTheyWaitFor) {
    SceneHarness h;
    h.frameTime = 0.1f;
    auto* host = h.scene.CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartRoutine(Waits(log, h.scene, "a", {0.25f, -1.0f}));
    host->StartRoutine(Waits(log, h.scene, "b", {-1.0f, -1.0f, -1.0f, -1.0f}));
    // Ends at once and leaves its place to the next one started, which waits for seconds twice.
    EXPECT_FALSE(host->StartRoutine(Waits(log, h.scene, "gone", {})).valid());
    host->StartRoutine(Waits(log, h.scene, "c", {0.15f, 0.15f}));
    // With 0.1-second frames, a's 0.25 seconds end on frame 3. The first 0.15 seconds of c end on
    // frame 2, and the second run from there to 0.35, which frame 4 reaches. Within a frame the
    // order is a, b, c, whichever kind of wait ends.
    h.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "b2", "c2", "a3", "b3", "a4", "b4", "c4"}));
}

// The accruing wait and the loop it stands for, each noting the frame it ends on.
Routine AccruesByLoop(float& total, const float& limit, std::vector<std::string>& log, const Scene& scene) {
    // The total belongs to the caller, who may set it back during a wait and so lengthen the loop.
    while (total < limit) {
        co_await NextFrame();
        total += scene.clock().deltaTime();
    }
    log.push_back("loop" + std::to_string(scene.clock().frameCount()));
}
Routine AccruesByWait(float& total, const float& limit, std::vector<std::string>& log, const Scene& scene) {
    co_await AccrueFrameTime(total, limit);
    log.push_back("wait" + std::to_string(scene.clock().frameCount()));
}

TEST(Routine, AnAccruingWaitEndsOnTheFrameItsLoopWouldAndLastsLongerWhenSetBack) {
    SceneHarness h;
    h.frameTime = 0.1f;
    auto* host = h.scene.CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
    const float limit = 0.35f;
    float byLoop = 0.0f;
    float byWait = 0.0f;
    host->StartRoutine(AccruesByLoop(byLoop, limit, log, h.scene));
    host->StartRoutine(AccruesByWait(byWait, limit, log, h.scene));
    h.Step(2);
    // Two frames have added 0.2 by now. After the reset, frames 3 to 5 bring the totals to 0.3,
    // still under 0.35, and frame 6 passes the limit.
    byLoop = byWait = 0.0f;
    h.Step(3);
    EXPECT_TRUE(log.empty());
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"loop6", "wait6"}));
    // An exact comparison is right here, because both totals must come from the same additions in
    // the same order.
    EXPECT_EQ(byWait, byLoop);

    // Already at its limit: no wait at all.
    float full = limit;
    // A routine that finishes inside the starting call has nothing left to refer to, so the id
    // returned is not valid.
    EXPECT_FALSE(host->StartRoutine(AccruesByWait(full, limit, log, h.scene)).valid());
    EXPECT_EQ(log.back(), "wait6");
}

// A step run each frame by the routine's own loop, and the same step run by the frame's walk.
Routine StepsByLoop(int& left, std::vector<std::string>& log, const Scene& scene) {
    while (left > 0) {
        --left;
        log.push_back("loop" + std::to_string(scene.clock().frameCount()));
        co_await NextFrame();
    }
    log.push_back("loop ends" + std::to_string(scene.clock().frameCount()));
}
Routine StepsByWait(int& left, std::vector<std::string>& log, const Scene& scene) {
    // The lambda refers to the coroutine's own parameters, which stay alive in its frame while the
    // wait calls it.
    const auto step = [&] {
        if (!(left > 0)) {
            return false;
        }
        --left;
        log.push_back("wait" + std::to_string(scene.clock().frameCount()));
        return true;
    };
    // The first run belongs to the starting frame, as in the loop version, and the wait takes over
    // from the next frame. If there is nothing to do, the routine ends without waiting.
    if (step()) {
        co_await EachFrameWhile(step);
    }
    log.push_back("wait ends" + std::to_string(scene.clock().frameCount()));
}

TEST(Routine, AStepRunEachFrameByTheWalkKeepsTheFramesAndTheTurnOfItsLoop) {
    SceneHarness h;
    auto* host = h.scene.CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
    int byLoop = 2;
    int byWait = 2;
    host->StartRoutine(StepsByLoop(byLoop, log, h.scene));
    host->StartRoutine(StepsByWait(byWait, log, h.scene));
    h.Step();
    // Frames 0 and 1 used up both counts. The reset gives frame 2 one more step, and on frame 3
    // both find nothing left and end, still in their starting order.
    byLoop = byWait = 1;  // set back meanwhile: one step more
    h.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"loop0", "wait0", "loop1", "wait1", "loop2", "wait2",
                                             "loop ends3", "wait ends3"}));
    int none = 0;
    EXPECT_FALSE(host->StartRoutine(StepsByWait(none, log, h.scene)).valid());
    EXPECT_EQ(log.back(), "wait ends4");
}

// On the first frame stops the victim and starts a routine that takes the victim's place.
Routine StopsOneAndStartsAnother(Host& host, const RoutineId& victim, std::vector<std::string>& log,
                                 const Scene& scene) {
    co_await NextFrame();
    // The id is read through a reference because the victim is started after this routine, and its
    // value is first needed here on frame 1.
    host.StopRoutine(victim);
    host.StartRoutine(Waits(log, scene, "new", {-1.0f}));
    log.push_back("stopper" + std::to_string(scene.clock().frameCount()));
}

TEST(Routine, ALongTableResumesInPlaceOrderWhileARoutineStopsOneAndStartsAnotherInItsPlace) {
    SceneHarness h;
    h.frameTime = 0.1f;
    auto* host = h.scene.CreateObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
    RoutineId victim;
    host->StartRoutine(StopsOneAndStartsAnother(*host, victim, log, h.scene));
    // Enough long waits that the routines below sit past the first 64 places.
    for (int i = 0; i < 70; ++i) {
        // At 0.1 seconds a frame, 100 seconds last far beyond the three steps below, so these
        // routines just fill places.
        host->StartRoutine(Waits(log, h.scene, "idle", {100.0f}));
    }
    host->StartRoutine(Waits(log, h.scene, "b", {0.15f, -1.0f}));
    victim = host->StartRoutine(Waits(log, h.scene, "victim", {-1.0f}));
    host->StartRoutine(Waits(log, h.scene, "e", {-1.0f, -1.0f}));
    h.Step(3);
    // The new routine takes the victim's place during frame 1 before the walk gets there, and still waits
    // for frame 2 like any routine started during a frame; the victim never resumes.
    EXPECT_EQ(log, (std::vector<std::string>{"stopper1", "e1", "b2", "new2", "e2", "b3"}));
}

TEST(Routine, StartingOnAnInactiveObjectIsRefused) {
    SceneHarness h;
    LogCapture capture;
    // The last argument creates the object inactive.
    auto* host = h.scene.CreateObject("host", nullptr, false)->AddComponent<Host>();
    std::vector<std::string> log;
    EXPECT_FALSE(host->StartRoutine(Steps(log)).valid());
    // The coroutine's body must not have begun, not even the part ahead of its first wait.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains("Routine couldn't be started because the object 'host' is inactive"));
}

}  // namespace
}  // namespace orb::test
