/*
 * Paints the HUD's coin, gem and hand pixel by pixel and wraps them as sprites. The public methods
 * pass a paint function to Make, which hands it on to a painted texture instead of calling it, so
 * it must need nothing but its own constants. The coin is shaded by distance from its centre; the
 * gem and the hand are stacks of polygons that FillPolygon fills by testing sample points with
 * Inside. Shapes are blended in the order they are written, so later ones cover earlier ones.
 */
#include "scene/HudArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/PixelBuffer.h"
#include "platform/render/Texture.h"

namespace orb {
namespace {

constexpr int kIconSize = 96;

// Takes a signed distance to an edge in pixels, negative inside, and gives a soft edge one pixel
// wide: -0.5 gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Painted when first drawn: a headless run never pays for the pictures.
Sprite Make(PixelBuffer (*paint)(), const char* name) {
    return Sprite::Create(Texture::Painted(kIconSize, kIconSize, paint, name), 100.0f);
}

// Whether a point lies inside the polygon (even-odd rule).
template <size_t N>
bool Inside(const std::array<Vector2, N>& polygon, float x, float y) {
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is tested too.
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[j];
        // The two y tests differ just for an edge that crosses the point's height, so a level edge
        // drops out before the division by b.y - a.y.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// A polygon in 0..1 icon coordinates (y down), filled with 4 × 4 samples per pixel for smooth edges.
template <size_t N>
void FillPolygon(PixelBuffer& pixels, const std::array<Vector2, N>& polygon, Color color) {
    // The width serves for both axes, so the buffer has to be square.
    const int size = pixels.width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / size;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / size;
                    hits += Inside(polygon, u, v) ? 1 : 0;
                }
            }
            if (hits > 0) {
                pixels.BlendPixel(x, y, color, static_cast<float>(hits) / 16.0f);
            }
        }
    }
}

PixelBuffer PaintCoin() {
    PixelBuffer pixels(kIconSize, kIconSize, Color::clear());
    const float c = kIconSize * 0.5f;
    const Color rim = Color::FromRgba8(214, 150, 28);
    const Color face = Color::FromRgba8(255, 206, 64);
    const Color shine = Color::FromRgba8(255, 236, 150);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            const float outer = Coverage(d - (c - 2.0f));
            if (outer <= 0.0f) {
                continue;
            }
            pixels.BlendPixel(x, y, rim, outer);
            // With c = 48 the coin's radius is 46 and the face's is 38, which leaves a rim 8
            // pixels wide. The face is blended over the rim colour already laid down.
            const float inner = Coverage(d - (c - 10.0f));
            const float t = static_cast<float>(y) / kIconSize;
            pixels.BlendPixel(x, y, Mix(shine, face, t), inner);
        }
    }
    return pixels;
}

PixelBuffer PaintGem() {
    PixelBuffer pixels(kIconSize, kIconSize, Color::clear());
    FillPolygon(
        pixels,
        std::array<Vector2, 5>{{{0.5f, 0.94f}, {0.06f, 0.38f}, {0.26f, 0.1f}, {0.74f, 0.1f}, {0.94f, 0.38f}}},
        Color::FromRgba8(168, 92, 255));
    // The two facets go on after the body, which they overlap; they share the edge from 0.38 to
    // 0.62 at height 0.38.
    FillPolygon(pixels,
                std::array<Vector2, 4>{{{0.26f, 0.1f}, {0.74f, 0.1f}, {0.62f, 0.38f}, {0.38f, 0.38f}}},
                Color::FromRgba8(214, 170, 255));
    FillPolygon(pixels, std::array<Vector2, 3>{{{0.38f, 0.38f}, {0.62f, 0.38f}, {0.5f, 0.94f}}},
                Color::FromRgba8(134, 62, 224));
    return pixels;
}

// A pointing finger from below: the finger, the fist and the cuff.
PixelBuffer PaintHand() {
    PixelBuffer pixels(kIconSize, kIconSize, Color::clear());
    const Color outline = Color::FromRgba8(60, 40, 30);
    const Color skin = Color::FromRgba8(255, 220, 180);
    const auto finger =
        std::array<Vector2, 4>{{{0.38f, 0.06f}, {0.56f, 0.06f}, {0.56f, 0.56f}, {0.38f, 0.56f}}};
    const auto fist = std::array<Vector2, 6>{
        {{0.26f, 0.44f}, {0.8f, 0.44f}, {0.86f, 0.6f}, {0.78f, 0.84f}, {0.3f, 0.84f}, {0.2f, 0.6f}}};
    const auto cuff = std::array<Vector2, 4>{{{0.3f, 0.84f}, {0.78f, 0.84f}, {0.78f, 0.98f}, {0.3f, 0.98f}}};
    // Both outlines come before both skin fills. The finger's fill runs down to 0.56, past the
    // fist's outline between 0.44 and 0.47, so no dark line is left where finger and fist join.
    FillPolygon(pixels, finger, outline);
    FillPolygon(pixels, fist, outline);
    const auto fingerIn =
        std::array<Vector2, 4>{{{0.41f, 0.09f}, {0.53f, 0.09f}, {0.53f, 0.56f}, {0.41f, 0.56f}}};
    const auto fistIn = std::array<Vector2, 6>{
        {{0.29f, 0.47f}, {0.77f, 0.47f}, {0.83f, 0.6f}, {0.75f, 0.81f}, {0.33f, 0.81f}, {0.23f, 0.6f}}};
    FillPolygon(pixels, fingerIn, skin);
    FillPolygon(pixels, fistIn, skin);
    FillPolygon(pixels, cuff, Color::FromRgba8(34, 189, 157));
    return pixels;
}

}  // namespace

Sprite HudArt::Coin() {
    return Make(PaintCoin, "coin");
}

Sprite HudArt::Gem() {
    return Make(PaintGem, "gem");
}

Sprite HudArt::Hand() {
    return Make(PaintHand, "hand");
}

}  // namespace orb
