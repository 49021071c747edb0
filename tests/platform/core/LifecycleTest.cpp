/*
 * Drives a scene frame by frame with spy components that write each notification they get into a
 * journal, then mostly compares the whole journal with an expected list, so a missing, extra or
 * misplaced call fails. A table of short scenarios covers the basic life of a component; separate
 * tests cover objects added, stopped or switched back on inside an update pass, scene changes
 * asked for in mid-frame, and deferred calls. Hooks on the spies (onStart, onUpdate) let a test
 * act from inside a pass, and marks pushed between steps show on which side of a frame a call
 * fell.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/PhysicsFixtures.h"
#include "platform/routine/Routine.h"
#include "support/SceneHarness.h"
#include "support/SpyComponent.h"

namespace orb::test {
namespace {

using ::testing::Combine;
using ::testing::ElementsAreArray;
using ::testing::Values;
using Journal = std::vector<std::string>;

// One row of the scenario table. The name becomes the last part of the test's name, so it must be
// unique in the suite and made only of letters, digits and underscores, or GoogleTest refuses it.
struct LifecycleScenario {
    std::string name;
    // Runs the scenario; everything the spy "s" records lands in the journal.
    std::function<void(SceneHarness&, Journal&)> run;
    // The complete journal in order. It is compared while the harness is still alive, so what the
    // final teardown records is not part of it.
    Journal expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const LifecycleScenario& s, std::ostream* os) {
    *os << s.name;
}

class LifecycleOrder : public ::testing::TestWithParam<LifecycleScenario> {};

TEST_P(LifecycleOrder, NotificationsArriveInTheDocumentedOrder) {
    Journal journal;  // outlives the scene, whose teardown the spies still record
    SceneHarness harness;
    GetParam().run(harness, journal);
    EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
}

// On an active object Awake and OnEnable are recorded before this returns; on an inactive one
// nothing is recorded until the object is activated. The scene owns the spy, so the pointer is
// good only until its object is destroyed.
SpyComponent* AddSpy(SceneHarness& h, Journal& j, bool active = true) {
    SceneObject* object = h.scene.CreateObject("spy", nullptr, active);
    return object->AddComponent<SpyComponent>(j, "s");
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, LifecycleOrder,
    ::testing::Values(
        LifecycleScenario{"created_active",
                          [](SceneHarness& h, Journal& j) {
                              // Waking happens at creation, ahead of "frame", while Start waits
                              // for the first step. Start runs once, so two steps give one Start
                              // and two Updates.
                              AddSpy(h, j);
                              j.push_back("frame");
                              h.Step(2);
                          },
                          {"s:Awake", "s:OnEnable", "frame", "s:Start", "s:Update", "s:Update"}},
        LifecycleScenario{"created_inactive_wakes_on_activation",
                          [](SceneHarness& h, Journal& j) {
                              // The two steps on the inactive object must leave no trace, which is
                              // why "activate" is the first entry expected. Waking then happens
                              // inside SetActive, and Start in the step after it.
                              SpyComponent* spy = AddSpy(h, j, false);
                              h.Step(2);
                              j.push_back("activate");
                              spy->sceneObject().SetActive(true);
                              h.Step();
                          },
                          {"activate", "s:Awake", "s:OnEnable", "s:Start", "s:Update"}},
        LifecycleScenario{
            "switched_off_inside_start_then_reactivated",
            [](SceneHarness& h, Journal& j) {
                SpyComponent* spy = AddSpy(h, j);
                // Start of the first frame switches the object off, so the update pass of that
                // same frame must skip it and the second step records nothing. After the
                // reactivation only OnEnable and Update follow, because Awake and Start are
                // already spent.
                spy->onStart = [](SpyComponent& s) { s.sceneObject().SetActive(false); };
                h.Step(2);
                j.push_back("activate");
                spy->sceneObject().SetActive(true);
                h.Step();
            },
            {"s:Awake", "s:OnEnable", "s:Start", "s:OnDisable", "activate", "s:OnEnable", "s:Update"}},
        LifecycleScenario{
            "destroyed_inside_update",
            [](SceneHarness& h, Journal& j) {
                SpyComponent* spy = AddSpy(h, j);
                // Destroy only marks the object. OnDisable and OnDestroy come later in the same
                // step, so they stand before "after", and the second step adds nothing.
                spy->onUpdate = [](SpyComponent& s) { s.scene().Destroy(&s.sceneObject()); };
                h.Step();
                j.push_back("after");
                h.Step();
            },
            {"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:OnDisable", "s:OnDestroy", "after"}},
        LifecycleScenario{
            "reactivated_does_not_wake_or_start_again",
            [](SceneHarness& h, Journal& j) {
                SpyComponent* spy = AddSpy(h, j);
                h.Step();
                // Switching off and on between two frames is not collapsed into nothing: both
                // OnDisable and OnEnable are expected, in that order.
                spy->sceneObject().SetActive(false);
                spy->sceneObject().SetActive(true);
                h.Step();
            },
            {"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:OnDisable", "s:OnEnable", "s:Update"}},
        LifecycleScenario{"component_disabled_keeps_its_object",
                          [](SceneHarness& h, Journal& j) {
                              SpyComponent* spy = AddSpy(h, j);
                              // Disabled before its first frame, the component has woken but not
                              // started. The first step therefore records nothing, and Start is
                              // held back until the step after it is enabled again.
                              spy->setEnabled(false);
                              h.Step();
                              spy->setEnabled(true);
                              h.Step();
                          },
                          {"s:Awake", "s:OnEnable", "s:OnDisable", "s:OnEnable", "s:Start", "s:Update"}},
        LifecycleScenario{
            "pause_and_resume_reach_active_components_once",
            [](SceneHarness& h, Journal& j) {
                AddSpy(h, j);
                SceneObject* off = h.scene.CreateObject("off", nullptr, false);
                // This spy writes under its own label, so any notification that reached the
                // inactive object would appear in the journal and fail the comparison.
                off->AddComponent<SpyComponent>(j, "off");
                h.Step();
                h.scene.SendApplicationPause(true);
                // Repeating the same state must not notify again: two calls with true give a
                // single Pause(True).
                h.scene.SendApplicationPause(true);
                h.scene.SendApplicationPause(false);
            },
            {"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:Pause(True)", "s:Pause(False)"}},
        LifecycleScenario{
            "quit_then_everything_is_destroyed",
            [](SceneHarness& h, Journal& j) {
                AddSpy(h, j);
                h.Step();
                // No step follows, so outside a frame the quit has to disable and destroy
                // everything before this call returns. Inside a frame it waits, as
                // SceneChangeInsideAFrame shows.
                h.scene.SendApplicationQuit();
            },
            {"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:Quit", "s:OnDisable", "s:OnDestroy"}},
        LifecycleScenario{"parent_switched_off_disables_children_first_parent_then_child",
                          [](SceneHarness& h, Journal& j) {
                              // No step is made here, so neither Start nor Update appears; the
                              // switching notifications come straight from SetActive, the parent's
                              // before the child's in both directions.
                              SceneObject* parent = h.scene.CreateObject("parent");
                              parent->AddComponent<SpyComponent>(j, "p");
                              SceneObject* child = h.scene.CreateObject("child", parent);
                              child->AddComponent<SpyComponent>(j, "c");
                              j.push_back("off");
                              parent->SetActive(false);
                              j.push_back("on");
                              parent->SetActive(true);
                          },
                          {"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable", "off", "p:OnDisable",
                           "c:OnDisable", "on", "p:OnEnable", "c:OnEnable"}}),
    [](const ::testing::TestParamInfo<LifecycleScenario>& info) { return info.param.name; });

TEST(Lifecycle, AnObjectAddedDuringUpdateIsUpdatedFromTheNextFrame) {
    Journal j;
    SceneHarness h;
    SpyComponent* spawner = AddSpy(h, j);
    // The hook clears itself so that only the first update spawns an object; otherwise the second
    // frame would add another "late".
    spawner->onUpdate = [&](SpyComponent& s) {
        s.onUpdate = nullptr;
        // The new object wakes and is enabled at once, in the middle of the update pass, but is
        // not started or updated in it. In the second frame "late:Start" precedes "s:Update"
        // because starts come before the updates.
        h.scene.CreateObject("late")->AddComponent<SpyComponent>(j, "late");
    };
    h.Step();
    j.push_back("frame2");
    h.Step();
    EXPECT_THAT(j, ElementsAreArray({"s:Awake", "s:OnEnable", "s:Start", "s:Update", "late:Awake",
                                     "late:OnEnable", "frame2", "late:Start", "s:Update", "late:Update"}));
}

// Updates follow the order of creation: before, s, after. When s switches both neighbours on, the
// pass has already gone by "before", which waits for the next frame, but has yet to reach "after",
// which is still updated in this one.
TEST(Lifecycle, AComponentSwitchedBackOnDuringUpdateIsUpdatedInThatPassWhenItComesLater) {
    Journal j;
    SceneHarness h;
    SceneObject* before = h.scene.CreateObject("before");
    before->AddComponent<SpyComponent>(j, "before");
    SpyComponent* driver = AddSpy(h, j);
    SceneObject* after = h.scene.CreateObject("after");
    after->AddComponent<SpyComponent>(j, "after");
    h.Step();
    before->SetActive(false);
    after->SetActive(false);
    h.Step(2);  // switched off for whole frames
    driver->onUpdate = [&](SpyComponent& s) {
        s.onUpdate = nullptr;
        before->SetActive(true);
        after->SetActive(true);
    };
    // Drops the entries of waking, starting and switching off, so the expected list covers just
    // the two frames under test.
    j.clear();
    h.Step();
    j.push_back("next");
    h.Step();
    EXPECT_THAT(j, ElementsAreArray({"s:Update", "before:OnEnable", "after:OnEnable", "after:Update", "next",
                                     "before:Update", "s:Update", "after:Update"}));
}

TEST(Lifecycle, ADestroyedObjectStaysUntilTheEndOfTheFrameAndItsReferencesDie) {
    Journal j;
    SceneHarness h;
    SceneObject* parent = h.scene.CreateObject("parent");
    SceneObject* child = h.scene.CreateObject("child", parent);
    // The spy sits on the child while only the parent is destroyed, so the last two checks also
    // prove that destruction reaches down the tree.
    auto* spy = child->AddComponent<SpyComponent>(j, "c");
    Ref<SceneObject> parentRef = parent->ref();
    Ref<SpyComponent> spyRef = spy->RefTo(spy);
    // From here the objects are marked but still exist: references stay alive while lookups by
    // name already skip them. The next step frees them.
    h.scene.Destroy(parent);
    EXPECT_TRUE(parentRef.alive());
    EXPECT_EQ(h.scene.Find("child"), nullptr) << "an object waiting for destruction is not found";
    h.Step();
    EXPECT_FALSE(parentRef.alive());
    EXPECT_FALSE(spyRef.alive());
    EXPECT_EQ(h.scene.objects().size(), 0u);
    EXPECT_EQ(j.back(), "c:OnDestroy");
}

// Where game code asks for a scene change or a quit from inside the frame (a restart or quit button).
enum class Caller { Start, Update, Routine, ContactHandler };
// The values index the array of names in CaseName, so a new request must be added there at the
// same position. The same holds for Caller.
enum class Request { LoadSceneNow, SendApplicationQuit, RequestQuit };

// The callable is taken by value so that the coroutine keeps its own copy across the suspension; a
// reference would point to a temporary that is gone by the next frame.
Routine ActNextFrame(std::function<void()> act) {
    co_await NextFrame();
    act();
}

// Runs each caller with each request, 4 x 3 = 12 cases, with the caller first in the tuple.
class SceneChangeInsideAFrame : public ::testing::TestWithParam<std::tuple<Caller, Request>> {};

// The caller's object goes with the old scene; the frame it asked in must still finish without touching
// anything freed (AddressSanitizer watches), and the change happens at the end of that frame.
TEST_P(SceneChangeInsideAFrame, WaitsForTheEndOfTheFrame) {
    const auto [caller, request] = GetParam();
    Journal j;
    SceneHarness h;
    h.frameTime = FrameClock::kFixedDeltaTime;  // one physics step in every frame
    h.scene.RegisterScene("next",
                          [&j](Scene& s) { s.CreateObject("n")->AddComponent<SpyComponent>(j, "n"); });
    // Makes the request happen once, since an update hook or a contact can fire again, and tells
    // StepUntil when to stop.
    bool asked = false;
    auto act = [&] {
        if (asked) {
            return;
        }
        asked = true;
        j.push_back("ask");
        switch (request) {
            case Request::LoadSceneNow:
                h.scene.LoadSceneNow("next");
                break;
            case Request::SendApplicationQuit:
                h.scene.SendApplicationQuit();
                break;
            case Request::RequestQuit:
                h.scene.RequestQuit();
                break;
        }
    };
    SpyComponent* first = AddSpy(h, j);
    // This second spy comes after the one that asks, so its entries behind "ask" prove that the
    // frame went on for the other objects.
    h.scene.CreateObject("t")->AddComponent<SpyComponent>(j, "t");
    switch (caller) {
        case Caller::Start:
            first->onStart = [&](SpyComponent&) { act(); };
            break;
        case Caller::Update:
            first->onUpdate = [&](SpyComponent&) { act(); };
            break;
        case Caller::Routine:
            first->onStart = [&](SpyComponent& s) { s.StartRoutine(ActNextFrame(act)); };
            break;
        case Caller::ContactHandler: {
            // Made overlapping, so the contact begins in the first step.
            AddCircle(h.scene, {0.0f, 0.0f}, 0.5f);
            Rigidbody2D* ball = AddBall(h.scene, {0.5f, 0.0f}, {1.0f, 0.0f});
            ball->sceneObject().AddComponent<ContactRecorder>()->onContact =
                [&](ContactRecorder&, const Collision2D&) { act(); };
            break;
        }
    }

    // The routine asks in the second frame and the other callers in the first, so the number of
    // steps depends on the case.
    h.StepUntil([&] { return asked; }, 5);
    // The whole change must stand before this mark; only Start and Update of a newly loaded object
    // may follow it.
    j.push_back("next frame");
    h.Step();

    // The expected journal is put together from three parts: the setup, the frames up to and
    // including the one that asks, and the change itself.
    Journal expected{"s:Awake", "s:OnEnable", "t:Awake", "t:OnEnable"};
    const Journal firstFrame{"s:Start", "t:Start", "s:Update", "t:Update"};
    switch (caller) {
        case Caller::Start:
            expected.insert(expected.end(), {"s:Start", "ask", "t:Start", "s:Update", "t:Update"});
            break;
        case Caller::Update:
            expected.insert(expected.end(), {"s:Start", "t:Start", "s:Update", "ask", "t:Update"});
            break;
        case Caller::Routine:
            expected.insert(expected.end(), firstFrame.begin(), firstFrame.end());
            // The routine resumes in the second frame after the updates, so a full first frame and
            // both updates of the second come before "ask".
            expected.insert(expected.end(), {"s:Update", "t:Update", "ask"});
            break;
        case Caller::ContactHandler:
            // Contacts are reported between the starts and the updates of a frame, so "ask" falls
            // there.
            expected.insert(expected.end(), {"s:Start", "t:Start", "ask", "s:Update", "t:Update"});
            break;
    }
    if (request == Request::LoadSceneNow) {
        // The old objects are first all disabled and then all destroyed. The new scene is built
        // within the same step, so its object wakes before the mark but starts only in the next
        // frame.
        expected.insert(expected.end(), {"s:OnDisable", "t:OnDisable", "s:OnDestroy", "t:OnDestroy",
                                         "n:Awake", "n:OnEnable", "next frame", "n:Start", "n:Update"});
        EXPECT_EQ(h.scene.sceneName(), "next");
        EXPECT_FALSE(h.scene.quitRequested());
    } else {
        // Both ways of quitting must give the same journal: every object hears of the quit before
        // the first one is disabled. Nothing follows the mark, because no object is left.
        expected.insert(expected.end(), {"s:Quit", "t:Quit", "s:OnDisable", "t:OnDisable", "s:OnDestroy",
                                         "t:OnDestroy", "next frame"});
        EXPECT_TRUE(h.scene.quitting());
        EXPECT_TRUE(h.scene.objects().empty());
    }
    EXPECT_THAT(j, ElementsAreArray(expected));
}

// Builds names such as "Routine_RequestQuit", which comes from index 2 in both arrays.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Caller, Request>>& info) {
    static const char* const callers[] = {"Start", "Update", "Routine", "ContactHandler"};
    static const char* const requests[] = {"LoadSceneNow", "SendApplicationQuit", "RequestQuit"};
    return std::string(callers[static_cast<int>(std::get<0>(info.param))]) + "_" +
           requests[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Callers, SceneChangeInsideAFrame,
    Combine(Values(Caller::Start, Caller::Update, Caller::Routine, Caller::ContactHandler),
            Values(Request::LoadSceneNow, Request::SendApplicationQuit, Request::RequestQuit)),
    CaseName);

// Holds the journal by reference while suspended, so the journal must outlive the scene that runs
// the routine.
Routine NoteAtEndOfFrame(Journal& j) {
    co_await EndOfFrame();
    j.push_back("end of frame");
}

TEST(Lifecycle, DeferredCallsRunAfterTheEndOfFrameRoutinesAndBeforeDestruction) {
    Journal j;
    SceneHarness h;
    SpyComponent* spy = AddSpy(h, j);
    // Gets Start out of the way, so that the frame under test begins with the update.
    h.Step();
    spy->onUpdate = [&](SpyComponent& s) {
        s.onUpdate = nullptr;
        s.StartRoutine(NoteAtEndOfFrame(j));
        s.scene().Defer([&j, &s] {
            // Destroyed this frame, yet still here: destruction comes after the deferred calls.
            j.push_back(s.destroyPending() || s.sceneObject().destroyPending() ? "first, doomed" : "first");
            // A call deferred while the deferred calls are running goes to the next frame. The spy
            // is destroyed by then, so this lambda captures the journal alone.
            s.scene().Defer([&j] { j.push_back("deferred from a deferred call"); });
        });
        s.scene().Defer([&j] { j.push_back("second"); });
        s.scene().Destroy(&s.sceneObject());
    };
    j.clear();
    h.Step();
    j.push_back("next frame");
    h.Step();

    EXPECT_THAT(j, ElementsAreArray({"s:Update", "end of frame", "first, doomed", "second", "s:OnDisable",
                                     "s:OnDestroy", "next frame", "deferred from a deferred call"}));
}

// However tidy the passes were, a component an earlier one stops during the update pass isn't updated in it.
struct StopCase {
    // Free text with spaces and commas, so it serves for printing only; the tests are named by the
    // row's index, as in "case0".
    const char* what;
    std::function<void(SpyComponent& victim)> stop;
    // Counts the frame in which the stop happens and the one after it: 2 if the victim goes on as
    // before, 0 if it is stopped at once and for good.
    size_t updatesOverTwoFrames;

    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }
};

class StoppedDuringTheUpdatePass : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedDuringTheUpdatePass, IsNotUpdatedLaterInIt) {
    Journal j;
    SceneHarness h;
    // The driver must be created before the victim, so that the pass reaches it first and the
    // victim's update is still to come when the stop happens.
    SpyComponent* driver = AddSpy(h, j);
    SceneObject* parent = h.scene.CreateObject("parent");
    auto* victim = h.scene.CreateObject("victim", parent)->AddComponent<SpyComponent>(j, "v");
    h.Step(2);  // started, and a frame with nothing switched off before it
    driver->onUpdate = [&](SpyComponent& s) {
        s.onUpdate = nullptr;
        GetParam().stop(*victim);
    };
    j.clear();
    // A stop that took effect only from the next frame would give a count of 1, which no row
    // accepts.
    h.Step(2);
    EXPECT_EQ(static_cast<size_t>(std::count(j.begin(), j.end(), "v:Update")),
              GetParam().updatesOverTwoFrames);
}

// The "nothing" row is the control: it shows that the victim is updated in both frames when the
// driver leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedDuringTheUpdatePass,
    Values(StopCase{"nothing", [](SpyComponent&) {}, 2},
           StopCase{"disabled", [](SpyComponent& v) { v.setEnabled(false); }, 0},
           StopCase{"object switched off", [](SpyComponent& v) { v.sceneObject().SetActive(false); }, 0},
           StopCase{"parent switched off",
                    [](SpyComponent& v) { v.sceneObject().parent()->SetActive(false); }, 0},
           StopCase{"object destroyed", [](SpyComponent& v) { v.scene().Destroy(&v.sceneObject()); }, 0},
           StopCase{"parent destroyed", [](SpyComponent& v) { v.scene().Destroy(v.sceneObject().parent()); },
                    0},
           StopCase{"component destroyed", [](SpyComponent& v) { v.scene().Destroy(&v); }, 0},
           StopCase{"switched off and on",
                    [](SpyComponent& v) {
                        // Switched on again before the pass gets to it, the victim loses no
                        // update.
                        v.sceneObject().SetActive(false);
                        v.sceneObject().SetActive(true);
                    },
                    2},
           StopCase{"destroyed, then switched off and on",
                    [](SpyComponent& v) {
                        // Pending destruction outweighs activation: switching the object on again
                        // must not bring its updates back.
                        v.scene().Destroy(&v.sceneObject());
                        v.sceneObject().SetActive(false);
                        v.sceneObject().SetActive(true);
                    },
                    0}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace orb::test
