#include "scene/FieldArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/PixelBuffer.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/Texture.h"

namespace orb {
namespace {

PixelBuffer PaintCircle() {
    constexpr int size = FieldArt::kCircleImageSize;
    constexpr float r = FieldArt::kCircleDiscRadius;
    const Vector2 c{size * 0.5f, size * 0.5f};
    PixelBuffer pixels(size, size, Color::clear());
    PixelPainter paint(pixels);

    // A faint shadow just below the disc lifts it off the floor.
    paint.SoftGlow({c.x, c.y + r * 0.05f}, r * 1.06f, Color{0.0f, 0.0f, 0.0f, 0.38f}, 3.0f);

    // The body: a gentle radial light, a little brighter towards the top; kept below white so the
    // highlight reads.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float distance = Vector2::Distance(p, c);
            const float coverage = std::clamp(r + 0.5f - distance, 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            // The half-pixel rim outside the radius would take the root of a negative number.
            const float radial = std::max(0.0f, 1.0f - distance / r);
            const float top = 1.0f - (p.y - (c.y - r)) / (2.0f * r);
            const float shade = std::clamp(0.84f + 0.1f * std::sqrt(radial) + 0.06f * top, 0.0f, 1.0f);
            pixels.BlendPixel(x, y, Color{shade, shade, shade, 1.0f}, coverage);
        }
    }

    // A soft darker rim gives the edge definition on any tint.
    paint.StrokeRing(c, r - 3.0f, 5.0f, Color{0.55f, 0.55f, 0.6f, 0.45f});
    // Glossy light: a broad soft sheen and a crisp spot near the top left.
    paint.SoftGlow({c.x - r * 0.30f, c.y - r * 0.36f}, r * 0.46f, Color{1.0f, 1.0f, 1.0f, 0.85f}, 1.8f);
    paint.StrokeArc(c, r * 0.80f, 105.0f, 160.0f, r * 0.07f, Color{1.0f, 1.0f, 1.0f, 0.7f});
    paint.FillDisc({c.x - r * 0.44f, c.y - r * 0.50f}, r * 0.075f, Color{1.0f, 1.0f, 1.0f, 0.95f});
    return pixels;
}

}  // namespace

Sprite FieldArt::Circle() {
    static const std::shared_ptr<Texture> texture =
        Texture::Painted(kCircleImageSize, kCircleImageSize, PaintCircle, "circle");
    return Sprite::Create(texture, static_cast<float>(kCircleImageSize));
}

}  // namespace orb
