#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/render/PixelBuffer.h"

struct SDL_Renderer;

namespace orb {

class Scene;

// Reads back what a renderer has drawn, for tests and tools. Read before presenting: after a present the
// contents of an accelerated renderer's back buffer are undefined.
class ScreenCapture {
  public:
    // Nothing (and a log line) when the renderer can't be read.
    static std::optional<PixelBuffer> Read(SDL_Renderer* renderer);
    // False (and a log line) when reading or writing fails.
    static bool SavePng(SDL_Renderer* renderer, const std::string& path);

    // Draws over the world with the same SDL renderer (the interface's canvases).
    using OverlayPainter = std::function<void(Scene& scene, SDL_Renderer* renderer)>;

    // Renders the scene's main camera view (its texts in worldFont; empty: the default), then the overlay,
    // into an off-screen image of width × height with a software renderer of its own, as if the screen had
    // that size; the camera keeps its own screen size afterwards. Nothing (and a log line) when it can't.
    static std::optional<PixelBuffer> RenderOffscreen(Scene& scene, int width, int height,
                                                      const OverlayPainter& overlay = {},
                                                      const std::string& worldFont = {});
    // Writes the image as an 8-bit RGB PNG (no alpha), replacing the file. False (and a log line) on failure.
    static bool SaveRgbPng(const PixelBuffer& pixels, const std::string& path);
};

}  // namespace orb
