#pragma once

#include <optional>
#include <string>

#include "platform/render/PixelBuffer.h"

struct SDL_Renderer;

namespace orb {

// Reads back what a renderer has drawn, for tests and tools. Read before presenting: after a present the
// contents of an accelerated renderer's back buffer are undefined.
class ScreenCapture {
  public:
    // Nothing (and a log line) when the renderer can't be read.
    static std::optional<PixelBuffer> Read(SDL_Renderer* renderer);
    // False (and a log line) when reading or writing fails.
    static bool SavePng(SDL_Renderer* renderer, const std::string& path);
};

}  // namespace orb
