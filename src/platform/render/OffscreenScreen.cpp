/*
 * Sets up SDL video, a 32-bit surface and a software renderer that draws into it, each step
 * depending on the one before. If a step fails, the renderer stays null, and SavePng then returns
 * false.
 */
#include "platform/render/OffscreenScreen.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/render/ScreenCapture.h"

namespace orb {

OffscreenScreen::OffscreenScreen(int width, int height) {
    // The dummy driver needs no display; the software renderer draws into our own surface.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // SDL picks its video driver here, so the variable must be set before this call.
    _videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!_videoStarted) {
        Log::Error(std::string("Offscreen screen: ") + SDL_GetError());
        return;
    }
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    if (!_renderer) {
        Log::Error(std::string("Offscreen screen: ") + SDL_GetError());
    }
}

OffscreenScreen::~OffscreenScreen() {
    if (_renderer) {
        // Teardown runs in reverse: the renderer draws into the surface, so it goes first, and
        // video shuts down last.
        SDL_DestroyRenderer(_renderer);
    }
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool OffscreenScreen::SavePng(const std::string& path) const {
    return _renderer && ScreenCapture::SavePng(_renderer, path);
}

}  // namespace orb
