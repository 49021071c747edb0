/*
 * Covers two kinds of global access: a plain object created on demand, and a lookup of a component
 * in the current scene. The first can be disposed and comes back with fresh state; the second
 * creates nothing and returns null when no active component exists.
 */
#include <gtest/gtest.h>

#include "persistence/SceneSingleton.h"
#include "persistence/Singleton.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

struct Counter : Singleton<Counter> {
    int value = 0;
};

TEST(Singleton, CreatedOnFirstAccessAndRenewedAfterDispose) {
    Counter::instance().value = 7;
    EXPECT_EQ(Counter::instance().value, 7);
    EXPECT_EQ(Counter::instance().GetName(), "Counter");
    Counter::instance().Dispose();
    EXPECT_FALSE(Counter::exists());
    EXPECT_EQ(Counter::instance().value, 0);
}

struct Controller : SceneSingleton<Controller> {};

TEST(SceneSingleton, FindsTheFirstActiveComponentAndLooksAgainOnceItIsDestroyed) {
    SceneHarness h;
    EXPECT_EQ(Controller::instance(), nullptr);
    h.scene.CreateObject("inactive", nullptr, false)->AddComponent<Controller>();
    EXPECT_EQ(Controller::instance(), nullptr) << "inactive components are not found";

    auto* first = h.scene.CreateObject("first")->AddComponent<Controller>();
    auto* second = h.scene.CreateObject("second")->AddComponent<Controller>();
    EXPECT_EQ(Controller::instance(), first);
    h.scene.Destroy(&first->sceneObject());
    // The frame lets the destruction take effect before the next lookup, which must then move on
    // to the second component.
    h.Step();
    EXPECT_EQ(Controller::instance(), second);
}

}  // namespace
}  // namespace orb::test
