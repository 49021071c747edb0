#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/SceneHarness.h"
#include "support/SpyComponent.h"

namespace orb::test {
namespace {

using ::testing::ElementsAreArray;
using Journal = std::vector<std::string>;

struct LifecycleScenario {
    std::string name;
    // Runs the scenario; everything the spy "s" records lands in the journal.
    std::function<void(SceneHarness&, Journal&)> run;
    Journal expected;
};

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

SpyComponent* AddSpy(SceneHarness& h, Journal& j, bool active = true) {
    SceneObject* object = h.scene.CreateObject("spy", nullptr, active);
    return object->AddComponent<SpyComponent>(j, "s");
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, LifecycleOrder,
    ::testing::Values(
        LifecycleScenario{"created_active",
                          [](SceneHarness& h, Journal& j) {
                              AddSpy(h, j);
                              j.push_back("frame");
                              h.Step(2);
                          },
                          {"s:Awake", "s:OnEnable", "frame", "s:Start", "s:Update", "s:Update"}},
        LifecycleScenario{"created_inactive_wakes_on_activation",
                          [](SceneHarness& h, Journal& j) {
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
                spy->sceneObject().SetActive(false);
                spy->sceneObject().SetActive(true);
                h.Step();
            },
            {"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:OnDisable", "s:OnEnable", "s:Update"}},
        LifecycleScenario{"component_disabled_keeps_its_object",
                          [](SceneHarness& h, Journal& j) {
                              SpyComponent* spy = AddSpy(h, j);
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
                off->AddComponent<SpyComponent>(j, "off");
                h.Step();
                h.scene.SendApplicationPause(true);
                h.scene.SendApplicationPause(true);
                h.scene.SendApplicationPause(false);
            },
            {"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:Pause(True)", "s:Pause(False)"}},
        LifecycleScenario{
            "quit_then_everything_is_destroyed",
            [](SceneHarness& h, Journal& j) {
                AddSpy(h, j);
                h.Step();
                h.scene.SendApplicationQuit();
            },
            {"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:Quit", "s:OnDisable", "s:OnDestroy"}},
        LifecycleScenario{"parent_switched_off_disables_children_first_parent_then_child",
                          [](SceneHarness& h, Journal& j) {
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
    spawner->onUpdate = [&](SpyComponent& s) {
        s.onUpdate = nullptr;
        h.scene.CreateObject("late")->AddComponent<SpyComponent>(j, "late");
    };
    h.Step();
    j.push_back("frame2");
    h.Step();
    EXPECT_THAT(j, ElementsAreArray({"s:Awake", "s:OnEnable", "s:Start", "s:Update", "late:Awake",
                                     "late:OnEnable", "frame2", "late:Start", "s:Update", "late:Update"}));
}

TEST(Lifecycle, ADestroyedObjectStaysUntilTheEndOfTheFrameAndItsReferencesDie) {
    Journal j;
    SceneHarness h;
    SceneObject* parent = h.scene.CreateObject("parent");
    SceneObject* child = h.scene.CreateObject("child", parent);
    auto* spy = child->AddComponent<SpyComponent>(j, "c");
    Ref<SceneObject> parentRef = parent->ref();
    Ref<SpyComponent> spyRef = spy->RefTo(spy);
    h.scene.Destroy(parent);
    EXPECT_TRUE(parentRef.alive());
    EXPECT_EQ(h.scene.Find("child"), nullptr) << "an object waiting for destruction is not found";
    h.Step();
    EXPECT_FALSE(parentRef.alive());
    EXPECT_FALSE(spyRef.alive());
    EXPECT_EQ(h.scene.objects().size(), 0u);
    EXPECT_EQ(j.back(), "c:OnDestroy");
}

}  // namespace
}  // namespace orb::test
