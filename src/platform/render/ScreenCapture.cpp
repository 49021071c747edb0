#include "platform/render/ScreenCapture.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace orb {

std::optional<PixelBuffer> ScreenCapture::Read(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        Log::Error(std::string("The screen couldn't be measured: ") + SDL_GetError());
        return std::nullopt;
    }
    PixelBuffer pixels(width, height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pixels.pitch()) != 0) {
        Log::Error(std::string("The screen couldn't be read: ") + SDL_GetError());
        return std::nullopt;
    }
    return pixels;
}

bool ScreenCapture::SavePng(SDL_Renderer* renderer, const std::string& path) {
    const std::optional<PixelBuffer> pixels = Read(renderer);
    return pixels && pixels->SavePng(path);
}

}  // namespace orb
