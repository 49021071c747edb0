/*
 * Checks what a scene does with its objects: which scene is current, how placement and activity
 * follow the hierarchy, how lookups treat inactive objects, how templates build and clone trees,
 * and what survives a scene change. Apart from the first test, each builds a small scene in its
 * own harness and queries it directly. Only the loading test steps a frame, because a queued load
 * waits for the end of one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "support/SceneHarness.h"
#include "support/SpyComponent.h"

namespace orb::test {
namespace {

// Scenes may end in any order (tests keep several at once); the current one is always a live one.
TEST(SceneCurrent, IsTheNewestLiveSceneWhateverOrderScenesEndIn) {
    // Another scene may already be live, so the end of the test compares with this value and not
    // with null.
    Scene* before = Scene::current();
    auto older = std::make_unique<Scene>();
    auto newer = std::make_unique<Scene>();
    EXPECT_EQ(Scene::current(), newer.get());
    // The older scene goes first on purpose: once the newer one ends too, the current scene must
    // skip the dead one in between.
    older.reset();
    EXPECT_EQ(Scene::current(), newer.get());
    newer.reset();
    EXPECT_EQ(Scene::current(), before) << "not the older scene, which is gone";
}

// Has no behaviour; it only gives the lookups by type something to find.
struct Marker : Component {};

TEST(SceneHierarchy, WorldPlacementFollowsParentsAndSurvivesReparenting) {
    SceneHarness h;
    SceneObject* parent = h.scene.CreateObject("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalRotation(90.0f);
    parent->transform().setLocalScale({2, 2, 1});
    SceneObject* child = h.scene.CreateObject("child", parent);
    child->transform().setLocalPosition({1, 0, 0});

    // The parent's scale, rotation and position apply in that order: (1, 0) is scaled to (2, 0),
    // turned by 90 degrees to (0, 2) and moved to (10, 2).
    const Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child->transform().lossyScale().x, 2.0f);

    // With true the world placement is kept, so the local values take over what the parent
    // supplied: scale 2 and rotation 90. Attaching again below must undo this and give local (1,
    // 0).
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 2.0f);
    EXPECT_NEAR(child->transform().rotation(), 90.0f, 1e-4f);

    child->SetParent(parent, true);
    EXPECT_NEAR(child->transform().localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child->transform().localPosition().y, 0.0f, 1e-5f);
}

TEST(SceneHierarchy, ActiveInHierarchyFollowsTheParentsAndReparenting) {
    std::vector<std::string> journal;
    SceneHarness h;
    SceneObject* off = h.scene.CreateObject("off", nullptr, false);
    SceneObject* on = h.scene.CreateObject("on");
    // Active itself but under an inactive parent, so adding the spy wakes nothing.
    SceneObject* child = h.scene.CreateObject("child", off);
    child->AddComponent<SpyComponent>(journal, "c");
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(journal.empty());

    // Reparenting alone changes the activity: the move under "on" wakes and enables the spy, the
    // move back disables it. No frame runs, so Start is absent.
    child->SetParent(on);
    EXPECT_TRUE(child->activeInHierarchy());
    child->SetParent(off);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable"}));
}

TEST(SceneQueries, FindByTypeNameAndTagSkipInactiveUnlessAsked) {
    SceneHarness h;
    SceneObject* hidden = h.scene.CreateObject("hidden", nullptr, false);
    hidden->AddComponent<Marker>();
    EXPECT_EQ(h.scene.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(h.scene.FindObjectOfType<Marker>(true), nullptr);

    SceneObject* shown = h.scene.CreateObject("shown");
    shown->setTag("Circle");
    auto* marker = shown->AddComponent<Marker>();
    EXPECT_EQ(h.scene.FindObjectOfType<Marker>(), marker);
    EXPECT_EQ(h.scene.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(h.scene.Find("shown"), shown);
    EXPECT_EQ(h.scene.Find("hidden"), nullptr);
    EXPECT_EQ(h.scene.FindObjectsWithTag("Circle").size(), 1u);
    // The default skips the component even though it sits on the very object being asked, since
    // that object is inactive.
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(hidden->GetComponentInChildren<Marker>(true), nullptr);
}

// Build fills in a root object that it is handed and is const, so one template can produce many
// separate trees.
struct RingTemplate final : Template {
    RingTemplate() : Template("Ring") {}
    float radius = 0.5f;  // readable without building
    void Build(SceneObject& root) const override {
        root.setTag("Circle");
        root.AddComponent<Marker>();
        root.scene().CreateObject("Label", &root);
    }
};

TEST(SceneTemplates, InstantiateBuildsAFreshTreeAndCloneUsesTheSameTemplate) {
    SceneHarness h;
    RingTemplate ring;
    EXPECT_FLOAT_EQ(ring.radius, 0.5f);
    SceneObject* first = h.scene.Instantiate(ring);
    first->transform().setPosition({3, 4, 0});
    EXPECT_EQ(first->name(), "Ring");
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().childCount(), 1);
    EXPECT_EQ(first->sourceTemplate(), &ring);

    // The copy is a new tree with its own components, but it takes its position from the original,
    // here (3, 4, 0), which the template knows nothing about.
    SceneObject* copy = h.scene.Clone(*first);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->transform().position(), first->transform().position());
    EXPECT_NE(copy->GetComponent<Marker>(), first->GetComponent<Marker>());
    // An object made by CreateObject has no template to build from, so Clone answers null.
    EXPECT_EQ(h.scene.Clone(*h.scene.CreateObject("plain")), nullptr);
}

TEST(SceneLoading, ALaterSceneReplacesAllButTheKeptObjectsAndAnnouncesItself) {
    SceneHarness h;
    std::vector<std::string> loaded;
    h.scene.RegisterScene("Menu", [](Scene& s) { s.CreateObject("menu"); });
    h.scene.RegisterScene("Game", [](Scene& s) { s.CreateObject("board"); });
    auto subscription = h.scene.onSceneLoaded.Subscribe([&](const std::string& n) { loaded.push_back(n); });

    // Outside a frame this loads at once, so objects created below belong to "Menu" and "menu" can
    // be looked up without a step.
    h.scene.LoadSceneNow("Menu");
    SceneObject* keeper = h.scene.CreateObject("keeper");
    keeper->KeepAcrossScenes();
    // Not marked itself: it must survive because its parent is kept.
    h.scene.CreateObject("keeperChild", keeper);
    Ref<SceneObject> menu = h.scene.Find("menu")->ref();

    h.scene.LoadScene("Game");
    EXPECT_TRUE(menu.alive()) << "loading waits for the end of the frame";
    h.Step();
    EXPECT_FALSE(menu.alive());
    EXPECT_NE(h.scene.Find("keeper"), nullptr);
    EXPECT_NE(h.scene.Find("keeperChild"), nullptr);
    EXPECT_NE(h.scene.Find("board"), nullptr);
    EXPECT_EQ(h.scene.sceneName(), "Game");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Game"}));
}

}  // namespace
}  // namespace orb::test
