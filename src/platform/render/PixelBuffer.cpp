/*
 * Holds an image as tightly packed RGBA bytes and moves it between PNG files, single pixels and
 * blended paint. Loading converts whatever SDL_image decodes to one byte order, which the pixel
 * accessors and saving rely on. The accessors check bounds first, so a caller may paint past the
 * edges, and blending goes through those same accessors.
 */
#include "platform/render/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/log/Log.h"

namespace orb {

// Negative sizes become 0. _bytes is sized from _width and _height, so those two must stay
// declared before it.
PixelBuffer::PixelBuffer(int width, int height, Color fill)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _bytes(static_cast<size_t>(_width) * _height * 4) {
    Fill(fill);
}

std::optional<PixelBuffer> PixelBuffer::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Image '" + path + "' couldn't be loaded: " + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any endianness, matching p[0] to p[3]
    // in the accessors.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Image '" + path + "' couldn't be converted: " + SDL_GetError());
        return std::nullopt;
    }
    PixelBuffer image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because SDL may pad a surface's rows, while this buffer's
        // pitch is exactly width × 4.
        std::memcpy(image.data() + static_cast<size_t>(y) * image.pitch(),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(image.pitch()));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool PixelBuffer::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("An empty image can't be saved to '" + path + "'");
        return false;
    }
    // The surface only borrows the bytes; IMG_SavePNG does not write through it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_bytes.data()), _width,
                                                              _height, 32, pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Image surface couldn't be made: ") + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        Log::Error("Image '" + path + "' couldn't be saved: " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

Color PixelBuffer::GetPixel(int x, int y) const {
    if (!Contains(x, y)) {
        return Color::clear();
    }
    // The cast comes before the multiplication, so the offset is worked out in size_t and large
    // images don't overflow int.
    const uint8_t* p = _bytes.data() + (static_cast<size_t>(y) * _width + x) * 4;
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

void PixelBuffer::SetPixel(int x, int y, Color color) {
    if (!Contains(x, y)) {
        return;
    }
    uint8_t* p = _bytes.data() + (static_cast<size_t>(y) * _width + x) * 4;
    p[0] = Color::ToByte(color.r);
    p[1] = Color::ToByte(color.g);
    p[2] = Color::ToByte(color.b);
    p[3] = Color::ToByte(color.a);
}

void PixelBuffer::BlendPixel(int x, int y, Color color, float coverage) {
    if (!Contains(x, y)) {
        return;
    }
    const float sourceAlpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    const Color below = GetPixel(x, y);
    if (below.a <= 0.0f) {
        // Keep the colour even where nothing covers the pixel yet, so filtered edges don't fade to black.
        SetPixel(x, y, {color.r, color.g, color.b, sourceAlpha});
        return;
    }
    // Half-opaque red over opaque blue: outAlpha = 0.5 + 1 × 0.5 = 1 and keep = 0.5, which gives
    // (0.5, 0, 0.5). Colours are stored unmultiplied, hence the division by outAlpha, which can't
    // be 0 because below.a is above 0 here.
    const float outAlpha = sourceAlpha + below.a * (1.0f - sourceAlpha);
    const float keep = below.a * (1.0f - sourceAlpha);
    SetPixel(x, y,
             {(color.r * sourceAlpha + below.r * keep) / outAlpha,
              (color.g * sourceAlpha + below.g * keep) / outAlpha,
              (color.b * sourceAlpha + below.b * keep) / outAlpha, outAlpha});
}

void PixelBuffer::Fill(Color color) {
    const uint8_t rgba[4] = {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                             Color::ToByte(color.a)};
    for (size_t i = 0; i < _bytes.size(); i += 4) {
        std::memcpy(&_bytes[i], rgba, 4);
    }
}

}  // namespace orb
