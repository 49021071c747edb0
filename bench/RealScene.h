#pragma once

#include <cstdlib>
#include <vector>

#include "BenchDataFolder.h"
#include "combat/BallView.h"
#include "combat/BallsController.h"
#include "economy/BallUpgradeable.h"
#include "economy/GameContent.h"
#include "economy/StoredValues.h"
#include "economy/UpgradeableBase.h"
#include "persistence/DataManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "scene/GameScene.h"
#include "ui/UIController.h"

namespace orb::bench {

inline constexpr float kFrameTime = 1.0f / 60.0f;

// The real game scene, headless at 60 fps, with every ball type unlocked (and so the tutorial behind), after
// the balls have grown in.
class RealScene {
  public:
    // With totalBalls above the number of ball types, more views are spread over the types (stress runs).
    explicit RealScene(int totalBalls = 0, Vector2 screenSize = {540.0f, 960.0f}) {
        Log::SetConsoleEnabled(false);
        AudioSystem::OpenSilent();
        Random::Seed(20261222);
        GameContent& content = GameContent::instance();
        if (!content.loaded() && content.Load()) {
            std::abort();
        }
        for (BallUpgradeable* ball : content.LoadAll(GameContent::FOLDER_BALLS)) {
            DataManager::instance().SetInt(ball->name() + UpgradeableBase::ID_UPGRADE_LEVEL, 1);
        }
        // A player with every ball has been through the first-time tutorial, which ends with the second
        // ball's first upgrade in reach; a scene that still waited for that every frame is no player's.
        StoredValues::SetBool(UIController::KEY_TUTORIAL_WATCHED, true);
        GameScene::Build(_scene, screenSize);
        std::vector<BallUpgradeable*> balls = BallsController::instance()->balls();
        const int extraBalls = totalBalls - static_cast<int>(balls.size());
        for (int i = 0; i < extraBalls; ++i) {
            BallUpgradeable& ball = *balls[static_cast<size_t>(i) % balls.size()];
            SceneObject* view = _scene.Instantiate(*ball.viewTemplate());
            view->GetComponent<BallView>()->Init(ball);
        }
        // The balls grow in for 2 s with their colliders off; the field is laid out in the first frames.
        for (int frame = 0; frame < 180; ++frame) {
            _scene.RunFrame(kFrameTime);
        }
    }
    ~RealScene() { Log::SetConsoleEnabled(true); }

    Scene& scene() { return _scene; }

  private:
    BenchDataFolder _folder;
    Scene _scene;
};

}  // namespace orb::bench
