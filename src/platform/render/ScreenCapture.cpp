/*
 * Copies a renderer's pixels into a PixelBuffer, writes images as PNG, and can draw a scene
 * without a window. The off-screen path makes a surface with a software renderer on it, lets a
 * WorldRenderer and then the optional overlay draw, and reads the result through the same Read
 * that serves a live screen. Afterwards it gives the camera its size back and releases the
 * renderer before the surface.
 */
#include "platform/render/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldRenderer.h"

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
    // The optional is tested first, so a failed read returns false and no file is written.
    return pixels && pixels->SavePng(path);
}

std::optional<PixelBuffer> ScreenCapture::RenderOffscreen(Scene& scene, int width, int height,
                                                          const OverlayPainter& overlay,
                                                          const std::string& worldFont) {
    Camera* camera = Camera::MainOf(scene);
    if (!camera || width <= 0 || height <= 0) {
        Log::Error("Off-screen render refused: " +
                   std::string(camera ? "the size must be positive" : "no main camera"));
        return std::nullopt;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        Log::Error(std::string("Off-screen render target couldn't be made: ") + SDL_GetError());
        if (target) {
            SDL_FreeSurface(target);
        }
        return std::nullopt;
    }
    // Kept so that the camera can get its own size back after being drawn at the target's.
    const int screenWidth = camera->pixelWidth();
    const int screenHeight = camera->pixelHeight();
    std::optional<PixelBuffer> pixels;
    {
        // The inner scope destroys the WorldRenderer while its SDL renderer still exists, so
        // whatever it made with that renderer can be released in time.
        WorldRenderer::Settings settings;
        if (!worldFont.empty()) {
            settings.fontPath = worldFont;
        }
        WorldRenderer world(scene, renderer, settings);
        world.Render();
        if (overlay) {
            overlay(scene, renderer);
        }
        // SDL may queue draw calls; flushing carries them out on the surface.
        SDL_RenderFlush(renderer);
        pixels = Read(renderer);
    }
    // Reached after a failed read too, in which case pixels is still empty.
    camera->setPixelSize(screenWidth, screenHeight);
    // The software renderer draws into target, so it has to go before the surface does.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return pixels;
}

bool ScreenCapture::SaveRgbPng(const PixelBuffer& pixels, const std::string& path) {
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), pixels.width(),
                                           pixels.height(), 32, pixels.pitch(), SDL_PIXELFORMAT_RGBA32);
    // The conversion drops alpha without blending it in: a half-transparent red pixel is written
    // as full red. It also makes a separate surface, so the borrowed bytes of pixels are only
    // read.
    SDL_Surface* rgb = rgba ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    bool saved = false;
    if (!rgb) {
        Log::Error("Image '" + path + "' couldn't be converted: " + SDL_GetError());
    } else if (IMG_SavePNG(rgb, path.c_str()) != 0) {
        Log::Error("Image '" + path + "' couldn't be saved: " + IMG_GetError());
    } else {
        saved = true;
    }
    if (rgb) {
        SDL_FreeSurface(rgb);
    }
    if (rgba) {
        SDL_FreeSurface(rgba);
    }
    return saved;
}

}  // namespace orb
