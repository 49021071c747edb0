/*
 * Supplies two fixtures for drawing benchmarks: a software renderer whose output stays in memory,
 * and a small scene whose motion depends only on how many steps were taken. Neither refers to the
 * other, so the caller joins them. The world is populated once built, but its balls are laid out
 * by the first step, which moves them and then runs a scene frame.
 */
#pragma once

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace orb::bench {

// An image in memory with SDL's software renderer drawing into it, for the length of one benchmark.
struct SoftwareScreen {
    SDL_Surface* surface;
    SDL_Renderer* sdl;

    SoftwareScreen(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl(SDL_CreateSoftwareRenderer(surface)) {}
    // The renderer draws into the surface, so it goes first; otherwise it would briefly hold
    // released memory.
    ~SoftwareScreen() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;
};

// A field-sized world under the main camera: 15 circles with their hit points and 20 balls that turn as
// they move, one step a frame at 60 fps.
struct BenchWorld {
    Scene scene;
    // Borrowed pointers: the scene creates these objects, and nothing here deletes them.
    std::vector<SceneObject*> balls;
    float t = 0.0f;

    BenchWorld() {
        SceneObject* eye = scene.CreateObject("Main Camera");
        eye->setTag(Camera::kMainCameraTag);
        eye->transform().setPosition({0, 0, -10});
        eye->AddComponent<Camera>();
        PixelBuffer disc(128, 128);
        PixelPainter(disc).FillDisc({64, 64}, 63, Color::white());
        const Sprite circle = Sprite::Create(Texture::FromPixels(std::move(disc)), 128.0f);
        for (int i = 0; i < 15; ++i) {
            SceneObject* c = scene.CreateObject("circle");
            // Five columns by three rows: i = 7 is column 2, row 1, so x = 0 and y = -1.
            c->transform().setPosition({-2.0f + (i % 5) * 1.0f, -3.0f + (i / 5) * 2.0f, 0});
            c->AddComponent<SpriteRenderer>()->setSprite(circle);
            auto* label = scene.CreateObject("hp", c)->AddComponent<TextLabel>();
            label->setText(std::to_string(100 + i * 37));
            label->setSortingOrder(1);
        }
        for (int i = 0; i < 20; ++i) {
            SceneObject* b = scene.CreateObject("ball");
            b->transform().setLocalScale({0.4f, 0.4f, 1});
            b->AddComponent<SpriteRenderer>()->setSprite(circle);
            balls.push_back(b);
        }
    }
    void Step() {
        t += 1.0f / 60.0f;
        for (size_t i = 0; i < balls.size(); ++i) {
            // Each ball is one unit of phase ahead of the previous one, which spreads them along a
            // shared curve.
            const float phase = t + static_cast<float>(i);
            balls[i]->transform().setPosition({2.0f * std::sin(phase), 3.5f * std::cos(phase * 0.7f), 0});
            balls[i]->transform().setRotation(phase * 90.0f);
        }
        scene.RunFrame(1.0f / 60.0f);
    }
};

}  // namespace orb::bench
