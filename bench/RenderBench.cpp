#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/WorldRenderer.h"

namespace orb::bench {
namespace {

// One frame of a field-sized world on the software renderer at 540 × 960: 15 circles with their hit
// points, 20 turning balls and a looping spark effect. allocs_per_frame must stay 0.
void BM_WorldRenderFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        Scene scene;
        SceneObject* eye = scene.CreateObject("Main Camera");
        eye->setTag(Camera::kMainCameraTag);
        eye->transform().setPosition({0, 0, -10});
        eye->AddComponent<Camera>();

        PixelBuffer disc(128, 128);
        PixelPainter(disc).FillDisc({64, 64}, 63, Color::white());
        const Sprite circle = Sprite::Create(Texture::FromPixels(std::move(disc)), 128.0f);
        for (int i = 0; i < 15; ++i) {
            SceneObject* c = scene.CreateObject("circle");
            c->transform().setPosition({-2.0f + (i % 5) * 1.0f, -3.0f + (i / 5) * 2.0f, 0});
            c->AddComponent<SpriteRenderer>()->setSprite(circle);
            auto* label = scene.CreateObject("hp", c)->AddComponent<TextLabel>();
            label->setText(std::to_string(100 + i * 37));
            label->setSortingOrder(1);
        }
        std::vector<SceneObject*> balls;
        for (int i = 0; i < 20; ++i) {
            SceneObject* b = scene.CreateObject("ball");
            b->transform().setLocalScale({0.4f, 0.4f, 1});
            b->AddComponent<SpriteRenderer>()->setSprite(circle);
            balls.push_back(b);
        }
        auto* sparks = scene.CreateObject("sparks")->AddComponent<ParticleSystem>();
        sparks->main.loop = true;
        sparks->main.burstCount = 24;

        WorldRenderer world(scene, sdl);
        world.Install();
        float t = 0.0f;
        const auto step = [&] {
            t += 1.0f / 60.0f;
            for (size_t i = 0; i < balls.size(); ++i) {
                const float phase = t + static_cast<float>(i);
                balls[i]->transform().setPosition({2.0f * std::sin(phase), 3.5f * std::cos(phase * 0.7f), 0});
                balls[i]->transform().setRotation(phase * 90.0f);
            }
            scene.RunFrame(1.0f / 60.0f);
        };
        for (int i = 0; i < 120; ++i) {
            step();  // warm-up: uploads, text, two spark cycles
        }
        const uint64_t allocationsBefore = AllocationCount();
        for (auto _ : state) {
            step();
        }
        state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - allocationsBefore) /
                                             static_cast<double>(state.iterations());
        state.counters["drawn"] = world.drawCount();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_WorldRenderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orb::bench
