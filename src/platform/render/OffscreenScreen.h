#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace orb {

// A screen without a window: SDL's software renderer drawing into a plain surface, for tools and
// benchmarks that render frames headless and keep them as PNG files.
class OffscreenScreen {
  public:
    OffscreenScreen(int width, int height);
    ~OffscreenScreen();
    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;

    // Null when the screen could not be made (a log line says why).
    SDL_Renderer* renderer() const { return _renderer; }
    bool SavePng(const std::string& path) const;

  private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _videoStarted = false;
};

}  // namespace orb
