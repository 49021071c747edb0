/*
 * Paints shapes by working out a coverage at each pixel centre, from the distance to the shape's
 * edge or, for a glow, to its centre. Each public method supplies a bounding box and a function
 * from point to coverage; Paint clips the box to the target and blends the results in. Shapes
 * build up in call order, since each is laid over what is already there.
 */
#include "platform/render/PixelPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orb {
namespace {

// Coverage of a pixel by a shape whose edge lies signedDistance pixels away (negative inside): a one-pixel
// ramp.
float EdgeCoverage(float signedDistance) {
    // An edge through the pixel's centre gives 0.5; half a pixel inside (-0.5) gives 1, half a
    // pixel outside gives 0.
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSq = ab.sqrMagnitude();
    // t is the nearest point's place along the segment. Clamping it makes points beyond an end
    // measure to that end, which rounds the line's ends. When a equals b the division would be by
    // zero, so t stays 0.
    const float t = lengthSq > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // The sine is subtracted because rows run downwards: 90 degrees lands above the centre, at
    // centre.y - radius.
    return {centre.x + radius * std::cos(radians), centre.y - radius * std::sin(radians)};
}

}  // namespace

template <class Coverage>
void PixelPainter::Paint(Vector2 min, Vector2 max, Color color, Coverage coverageAt) {
    // One pixel of margin: the blend leaves the colour (at zero opacity) just outside the edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int x1 = std::min(_target.width() - 1, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(_target.height() - 1, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float coverage =
                coverageAt(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Zero coverage goes through only where the pixel is fully clear, so that BlendPixel
            // can store the colour there at zero opacity.
            if (coverage > 0.0f || _target.GetPixel(x, y).a <= 0.0f) {
                _target.BlendPixel(x, y, color, coverage);
            }
        }
    }
}

void PixelPainter::FillDisc(Vector2 centre, float radius, Color color) {
    const Vector2 reach{radius, radius};
    Paint(centre - reach, centre + reach, color,
          [&](Vector2 p) { return EdgeCoverage(Vector2::Distance(p, centre) - radius); });
}

void PixelPainter::StrokeRing(Vector2 centre, float radius, float thickness, Color color) {
    const float half = thickness * 0.5f;
    const Vector2 reach{radius + half, radius + half};
    // Negative within the band: with radius 10 and thickness 4, a point 11 from the centre gives 1
    // - 2 = -1, full coverage.
    Paint(centre - reach, centre + reach, color,
          [&](Vector2 p) { return EdgeCoverage(std::abs(Vector2::Distance(p, centre) - radius) - half); });
}

void PixelPainter::SoftGlow(Vector2 centre, float radius, Color color, float falloff) {
    if (radius <= 0.0f) {
        return;
    }
    const Vector2 reach{radius, radius};
    Paint(centre - reach, centre + reach, color, [&](Vector2 p) {
        const float t = std::clamp(1.0f - Vector2::Distance(p, centre) / radius, 0.0f, 1.0f);
        // With falloff 2, a point halfway to the radius has t = 0.5 and coverage 0.25.
        return std::pow(t, falloff);
    });
}

void PixelPainter::StrokeLine(Vector2 from, Vector2 to, float thickness, Color color) {
    const float half = thickness * 0.5f;
    const Vector2 min{std::min(from.x, to.x) - half, std::min(from.y, to.y) - half};
    const Vector2 max{std::max(from.x, to.x) + half, std::max(from.y, to.y) + half};
    Paint(min, max, color, [&](Vector2 p) { return EdgeCoverage(DistanceToSegment(p, from, to) - half); });
}

void PixelPainter::StrokeArc(Vector2 centre, float radius, float startDegrees, float endDegrees,
                             float thickness, Color color) {
    // An end below the start gives sweep 0, so 330 to 30 doesn't wrap round; pass 330 to 390 or
    // -30 to 30 for that arc.
    const float sweep = std::clamp(endDegrees - startDegrees, 0.0f, 360.0f);
    const float half = thickness * 0.5f;
    const Vector2 startPoint = OnCircle(centre, radius, startDegrees);
    const Vector2 endPoint = OnCircle(centre, radius, startDegrees + sweep);
    const Vector2 reach{radius + half, radius + half};
    Paint(centre - reach, centre + reach, color, [&](Vector2 p) {
        const Vector2 d = p - centre;
        // Angle counter-clockwise as seen, so y is flipped against the image rows.
        float degrees = std::atan2(-d.y, d.x) * 180.0f / std::numbers::pi_v<float> - startDegrees;
        // fmod keeps the sign, so a negative angle gets one turn added: a point at 10 degrees with
        // start 30 gives -20, then 340, outside a sweep of 90.
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f) {
            degrees += 360.0f;
        }
        // Within the sweep the distance is to the circle; outside it, to the nearer end point,
        // which makes the round ends.
        const float distance =
            degrees <= sweep ? std::abs(d.magnitude() - radius)
                             : std::min(Vector2::Distance(p, startPoint), Vector2::Distance(p, endPoint));
        return EdgeCoverage(distance - half);
    });
}

}  // namespace orb
