#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "field/Circle.h"
#include "field/GameFieldController.h"
#include "field/WallGenerator.h"
#include "field/WallPoint.h"
#include "persistence/PoolManager.h"
#include "persistence/SaveStoreFixture.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "scene/CircleTemplate.h"
#include "support/SceneHarness.h"

namespace orb::test {

// What a field is built with; the defaults are a portrait field like the game's.
struct FieldOptions {
    Vector2 bottomLeft{-4.5f, -2.8f};
    Vector2 topRight{4.5f, 5.8f};
    int32_t minBalls = 13;
    int32_t maxBalls = 15;
    int32_t healthBase = 10;
    std::vector<GrowRule> rules{{0, 1.0f, true}};
    float circleOffset = 0.75f;
    float borderOffset = 0.3f;
    float jitter = 0.2f;
    Vector2 handPoint{0.0f, 1.0f};
    // Where the circles swirl about in a prestige reset.
    Vector2 resetRotator{0.0f, 1.5f};
    // The circle's collider radius and scale (x and y).
    float radius = 0.5f;
    float scale = 1.2f;
};

// One play of an effect, as the field placed it.
struct EffectPlay {
    bool isDestroy = false;
    Vector2 pos;
    bool isReset = false;
};

// Notes each time its effect is switched on, and where.
class EffectRecorder : public Component {
  public:
    EffectRecorder(std::vector<EffectPlay>& log, bool isDestroy, bool isReset = false)
        : _log(log), _isDestroy(isDestroy), _isReset(isReset) {}

  protected:
    void OnEnable() override { _log.push_back({_isDestroy, transform().position().xy(), _isReset}); }

  private:
    std::vector<EffectPlay>& _log;
    bool _isDestroy;
    bool _isReset;
};

// A game field in a scene of its own, with walls, the real circle template, recording effects and a save
// store in a temporary folder. Close and Open again to play a later run of the game on the same files.
class FieldFixture : public SaveStoreFixture {
  protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        PoolManager::DisposeAll();
        Random::Seed(20261222);
    }
    void TearDown() override {
        Close(false);
        SaveStoreFixture::TearDown();
    }

    // Builds the field; it starts (and lays out) on the first Step.
    GameFieldController* Open(const FieldOptions& options = {}) {
        Close(false);
        _options = options;
        circleTemplate = std::make_unique<CircleTemplate>("Circle");
        circleTemplate->settings.colliderRadius = options.radius;
        circleTemplate->settings.scale = {options.scale, options.scale, 1.0f};
        harness = std::make_unique<SceneHarness>();
        Scene& scene = harness->scene;

        SceneObject* walls = scene.CreateObject("Walls", nullptr, false);
        auto* wallGen = walls->AddComponent<WallGenerator>();
        SceneObject* low = scene.CreateObject("WallBottomLeft");
        low->transform().setPosition(options.bottomLeft);
        SceneObject* high = scene.CreateObject("WallTopRight");
        high->transform().setPosition(options.topRight);
        wallGen->SetAnchors(low->AddComponent<WallPoint>(), high->AddComponent<WallPoint>());
        walls->SetActive(true);

        SceneObject* hand = scene.CreateObject("HandPoint");
        hand->transform().setPosition(options.handPoint);
        SceneObject* rotator = scene.CreateObject("ResetRotator");
        rotator->transform().setPosition(options.resetRotator);

        FieldDef def;
        def.circleTemplate = circleTemplate.get();
        def.particleTap = &_tapEffect;
        def.particleDestroy = &_destroyEffect;
        def.particlesReset = &_resetEffect;
        def.resetRotator = rotator;
        def.handPoint = hand;
        def.settings.circleHealthBase = options.healthBase;
        def.settings.circleGrowRules = options.rules;
        def.settings.circleOffset = options.circleOffset;
        def.settings.borderOffset = options.borderOffset;
        def.settings.circleSpawnRandomOffset = options.jitter;
        def.settings.minBalls = options.minBalls;
        def.settings.maxBalls = options.maxBalls;
        SceneObject* object = scene.CreateObject("GameField", nullptr, false);
        field = object->AddComponent<GameFieldController>(def);
        object->SetActive(true);
        return field;
    }
    GameFieldController* OpenAndStart(const FieldOptions& options = {}) {
        Open(options);
        harness->Step();
        return field;
    }

    // Ends this run: with quit the game quits in order (saving as it does), otherwise it just stops.
    void Close(bool quit) {
        if (harness && quit) {
            harness->scene.SendApplicationQuit();
        }
        PoolManager::DisposeAll();
        harness.reset();
        field = nullptr;
        DataManager::Dispose();
    }

    // Forgets every saved file, as a new installation would start.
    void Wipe() {
        Close(false);
        std::filesystem::remove_all(DataPath());
    }

    std::vector<Circle*> Standing() const {
        std::vector<Circle*> standing;
        for (const Ref<SceneObject>& object : field->circlesList()) {
            if (object && object->activeSelf()) {
                standing.push_back(object->GetComponent<Circle>());
            }
        }
        return standing;
    }
    // Destroys every standing circle but the first keep ones, through the circles' own damage.
    void DestroyAllBut(size_t keep) {
        const std::vector<Circle*> standing = Standing();
        for (size_t i = keep; i < standing.size(); ++i) {
            standing[i]->GetDamage(standing[i]->healthCurrent());
        }
    }
    double LevelHealth(int32_t level) const {
        return GameFieldController::GrowSteps(_options.healthBase, _options.rules, 0, level);
    }
    const FieldOptions& options() const { return _options; }

    std::unique_ptr<CircleTemplate> circleTemplate;
    std::unique_ptr<SceneHarness> harness;
    GameFieldController* field = nullptr;
    std::vector<EffectPlay> effects;

  private:
    FieldOptions _options;
    FunctionTemplate _tapEffect{
        "TapEffect", [this](SceneObject& root) { root.AddComponent<EffectRecorder>(effects, false); }, false};
    FunctionTemplate _destroyEffect{
        "DestroyEffect", [this](SceneObject& root) { root.AddComponent<EffectRecorder>(effects, true); },
        false};
    FunctionTemplate _resetEffect{
        "ResetEffect", [this](SceneObject& root) { root.AddComponent<EffectRecorder>(effects, false, true); },
        false};
};

}  // namespace orb::test
