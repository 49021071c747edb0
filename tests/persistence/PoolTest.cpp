/*
 * Exercises object pools, first directly and then through a static manager that keeps one pool per
 * template. A pool clones its template under a holder object and treats a clone as free while it
 * is inactive, so the caller takes a clone by activating it and returns it by deactivating it. The
 * manager's pools are shared state, which each test has to leave empty for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "persistence/PoolManager.h"
#include "platform/core/Template.h"
#include "platform/widgets/RectTransform.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

struct Payload : Component {};

class PoolTest : public ::testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so the pools are let go while the scene and
    // the template still exist.
    void TearDown() override { PoolManager::DisposeAll(); }

    SceneHarness h;
    FunctionTemplate circle{"Circle", [](SceneObject& root) { root.AddComponent<Payload>(); }};
};

TEST_F(PoolTest, GetSearchesTheRingFromTheLastObjectAndGrowsOnlyWhenAllAreBusy) {
    Pool pool(circle, 3);
    ASSERT_EQ(pool.count(), 3);
    SceneObject* handed[4];
    for (int i = 0; i < 3; ++i) {
        handed[i] = pool.Get();
        EXPECT_FALSE(handed[i]->activeSelf()) << "a clone is handed out inactive";
        handed[i]->SetActive(true);
    }
    handed[3] = pool.Get();
    EXPECT_EQ(pool.count(), 4) << "all three were busy, so a fourth clone was made";
    handed[3]->SetActive(true);

    // The one free clone now lies in the middle of the ring, so the search has to pass busy clones
    // to reach it.
    handed[1]->SetActive(false);
    EXPECT_EQ(pool.Get(), handed[1]);
    EXPECT_EQ(pool.Get(), handed[1]) << "not activated by the caller, so handed out again";
    EXPECT_EQ(pool.count(), 4);
}

TEST_F(PoolTest, ClonesCarryTheTemplateNameUnderANumberedHolderFarOutsideTheField) {
    // It has the same name as the other template but is a separate object, so the two pools must
    // not share a holder.
    FunctionTemplate twin{"Circle", [](SceneObject&) {}};
    Pool first(circle, 1);
    Pool second(twin, 1);
    SceneObject* clone = first.Get();
    EXPECT_EQ(clone->name(), "Circle");
    EXPECT_EQ(clone->parent(), first.holder());
    EXPECT_EQ(clone->transform().position(), Vector3(-10000, -10000, -10000));
    EXPECT_EQ(first.holder()->name().rfind("Pool_Circle_", 0), 0u);
    // "Pool_Circle_" is 12 characters long, so the number starts at index 12.
    const int suffix = std::stoi(first.holder()->name().substr(12));
    EXPECT_GE(suffix, 0);
    EXPECT_LT(suffix, 10000);
    EXPECT_NE(first.holder(), second.holder());
    EXPECT_NE(first.Get<Payload>(), nullptr);
}

TEST_F(PoolTest, ManagerCreatesPoolsOnDemandAndKeepsThemUntilDisposeAll) {
    PoolManager::Add(circle, 2);
    PoolManager::Add(circle, 5);
    EXPECT_EQ(PoolManager::poolOf(circle).count(), 2) << "a second Add changes nothing";

    FunctionTemplate spark{"Spark", [](SceneObject&) {}};
    SceneObject* first = PoolManager::Get(spark);
    // No Add came before the Get, which made the pool itself, with a single clone.
    EXPECT_EQ(PoolManager::poolOf(spark).count(), 1);

    PoolManager::Dispose(spark);
    EXPECT_EQ(PoolManager::poolOf(spark).count(), 0) << "disposed pools stay registered, empty";
    SceneObject* holder = PoolManager::poolOf(spark).holder();
    PoolManager::Get(spark);
    EXPECT_EQ(PoolManager::poolOf(spark).count(), 1);
    h.Step();
    // The pool holds a new clone at this point, but it was handed out inactive and Find doesn't
    // return it.
    EXPECT_EQ(h.scene.Find("Spark"), nullptr);
    (void)first;

    PoolManager::DisposeAll();
    EXPECT_NE(PoolManager::poolOf(spark).holder(), holder) << "a new pool with a new holder";
}

TEST_F(PoolTest, FreeAllAndParentSetOfReturnClones) {
    SceneObject* a = PoolManager::Get(circle);
    a->SetActive(true);
    SceneObject* elsewhere = h.scene.CreateObject("Field");
    a->SetParent(elsewhere);
    a->transform().setPosition({1, 2, 0});
    PoolManager::ParentSetOf(*a, circle);
    EXPECT_EQ(a->parent(), PoolManager::poolOf(circle).holder());
    // Only the parent changes: the clone keeps its world position instead of jumping to the
    // holder's place far outside the field.
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 0));
    PoolManager::FreeAll();
    // Deactivating is what frees a clone, so the next Get can hand it out again.
    EXPECT_FALSE(a->activeSelf());
    FunctionTemplate unpooled{"Loose", [](SceneObject&) {}};
    PoolManager::ParentSetOf(*elsewhere, unpooled);  // no pool: nothing happens
    EXPECT_EQ(elsewhere->parent(), nullptr);
}

TEST_F(PoolTest, AnInterfaceElementMovesUnderItsNewParentAtScaleOneAndTheOrigin) {
    FunctionTemplate panel{"Panel", [](SceneObject& root) {
                               root.AddComponent<RectTransform>();
                               // A scale other than one, so the check below shows that it is reset
                               // after the move and not just left as cloned.
                               root.transform().setLocalScale({0.5f, 0.5f, 1.0f});
                           }};
    SceneObject* list = h.scene.CreateObject("List");
    list->transform().setPosition({3.0f, 4.0f, 0.0f});
    auto* parent = list->AddComponent<RectTransform>();
    RectTransform* rect = PoolManager::Get(panel, *parent);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sceneObject().parent(), list);
    EXPECT_EQ(rect->transform().localScale(), (Vector3{1.0f, 1.0f, 1.0f}));
    // The parent stands at (3, 4, 0), so this is the world origin and not a zero offset from the
    // parent.
    EXPECT_EQ(rect->transform().position(), (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(PoolManager::Get(circle, *parent), nullptr) << "a clone without a layout rectangle";
}

}  // namespace
}  // namespace orb::test
