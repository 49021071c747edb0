#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "RealScene.h"
#include "platform/app/Window.h"
#include "platform/input/Input.h"
#include "platform/render/WorldRenderer.h"
#include "platform/widgets/UiRenderer.h"

namespace orb::bench {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// One whole windowed frame of the real game at phone resolution, as the app runs it: the scene's frame with
// the world drawn in its render hook (field, balls, circles and their labels) and the game screen over it
// (top panel, ball list, tap panel, boosters), then present. SDL's dummy video driver gives the software
// renderer, so no display is needed. Argument 1 plays on, so income, credits and circle labels change as in
// play; argument 0 holds game time still once the scene is up, so no text changes and allocs_per_frame shows
// what drawing alone allocates. picture_paints_per_frame counts how often the interface's standing parts
// were painted into the world's picture again, wholly or where they changed.
void BM_FullFrame1080(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<Window> window = Window::Open(kWidth, kHeight, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Input::SetScreenSize(kWidth, kHeight);
    {
        RealScene real(0, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
        WorldRenderer::Settings settings;
        settings.fontPath = UiRenderer::DefaultFontPath(true);
        WorldRenderer world(real.scene(), window->renderer(), settings);
        UiRenderer interface(real.scene(), window->renderer());
        interface.Install(&world);
        const auto frame = [&] {
            if (!real.scene().hasRenderHook()) {
                window->Clear();
            }
            real.scene().RunFrame(kFrameTime);
            window->Present();
        };
        for (int i = 0; i < 60; ++i) {
            frame();  // uploads and text of the first second
        }
        if (!playing) {
            // Long enough for the interface's elements to settle into the world's picture.
            real.scene().clock().setTimeScale(0.0f);
            for (int i = 0; i < UiRenderer::kSettleFrames + 10; ++i) {
                frame();
            }
        }
        const uint64_t allocationsBefore = AllocationCount();
        const int64_t paintsBefore = world.overlayPaints();
        for (auto _ : state) {
            frame();
        }
        state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocationsBefore) /
                                             static_cast<double>(state.iterations());
        state.counters["picture_paints_per_frame"] =
            static_cast<double>(world.overlayPaints() - paintsBefore) /
            static_cast<double>(state.iterations());
        state.counters["ui_kept"] = interface.keptCount();
        state.counters["drawn"] = world.drawCount();
        state.counters["ui_quads"] = interface.quadCount();
        state.counters["ui_draw_calls"] = interface.drawCalls();
        state.SetLabel(window->rendererName());
    }
    window.reset();
    Input::Reset();
}
BENCHMARK(BM_FullFrame1080)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orb::bench
