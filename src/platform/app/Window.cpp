#include "platform/app/Window.h"

#include <SDL.h>

namespace orb {
namespace {

// A deep blue-violet: dark enough for bright balls and circles, softer on the eyes than black.
constexpr SDL_Color kBackground{20, 22, 38, 255};

void Fail(std::string* error, const std::string& what) {
    if (error) {
        *error = what + ": " + SDL_GetError();
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(int width, int height, std::string* error) {
    // The app shell handles SIGINT and SIGTERM itself; SDL would turn them into SDL_QUIT behind its back.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // When the software renderer draws, SDL would otherwise present its frame through an OpenGL texture,
    // which on a machine without a GPU is OpenGL in software too: the native framebuffer is several times
    // faster.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<Window> window(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, "SDL video couldn't start");
        return nullptr;
    }
    window->_videoStarted = true;
    window->_window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->_window) {
        Fail(error, "The window couldn't open");
        return nullptr;
    }
    window->_id = SDL_GetWindowID(window->_window);
    window->_renderer =
        SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!window->_renderer) {
        window->_renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!window->_renderer) {
        Fail(error, "No renderer could be created");
        return nullptr;
    }
    // Creating the renderer may hide and show the window again; those events would read as a pause.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(window->_renderer, &info) == 0) {
        // The software renderer accepts the vsync flag but never waits, so only an accelerated one counts.
        window->_vsync =
            (info.flags & SDL_RENDERER_ACCELERATED) != 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        window->_rendererName = info.name ? info.name : "";
    }
    return window;
}

Window::~Window() {
    if (_renderer) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::Clear() {
    SDL_SetRenderDrawColor(_renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(_renderer);
}

void Window::Present() {
    SDL_RenderPresent(_renderer);
}

}  // namespace orb
