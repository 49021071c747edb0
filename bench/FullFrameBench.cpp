#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocationCounter.h"
#include "BenchDataFolder.h"
#include "economy/BallUpgradeable.h"
#include "economy/GameContent.h"
#include "economy/UpgradeableBase.h"
#include "persistence/DataManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/OffscreenScreen.h"
#include "platform/render/WorldRenderer.h"
#include "platform/widgets/UiRenderer.h"
#include "scene/GameScene.h"

namespace orb::bench {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFrameTime = 1.0f / 60.0f;

// One whole frame of the real game at phone resolution on the software renderer: the scene's frame (input
// routed by the interface, the game's logic, physics) with the world drawn (field, balls, circles and their
// labels) and then the game screen (top panel, ball list, tap panel, boosters). Every ball type is unlocked.
// Argument 1 plays on, so income, credits and circle labels change as they do in play; argument 0 holds
// game time still, so no text changes and allocs_per_frame shows what drawing alone allocates.
void BM_FullFrame1080(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    BenchDataFolder folder;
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
    OffscreenScreen screen(kWidth, kHeight);
    if (!screen.renderer()) {
        state.SkipWithError("no software renderer");
        return;
    }
    Input::SetScreenSize(kWidth, kHeight);
    {
        Scene scene;
        GameScene::Build(scene, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
        WorldRenderer::Settings settings;
        settings.fontPath = UiRenderer::DefaultFontPath(true);
        WorldRenderer world(scene, screen.renderer(), settings);
        UiRenderer interface(scene, screen.renderer());
        interface.Install(&world);
        const auto frame = [&] {
            Input::BeginFrame();
            scene.RunFrame(kFrameTime);
        };
        // The balls grow in and the first texts are drawn; then, held still, nothing changes on screen.
        for (int i = 0; i < 180; ++i) {
            frame();
        }
        if (!playing) {
            scene.clock().setTimeScale(0.0f);
            for (int i = 0; i < 10; ++i) {
                frame();
            }
        }
        const uint64_t allocationsBefore = AllocationCount();
        for (auto _ : state) {
            frame();
        }
        state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocationsBefore) /
                                             static_cast<double>(state.iterations());
        state.counters["ui_quads"] = interface.quadCount();
        state.counters["ui_draw_calls"] = interface.drawCalls();
    }
    Input::Reset();
    AudioSystem::Close();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FullFrame1080)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orb::bench
