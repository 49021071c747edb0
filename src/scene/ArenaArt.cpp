/*
 * Paints a grey, shaded plate with smooth rounded corners pixel by pixel, from each pixel's
 * distance to the outline, and wraps it as a sprite.
 */
#include "scene/ArenaArt.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PixelBuffer.h"
#include "platform/render/Texture.h"

namespace orb {

namespace {

PixelBuffer PaintRoundedPlate(int width, int height, float cornerRadius) {
    PixelBuffer pixels(width, height, Color::clear());
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // Signed distance to the rounded rectangle, negative inside.
            const float qx = std::abs(px - w * 0.5f) - (w * 0.5f - cornerRadius);
            const float qy = std::abs(py - h * 0.5f) - (h * 0.5f - cornerRadius);
            // Both terms are positive only in a corner. On a 100 by 100 plate with radius 20, the
            // pixel centre (95.5, 95.5) gives 15.5 twice, so about 21.9 - 20 = 1.9 outside, and it
            // stays clear.
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            const float distance = outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
            // The edge fades over one pixel: full at half a pixel inside, 0.5 on the outline, none
            // at half a pixel outside.
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            if (coverage <= 0.0f) {
                continue;
            }
            // Lighter towards the top, a touch darker at the rim: reads as a raised plate.
            const float rim = std::clamp(-distance / (cornerRadius * 0.6f), 0.0f, 1.0f);
            const float shade = 0.82f + 0.12f * (1.0f - py / h) + 0.06f * rim;
            pixels.SetPixel(x, y, Color{shade, shade, shade, coverage});
        }
    }
    return pixels;
}

}  // namespace

Sprite ArenaArt::RoundedPlate(int width, int height, float cornerRadius, float pixelsPerUnit) {
    // The painter captures its arguments by value, so it doesn't depend on this call still
    // running.
    return Sprite::Create(
        Texture::Painted(
            width, height, [=] { return PaintRoundedPlate(width, height, cornerRadius); }, "plate"),
        pixelsPerUnit);
}

}  // namespace orb
