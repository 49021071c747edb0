/*
 * Gives render tests an SDL renderer that needs no display and whose pixels stay in memory. A
 * failed step records a test failure without throwing, so the renderer may be null afterwards.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace orb::test {

// A headless screen: SDL's dummy video driver and its software renderer drawing into a plain surface.
struct SoftwareScreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    explicit SoftwareScreen(int width = 540, int height = 960) {
        // SDL reads this variable when video starts, so it must be set first.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        EXPECT_NE(renderer, nullptr) << SDL_GetError();
    }
    ~SoftwareScreen() {
        if (renderer) {
            // The renderer draws into the surface, so it goes first.
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;
};

}  // namespace orb::test
