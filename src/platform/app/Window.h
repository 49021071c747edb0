#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace orb {

// The game's portrait window and the SDL renderer that everything on screen is drawn with.
class Window {
  public:
    static constexpr const char* kTitle = "Orbsmash";

    // Starts SDL video and opens a resizable, high-DPI aware window with an accelerated renderer (vsync where
    // it is offered) or, failing that, the software renderer. Returns nullptr with the reason in *error.
    static std::unique_ptr<Window> Open(int width, int height, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    uint32_t id() const { return _id; }
    // The renderer waits for the display's refresh on Present, so the loop need not pace itself.
    bool vsync() const { return _vsync; }
    const std::string& rendererName() const { return _rendererName; }

    // Starts a frame on the background colour; the scene's render hook draws over it.
    void Clear();
    void Present();

  private:
    Window() = default;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    uint32_t _id = 0;
    bool _vsync = false;
    bool _videoStarted = false;
    std::string _rendererName;
};

}  // namespace orb
