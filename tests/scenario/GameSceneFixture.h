#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "economy/GameContent.h"
#include "persistence/PoolManager.h"
#include "persistence/SaveStoreFixture.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/LocalMediationSdk.h"
#include "tools/PlayTools.h"

namespace orb::test {

// The real game scene, built as the app builds it (with the tools the options ask for), stepped headless at
// 60 fps with the app's per-frame input, on a save store in a temporary folder and a stopped UTC clock.
// Close and Open again to play a later run of the game on the same files.
class GameSceneFixture : public SaveStoreFixture {
  protected:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override {
        SaveStoreFixture::SetUp();
        Log::SetConsoleEnabled(false);
        PoolManager::DisposeAll();
        GameContent::instance().Dispose();
        // The local ad network outlives scenes: left initialised by an earlier test, this test's adverts
        // would load on another schedule and its routines would start in another order.
        AdMediationSdk::Local().Reset();
        Random::Seed(20261222);
        Input::Reset();
        Input::SetScreenSize(kScreenWidth, kScreenHeight);
        ASSERT_FALSE(GameContent::instance().Load().has_value());
    }
    void TearDown() override {
        Close(false);
        Input::Reset();
        GameContent::instance().Dispose();
        Log::SetConsoleEnabled(true);
        SaveStoreFixture::TearDown();
    }

    // Builds the scene; it starts on the first Step.
    Scene& Open(const AppOptions& options = {}) {
        Close(false);
        scene = std::make_unique<Scene>();
        PlayTools::BuildScene(*scene, {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)},
                              options, summary);
        return *scene;
    }
    static AppOptions Autoplay() {
        AppOptions options;
        options.headless = true;
        options.autoplay = true;
        return options;
    }

    // As the headless app runs a frame: the input's frame begins, then the scene's.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            scene->RunFrame(kFrameTime);
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }

    // Ends this run: with quit the game quits in order (saving as it does), otherwise it just stops; then
    // the process's caches go, as they would with the process.
    void Close(bool quit) {
        if (scene && quit) {
            scene->SendApplicationQuit();
        }
        PoolManager::DisposeAll();
        scene.reset();
        DataManager::Dispose();
        Input::Reset();
    }

    static constexpr int kScreenWidth = 540;
    static constexpr int kScreenHeight = 960;
    std::unique_ptr<Scene> scene;
    std::ostringstream summary;
};

}  // namespace orb::test
