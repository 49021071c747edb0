#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "combat/BallView.h"
#include "economy/BallUpgradeable.h"
#include "economy/GameContent.h"
#include "economy/StoredValues.h"
#include "field/Circle.h"
#include "persistence/PoolManager.h"
#include "persistence/SaveStoreFixture.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "scene/BallViewTemplate.h"
#include "support/SceneHarness.h"

namespace orb::test {

// A real scene at 60 frames a second with a save store of its own, and the pieces the combat needs: circles
// that stand at full size, ball views of types made here, a field camera and injected input.
class CombatFixture : public SaveStoreFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        SaveStoreFixture::SetUp();
        Random::Seed(7);
        Input::Reset();
        GameContent::instance().Dispose();
        harness.emplace();
    }
    void TearDown() override {
        harness.reset();
        PoolManager::DisposeAll();
        GameContent::instance().Dispose();
        Input::Reset();
        Resources::SetRoot({});
        SaveStoreFixture::TearDown();
    }

    Scene& scene() { return harness->scene; }
    void Step(int frames = 1) { harness->Step(frames); }
    // One frame whose input is what inject() hands in, as the app feeds it.
    template <class Inject>
    void Frame(Inject inject) {
        Input::BeginFrame();
        inject();
        harness->Step();
    }
    void Frame() {
        Frame([] {});
    }

    // A circle tagged "Circle" that keeps its size when hit. Circles pop in after a random pause of up to a
    // second; StandUp waits for that.
    Circle* AddCircle(Vector2 position, float radius, double hp) {
        SceneObject* object = scene().CreateObject("circle");
        object->setTag("Circle");
        object->transform().setPosition(position);
        object->AddComponent<CircleCollider2D>()->setRadius(radius);
        auto* circle = object->AddComponent<Circle>();
        circle->setShowAnimation(0.0f, AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
        circle->setSizeDamageCurve(AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
        circle->SetHealth(hp);
        return circle;
    }
    void StandUp() { Step(70); }
    static double Taken(const Circle* circle) { return circle->healthMax() - circle->healthCurrent(); }

    static BallTypeSettings Type(std::string name, double damage = 100.0, bool isPrestige = false) {
        BallTypeSettings type;
        type.name = std::move(name);
        type.face = "\U0001F642";
        type.color = "#FFD54A";
        type.damageBase = damage;
        type.isPrestige = isPrestige;
        return type;
    }
    // A type at the given level with its own view, made as the balls controller would; the view grows in over
    // timeShow seconds.
    BallView* AddBall(BallTypeSettings type, int32_t level = 1, float timeShow = 2.0f) {
        StoredValues::SetInt(type.name + "_level", level);
        auto ball = std::make_unique<BallUpgradeable>(std::move(type));
        ball->Load();
        auto recipe = std::make_unique<BallViewTemplate>(ball->settings());
        recipe->view.timeShow = timeShow;
        SceneObject* object = scene().Instantiate(*recipe);
        auto* view = object->GetComponent<BallView>();
        view->Init(*ball);
        _types.push_back(std::move(ball));
        _templates.push_back(std::move(recipe));
        return view;
    }

    // Looks at the world around the origin; world (0, 0) is the middle of a 540 × 960 screen.
    Camera* AddCamera() {
        SceneObject* object = scene().CreateObject("Main Camera");
        object->setTag(Camera::kMainCameraTag);
        auto* camera = object->AddComponent<Camera>();
        camera->setPixelSize(540, 960);
        return camera;
    }
    Vector2 ScreenOf(Vector2 world) { return Camera::MainOf(scene())->WorldToScreenPoint(world).xy(); }

    PhysicsWorld& world() { return PhysicsWorld::Of(scene()); }

    LogCapture log;
    // Declared before the scene, so the scene (and every view subscribed to them) goes first.
    std::vector<std::unique_ptr<BallUpgradeable>> _types;
    std::vector<std::unique_ptr<BallViewTemplate>> _templates;
    std::optional<SceneHarness> harness;
};

}  // namespace orb::test
