#include "platform/widgets/UiArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/render/PixelBuffer.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/Texture.h"

namespace orb {
namespace {

// Weak, so the pictures go with the last image that shows them and never outlive the textures' registry.
std::shared_ptr<Texture> Shared(std::map<int, std::weak_ptr<Texture>>& cache, int key,
                                PixelBuffer (*paint)(int)) {
    if (auto live = cache[key].lock()) {
        return live;
    }
    auto texture = Texture::FromPixels(paint(key), "ui " + std::to_string(key));
    cache[key] = texture;
    return texture;
}

// A square of side 2r + 2 whose corners are quarter circles of radius r: the middle two pixels stretch.
PixelBuffer PaintRoundedRect(int radius) {
    const int side = 2 * radius + 2;
    PixelBuffer pixels(side, side, Color{1.0f, 1.0f, 1.0f, 0.0f});
    const float r = static_cast<float>(radius);
    const float half = side * 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance outside the rounded square, from the pixel's centre; one pixel of soft edge.
            const float dx = std::max(std::abs(x + 0.5f - half) - (half - r), 0.0f);
            const float dy = std::max(std::abs(y + 0.5f - half) - (half - r), 0.0f);
            const float outside = std::sqrt(dx * dx + dy * dy) - r;
            const float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
            if (coverage > 0.0f) {
                pixels.SetPixel(x, y, Color{1.0f, 1.0f, 1.0f, coverage});
            }
        }
    }
    return pixels;
}

PixelBuffer PaintDisc(int radius) {
    const int side = 2 * radius;
    PixelBuffer pixels(side, side, Color{1.0f, 1.0f, 1.0f, 0.0f});
    PixelPainter(pixels).FillDisc({static_cast<float>(radius), static_cast<float>(radius)},
                                  static_cast<float>(radius), Color::white());
    return pixels;
}

}  // namespace

Sprite UiArt::RoundedRect(int radius) {
    static std::map<int, std::weak_ptr<Texture>> cache;
    radius = std::clamp(radius, 1, 256);
    return Sprite::Create(Shared(cache, radius, PaintRoundedRect));
}

Sprite UiArt::Disc(int radius) {
    static std::map<int, std::weak_ptr<Texture>> cache;
    radius = std::clamp(radius, 1, 256);
    return Sprite::Create(Shared(cache, radius, PaintDisc));
}

}  // namespace orb
