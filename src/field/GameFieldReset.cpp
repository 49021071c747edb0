// The prestige reset of the game field: the five-second swirl and the fresh start at level 1.
//
// The reset is committed when it begins: one batch stores the mark KEY_RESET_IN_PROGRESS with the credits and
// income taken, and the mark is cleared only in the batch that stores level 1. A game stopped anywhere in
// between finds the mark when it starts again and does the reset's last steps at once, so after a restart
// the save is always after the reset, never between.
#include <algorithm>
#include <vector>

#include "economy/CurrencyController.h"
#include "field/CircleRecipe.h"
#include "field/FieldServices.h"
#include "field/GameFieldController.h"
#include "persistence/DataManager.h"
#include "persistence/PoolManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace orb {
namespace {

void ConsumeAll(Currency& currency) {
    currency.Consume(currency.count());
}

}  // namespace

void GameFieldController::LockCollection(bool locked) {
    if (CurrencyController* currencies = CurrencyController::instance()) {
        currencies->setCollectLocked(locked);
    }
}

void GameFieldController::ResetPlay() {
    if (_isResetInProgress) {
        Log::Warning("ResetPlay: a reset is already running; this one is ignored");
        return;
    }
    Log::Info(kResetLogLine);
    SceneObject* rotator = _resetRotator.get();
    for (const Ref<SceneObject>& circle : _circlesList) {
        if (circle && rotator) {
            circle->SetParent(rotator);
        }
    }
    {
        const DataManager::SaveBatch batch;
        DataManager::instance().SetBool(KEY_RESET_IN_PROGRESS, true);
        if (CurrencyController* currencies = CurrencyController::instance()) {
            ConsumeAll(currencies->income());
            ConsumeAll(currencies->credits());
        }
    }
    _services->SetBallsParent(rotator);
    if (_particlesReset) {
        // Like the tap and destroy effects, from its pool: it plays once when switched on and hands itself
        // back when done.
        SceneObject* effect = PoolManager::Get(*_particlesReset);
        effect->transform().setPosition(rotator ? rotator->transform().position() : Vector3{});
        effect->SetActive(true);
    }
    StartRoutine(ResetRoutine());
}

Routine GameFieldController::ResetRoutine() {
    _isResetInProgress = true;
    LockCollection(true);
    onReset.Invoke(true);
    float timer = 0.0f;
    co_await NextFrame();
    while (true) {
        const float dt = scene().clock().deltaTime();
        timer += dt;
        if (SceneObject* rotator = _resetRotator.get()) {
            Transform& t = rotator->transform();
            t.setLocalRotation(t.localRotation() + kResetDegreesPerSecond * dt);
            const float scale = 1.0f - std::min(timer / kResetSeconds, 1.0f);
            t.setLocalScale({scale, scale, 1.0f});
        }
        if (timer >= kResetSeconds) {
            break;
        }
        co_await NextFrame();
    }

    if (SceneObject* rotator = _resetRotator.get()) {
        // The accumulated angle stays; only the size comes back.
        rotator->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    }
    for (const Ref<SceneObject>& circle : _circlesList) {
        if (!circle) {
            continue;
        }
        if (_circleTemplate) {
            PoolManager::ParentSetOf(*circle, *_circleTemplate);
        }
        circle->transform().setRotation(0.0f);
        circle->SetActive(false);
    }
    _circlesList.clear();
    _services->ResetBalls();
    co_await NextFrame();

    if (SceneObject* rotator = _resetRotator.get()) {
        std::vector<SceneObject*> hanging;
        for (Transform* child : rotator->transform().children()) {
            hanging.push_back(&child->sceneObject());
        }
        for (SceneObject* object : hanging) {
            object->SetActive(false);
        }
    }
    _services->ResetTouch();
    if (CurrencyController* currencies = CurrencyController::instance()) {
        ConsumeAll(currencies->income());
    }
    _isResetInProgress = false;
    LockCollection(false);
    onReset.Invoke(false);
    {
        const DataManager::SaveBatch batch;
        _levelCurrent = 0;
        NewLevel();
        DataManager::instance().SetBool(KEY_RESET_IN_PROGRESS, false);
    }
}

void GameFieldController::CompleteStoppedReset() {
    Log::Warning("The prestige reset under way when the game stopped is completed now");
    if (CurrencyController* currencies = CurrencyController::instance()) {
        ConsumeAll(currencies->income());
        ConsumeAll(currencies->credits());
    }
    for (const Ref<SceneObject>& circle : _circlesList) {
        if (circle) {
            circle->SetActive(false);
        }
    }
    _circlesList.clear();
    _services->ResetBalls();
    _services->ResetTouch();
    onReset.Invoke(true);
    onReset.Invoke(false);
    const DataManager::SaveBatch batch;
    _levelCurrent = 0;
    NewLevel();
    DataManager::instance().SetBool(KEY_RESET_IN_PROGRESS, false);
}

}  // namespace orb
