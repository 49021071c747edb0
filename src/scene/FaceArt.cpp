/*
 * Paints the ball faces and the tap mark pixel by pixel, and blurs finished pictures. Draw turns a
 * face text and a colour text into an expression and a Color, then lets a BallCanvas lay down the
 * body, the features, the gloss and the rim in that order. The feature functions work in ball
 * units and share nothing but the canvas, which converts to pixels and blends into the one image.
 * Since later strokes cover earlier ones, the order of calls decides what is seen. Blurred works
 * apart from this, on a copy of any picture.
 */
#include "scene/FaceArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/PixelPainter.h"

namespace orb {
namespace {

const Color kInk = Color::FromRgba8(59, 33, 20);
const Color kWhite = Color::white();
const Color kBlush = Color::FromRgba8(255, 110, 130, 110);
const Color kTongue = Color::FromRgba8(255, 112, 138);

// Samples per pixel side: 3 gives 9 samples, so the edges made by Fill have coverage in steps of
// 1/9. The cost grows with the square of this number.
constexpr int kSupersample = 3;

// The clamp keeps a factor above 1 from pushing a channel out of range. Alpha is left alone, so a
// translucent base gives an equally translucent shade.
Color Scaled(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Eases from 0 at edge0 to 1 at edge1, flat at both ends: a quarter of the way gives 0.156,
// halfway gives 0.5. The edges must differ, or the division is by zero.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Even-odd test: counts how many edges a ray from p towards +x crosses, and an odd count means
// inside. Comparing with > on both ends counts a corner shared by two edges once, and it skips
// level edges, which would otherwise divide by zero.
bool InPolygon(std::span<const Vector2> polygon, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Drawing in the ball's own units: (0, 0) is its centre, 1 its radius, y points down like the image's rows.
class BallCanvas {
  public:
    // Keeps a reference to the image, which must outlive the canvas. Centre and radius both come
    // from the width alone, so the image has to be square for the ball to sit in its middle.
    BallCanvas(PixelBuffer& image, float radiusShare)
        : _image(image),
          _paint(image),
          _centre(static_cast<float>(image.width()) * 0.5f),
          _radius(static_cast<float>(image.width()) * radiusShare) {}

    // With a width of 100 and a share of 0.5, the centre and radius are both 50, so (0.5, -0.5)
    // lands on pixel position (75, 25).
    Vector2 At(float u, float v) const { return {_centre + u * _radius, _centre + v * _radius}; }
    Vector2 At(Vector2 p) const { return At(p.x, p.y); }
    float Len(float units) const { return units * _radius; }
    PixelPainter& paint() { return _paint; }

    // Blends color over every pixel by the share of its samples for which inside(unit point) holds; the box
    // bounds the shape in units.
    template <class Inside>
    void Fill(Vector2 minUnits, Vector2 maxUnits, Color color, Inside inside) {
        const Vector2 lo = At(minUnits);
        const Vector2 hi = At(maxUnits);
        // The box is rounded outwards to whole pixels and cut to the image, so a shape may reach
        // over the border and simply loses that part.
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
        const int x1 = std::min(_image.width() - 1, static_cast<int>(std::ceil(hi.x)));
        const int y1 = std::min(_image.height() - 1, static_cast<int>(std::ceil(hi.y)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSupersample; ++sy) {
                    for (int sx = 0; sx < kSupersample; ++sx) {
                        // Samples sit in the middle of each third of the pixel, at 1/6, 1/2 and
                        // 5/6, and are turned back into ball units for the test.
                        const float px =
                            static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSupersample;
                        const float py =
                            static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSupersample;
                        hits += inside(Vector2{(px - _centre) / _radius, (py - _centre) / _radius}) ? 1 : 0;
                    }
                }
                // One blend per pixel, after counting: 6 hits of 9 blend with a coverage of 0.67.
                // Blending for each sample would lay a translucent colour over itself.
                if (hits > 0) {
                    _image.BlendPixel(
                        x, y, color,
                        static_cast<float>(hits) / static_cast<float>(kSupersample * kSupersample));
                }
            }
        }
    }

    // Positive degrees turn the rx axis clockwise as seen, because y points down; Arc counts the
    // other way. Both radii must be above zero, since the test divides by their squares.
    void Ellipse(Vector2 centre, float rx, float ry, float degrees, Color color) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // The longer radius on all sides makes a box that holds the ellipse at any angle.
        const float reach = std::max(rx, ry);
        Fill(centre - Vector2{reach, reach}, centre + Vector2{reach, reach}, color, [=](Vector2 p) {
            const Vector2 d = p - centre;
            const float along = d.x * c + d.y * s;
            const float across = -d.x * s + d.y * c;
            return (along * along) / (rx * rx) + (across * across) / (ry * ry) <= 1.0f;
        });
    }

    // Needs at least one point, as the bounds start from points[0]. The fill goes first and the
    // outline over it, and the modulo joins the last point back to the first, so callers don't
    // repeat it.
    void Polygon(std::span<const Vector2> points, Color fill, Color outline, float outlineWidth) {
        Vector2 lo = points[0];
        Vector2 hi = points[0];
        for (const Vector2 p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        Fill(lo, hi, fill, [points](Vector2 p) { return InPolygon(points, p); });
        if (outlineWidth > 0.0f) {
            for (size_t i = 0; i < points.size(); ++i) {
                _paint.StrokeLine(At(points[i]), At(points[(i + 1) % points.size()]), Len(outlineWidth),
                                  outline);
            }
        }
    }

    void Disc(Vector2 centre, float r, Color color) { _paint.FillDisc(At(centre), Len(r), color); }
    void Line(Vector2 from, Vector2 to, float width, Color color) {
        _paint.StrokeLine(At(from), At(to), Len(width), color);
    }
    // Angles as the picture is seen: counter-clockwise from +x, so 270 is straight down.
    void Arc(Vector2 centre, float r, float from, float to, float width, Color color) {
        _paint.StrokeArc(At(centre), Len(r), from, to, Len(width), color);
    }
    void Ring(Vector2 centre, float r, float width, Color color) {
        _paint.StrokeRing(At(centre), Len(r), Len(width), color);
    }
    void Glow(Vector2 centre, float r, Color color, float falloff) {
        _paint.SoftGlow(At(centre), Len(r), color, falloff);
    }

    // The shaded ball: lit from the top left, darker towards the rim.
    void Body(Color base) {
        const Color shadow = Scaled(base, 0.68f);
        const Vector2 light{-0.45f, -0.5f};
        for (int y = 0; y < _image.height(); ++y) {
            for (int x = 0; x < _image.width(); ++x) {
                const Vector2 p{(static_cast<float>(x) + 0.5f - _centre) / _radius,
                                (static_cast<float>(y) + 0.5f - _centre) / _radius};
                const float d = p.magnitude();
                // Softens the rim over one pixel: a pixel centre exactly on the edge gets 0.5,
                // half a pixel further in gets 1, and half a pixel further out gets 0.
                const float coverage = std::clamp(0.5f - (d - 1.0f) * _radius, 0.0f, 1.0f);
                if (coverage <= 0.0f) {
                    continue;
                }
                // The plain base colour holds to 0.45 of the radius, then darkens smoothly to the
                // shadow at the rim.
                Color c = Color::Lerp(base, shadow, SmoothStep(0.45f, 1.0f, d));
                // The light fades to nothing at 1.1 units from its centre. Squaring gathers it
                // there: 28 % white at the centre, but only 7 % at 0.55 units.
                const float lit = std::clamp(1.0f - Vector2::Distance(p, light) / 1.1f, 0.0f, 1.0f);
                c = Color::Lerp(c, kWhite, 0.28f * lit * lit);
                // Puts back the base's own alpha, whatever mixing with opaque white made of it.
                c.a = base.a;
                _image.BlendPixel(x, y, c, coverage);
            }
        }
    }

    // Draw calls this after the features, so the shine lies over the eyes and mouth like a glaze
    // over the whole ball.
    void Gloss() {
        Glow({-0.36f, -0.42f}, 0.5f, WithAlpha(kWhite, 0.35f), 1.8f);
        Ellipse({-0.42f, -0.56f}, 0.23f, 0.1f, -38.0f, WithAlpha(kWhite, 0.72f));
        Disc({-0.12f, -0.75f}, 0.045f, WithAlpha(kWhite, 0.6f));
    }

    void Rim(Color base) {
        Ring({0.0f, 0.0f}, 0.975f, 0.05f, Scaled(base, 0.55f));
        // A faint bounce of light along the lower edge.
        Arc({0.0f, 0.0f}, 0.88f, 215.0f, 325.0f, 0.035f, WithAlpha(kWhite, 0.22f));
    }

  private:
    PixelBuffer& _image;
    PixelPainter _paint;
    float _centre;
    float _radius;
};

// Features, in the ball's units.

void OpenEye(BallCanvas& art, Vector2 at, float rx = 0.085f, float ry = 0.14f) {
    art.Ellipse(at, rx, ry, 0.0f, kInk);
    // The glint's size follows rx but its offset is fixed, so a much smaller eye would leave the
    // glint outside the ink.
    art.Disc(at + Vector2{0.03f, -0.05f}, rx * 0.42f, WithAlpha(kWhite, 0.9f));
}

// A closed, happy eye: an upward curve.
void HappyEye(BallCanvas& art, Vector2 at) {
    art.Arc(at, 0.13f, 25.0f, 155.0f, 0.08f, kInk);
}

void Cheeks(BallCanvas& art) {
    art.Glow({-0.56f, 0.2f}, 0.22f, kBlush, 1.2f);
    art.Glow({0.56f, 0.2f}, 0.22f, kBlush, 1.2f);
}

// The centre is that of the circle the mouth is cut from, not of the mouth: centre y 0.02 with r
// 0.42 puts the lowest point at 0.44. The default angles lie 65 degrees to either side of straight
// down.
void SmileMouth(BallCanvas& art, Vector2 centre, float r, float from = 205.0f, float to = 335.0f) {
    art.Arc(centre, r, from, to, 0.085f, kInk);
}

// An open laughing mouth: flat on top, round below, with teeth and a tongue.
void OpenMouth(BallCanvas& art, float top, float r, bool tongue = true) {
    const auto inside = [=](Vector2 p) {
        return p.y >= top && p.x * p.x + (p.y - top) * (p.y - top) <= r * r;
    };
    // Ink, teeth and tongue are laid in this order and all pass the same inside test, so nothing
    // spills over the lips. For a top of 0.12 and r of 0.48 the mouth runs down to 0.60.
    art.Fill({-r, top}, {r, top + r}, kInk, inside);
    art.Fill({-r, top}, {r, top + r}, kWhite,
             [=](Vector2 p) { return inside(p) && p.y < top + r * 0.24f && std::fabs(p.x) < r * 0.86f; });
    if (tongue) {
        // The tongue's centre is near the bottom of the mouth, so only the upper part of its disc
        // shows.
        const Vector2 centre{0.0f, top + r * 0.95f};
        const float tr = r * 0.52f;
        art.Fill({-r, top}, {r, top + r}, kTongue, [=](Vector2 p) {
            return inside(p) &&
                   (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y) <= tr * tr;
        });
    }
}

// Ten corners, 36 degrees apart, alternate between the outer and the inner radius, which makes
// five tips. They are in order around the star, as Polygon needs.
std::array<Vector2, 10> Star(Vector2 centre, float outer, float inner) {
    std::array<Vector2, 10> points{};
    for (size_t i = 0; i < points.size(); ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // The first point straight up (y grows downwards).
        const float radians = (-90.0f + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
        points[i] = {centre.x + r * std::cos(radians), centre.y + r * std::sin(radians)};
    }
    return points;
}

void DrawSmile(BallCanvas& art) {
    Cheeks(art);
    OpenEye(art, {-0.3f, -0.18f});
    OpenEye(art, {0.3f, -0.18f});
    SmileMouth(art, {0.0f, 0.02f}, 0.42f);
}

void DrawGrin(BallCanvas& art) {
    Cheeks(art);
    HappyEye(art, {-0.3f, -0.14f});
    HappyEye(art, {0.3f, -0.14f});
    OpenMouth(art, 0.12f, 0.48f);
}

void DrawCool(BallCanvas& art) {
    const Color lens = Color::FromRgba8(26, 26, 36);
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 centre{0.3f * side, -0.2f};
        art.Fill(centre - Vector2{0.26f, 0.18f}, centre + Vector2{0.26f, 0.18f}, lens, [=](Vector2 p) {
            // Distances are in shares of the lens's half width and half height. Above the centre
            // only the width limits the shape; below it the sides draw in, so halfway down, at dy
            // 0.5, dx may reach 0.91. The fill box is 0.01 larger each way so that it doesn't clip
            // the edge.
            const float dx = std::fabs(p.x - centre.x) / 0.25f;
            const float dy = (p.y - centre.y) / 0.17f;
            // Flat along the top, rounded below.
            return dy >= -1.0f && std::pow(dx, 3.0f) + std::pow(std::max(dy, 0.0f), 2.0f) <= 1.0f;
        });
        art.Line(centre + Vector2{-0.12f, -0.07f}, centre + Vector2{-0.03f, -0.13f}, 0.04f,
                 WithAlpha(kWhite, 0.75f));
    }
    art.Line({-0.58f, -0.36f}, {0.58f, -0.36f}, 0.06f, lens);
    art.Line({-0.08f, -0.3f}, {0.08f, -0.3f}, 0.07f, lens);
    // A sideways smirk.
    art.Arc({0.06f, 0.06f}, 0.38f, 228.0f, 322.0f, 0.085f, kInk);
    // A short stroke across the right end of the arc curls up the corner of the mouth.
    art.Line({0.28f, 0.33f}, {0.36f, 0.25f}, 0.07f, kInk);
}

void DrawNerd(BallCanvas& art) {
    const Color frame = Color::FromRgba8(52, 36, 24);
    OpenEye(art, {-0.32f, -0.16f}, 0.07f, 0.09f);
    OpenEye(art, {0.32f, -0.16f}, 0.07f, 0.09f);
    art.Ring({-0.32f, -0.16f}, 0.2f, 0.065f, frame);
    art.Ring({0.32f, -0.16f}, 0.2f, 0.065f, frame);
    art.Arc({0.0f, -0.08f}, 0.13f, 40.0f, 140.0f, 0.055f, frame);
    art.Line({-0.52f, -0.2f}, {-0.72f, -0.26f}, 0.05f, frame);
    art.Line({0.52f, -0.2f}, {0.72f, -0.26f}, 0.05f, frame);
    OpenMouth(art, 0.22f, 0.34f, false);
    // Two front teeth below the upper lip.
    for (const float side : {-1.0f, 1.0f}) {
        // The teeth span -0.105 to -0.012 and 0.012 to 0.105, mirrored with a gap of 0.024 between
        // them. They reach down to 0.38, below the row of teeth that OpenMouth has already drawn.
        const float x0 = side < 0.0f ? -0.105f : 0.012f;
        art.Fill({x0, 0.2f}, {x0 + 0.093f, 0.4f}, kWhite,
                 [=](Vector2 p) { return p.x >= x0 && p.x <= x0 + 0.093f && p.y >= 0.21f && p.y <= 0.38f; });
    }
}

void DrawWink(BallCanvas& art) {
    Cheeks(art);
    OpenEye(art, {-0.3f, -0.18f});
    // The closed eye as a resting arc, its ends down.
    art.Arc({0.3f, -0.1f}, 0.14f, 30.0f, 150.0f, 0.085f, kInk);
    SmileMouth(art, {0.03f, 0.0f}, 0.42f, 212.0f, 332.0f);
}

void DrawStarstruck(BallCanvas& art) {
    const Color gold = Color::FromRgba8(255, 210, 63);
    const Color goldEdge = Color::FromRgba8(196, 120, 0);
    Cheeks(art);
    for (const float side : {-1.0f, 1.0f}) {
        const auto star = Star({0.3f * side, -0.2f}, 0.23f, 0.1f);
        art.Polygon(star, gold, goldEdge, 0.03f);
    }
    OpenMouth(art, 0.14f, 0.42f);
}

void DrawDevil(BallCanvas& art) {
    // Brows down towards the middle.
    art.Line({-0.5f, -0.42f}, {-0.14f, -0.27f}, 0.085f, kInk);
    art.Line({0.5f, -0.42f}, {0.14f, -0.27f}, 0.085f, kInk);
    OpenEye(art, {-0.3f, -0.12f}, 0.08f, 0.1f);
    OpenEye(art, {0.3f, -0.12f}, 0.08f, 0.1f);
    // A wide sly grin with its corners up.
    const auto inside = [](Vector2 p) {
        const float dx = p.x / 0.5f;
        const float dy = (p.y - 0.16f) / 0.3f;
        // The upper edge is a parabola that rises towards the corners: y is 0.16 in the middle but
        // 0.083 at x = 0.4. The ellipse closes the shape at the sides and below.
        return p.y >= 0.16f - 0.12f * dx * dx && dx * dx + dy * dy <= 1.0f;
    };
    art.Fill({-0.5f, 0.0f}, {0.5f, 0.5f}, kInk, inside);
    // Teeth fill what lies above 0.2, a strip 0.04 high in the middle that widens towards the
    // corners.
    art.Fill({-0.5f, 0.0f}, {0.5f, 0.5f}, kWhite, [&](Vector2 p) { return inside(p) && p.y < 0.2f; });
}

void DevilHorns(BallCanvas& art, Color base) {
    const Color horn = Scaled(base, 0.55f);
    const Color edge = Scaled(base, 0.35f);
    for (const float side : {-1.0f, 1.0f}) {
        // Multiplying x by side mirrors the horn. The tips, at y = -1.02, lie outside the ball, so
        // they stay whole only if kBallRadiusShare leaves a margin: above about 0.49 the image
        // border would cut them.
        const std::array<Vector2, 4> points{Vector2{-0.74f * side, -0.42f}, Vector2{-0.9f * side, -0.78f},
                                            Vector2{-0.84f * side, -1.02f}, Vector2{-0.36f * side, -0.8f}};
        art.Polygon(points, horn, edge, 0.04f);
    }
}

void DrawAlien(BallCanvas& art) {
    const Color eye = Color::FromRgba8(14, 18, 24);
    art.Ellipse({-0.34f, -0.12f}, 0.27f, 0.13f, 35.0f, eye);
    art.Ellipse({0.34f, -0.12f}, 0.27f, 0.13f, -35.0f, eye);
    // Both glints are offset to the upper left instead of being mirrored, which agrees with the
    // light in Body.
    art.Disc({-0.42f, -0.2f}, 0.05f, WithAlpha(kWhite, 0.85f));
    art.Disc({0.26f, -0.2f}, 0.05f, WithAlpha(kWhite, 0.85f));
    art.Arc({0.0f, 0.26f}, 0.14f, 215.0f, 325.0f, 0.06f, kInk);
}

void DrawCrownFace(BallCanvas& art) {
    Cheeks(art);
    HappyEye(art, {-0.3f, -0.1f});
    HappyEye(art, {0.3f, -0.1f});
    SmileMouth(art, {0.0f, 0.08f}, 0.4f);
}

void Crown(BallCanvas& art) {
    const Color gold = Color::FromRgba8(255, 228, 110);
    const Color edge = Color::FromRgba8(166, 104, 0);
    // The points run around the crown from its lower left corner, and Polygon's closing edge forms
    // the base. Band, jewels and tip beads follow, so they cover the outline.
    const std::array<Vector2, 7> points{
        Vector2{-0.5f, -0.5f},  Vector2{-0.6f, -0.97f}, Vector2{-0.28f, -0.74f}, Vector2{0.0f, -0.99f},
        Vector2{0.28f, -0.74f}, Vector2{0.6f, -0.97f},  Vector2{0.5f, -0.5f}};
    art.Polygon(points, gold, edge, 0.04f);
    art.Line({-0.5f, -0.58f}, {0.5f, -0.58f}, 0.04f, edge);
    art.Disc({0.0f, -0.68f}, 0.075f, Color::FromRgba8(229, 57, 53));
    art.Disc({-0.3f, -0.62f}, 0.05f, Color::FromRgba8(66, 133, 244));
    art.Disc({0.3f, -0.62f}, 0.05f, Color::FromRgba8(66, 133, 244));
    for (const Vector2 tip : {Vector2{-0.6f, -0.97f}, Vector2{0.0f, -0.99f}, Vector2{0.6f, -0.97f}}) {
        art.Disc(tip, 0.05f, gold);
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Out of the range of a digit, so ParseColor can tell a bad character from a zero.
    return -1;
}

// One pass of a box blur along rows (horizontal) or columns, on premultiplied channels: a running sum, so
// the cost does not grow with the radius. The edge pixels repeat beyond the image.
void BoxPass(std::vector<float>& pixels, int width, int height, int radius, bool horizontal) {
    // Results go to a second buffer because the window still needs the old values of pixels
    // already passed.
    std::vector<float> out(pixels.size());
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    // The stride is the step between neighbours on a line and lineStride the step between lines,
    // both in floats. Swapping them lets the same loops serve rows and columns.
    const size_t stride = horizontal ? 4 : static_cast<size_t>(width) * 4;
    const size_t lineStride = horizontal ? static_cast<size_t>(width) * 4 : 4;
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        const float* in = pixels.data() + static_cast<size_t>(line) * lineStride;
        float* to = out.data() + static_cast<size_t>(line) * lineStride;
        const auto at = [&](int i) {
            return in + static_cast<size_t>(std::clamp(i, 0, length - 1)) * stride;
        };
        std::array<float, 4> sum{};
        // Fills the window for pixel 0. Positions before the start are clamped to it, so the first
        // pixel counts radius + 1 times.
        for (int k = -radius; k <= radius; ++k) {
            for (size_t c = 0; c < 4; ++c) {
                sum[c] += at(k)[c];
            }
        }
        for (int i = 0; i < length; ++i) {
            float* target = to + static_cast<size_t>(i) * stride;
            // Slides the window after each write. With radius 1 at pixel 4, the sum holds 3, 4 and
            // 5; dropping 3 and adding 6 readies it for pixel 5.
            const float* leaving = at(i - radius);
            const float* entering = at(i + radius + 1);
            for (size_t c = 0; c < 4; ++c) {
                target[c] = sum[c] * norm;
                sum[c] += entering[c] - leaving[c];
            }
        }
    }
    pixels = std::move(out);
}

}  // namespace

// The whole text must equal an entry; a face with extra characters, like one not in the table,
// becomes a Smile.
FaceArt::Expression FaceArt::ExpressionOf(std::string_view face) {
    static constexpr std::array<std::pair<std::string_view, Expression>, 9> kFaces{{
        {"\U0001F642", Expression::Smile},
        {"\U0001F604", Expression::Grin},
        {"\U0001F60E", Expression::Cool},
        {"\U0001F913", Expression::Nerd},
        {"\U0001F609", Expression::Wink},
        {"\U0001F929", Expression::Starstruck},
        {"\U0001F608", Expression::Devil},
        {"\U0001F47D", Expression::Alien},
        {"\U0001F451", Expression::Crown},
    }};
    for (const auto& [text, expression] : kFaces) {
        if (face == text) {
            return expression;
        }
    }
    return Expression::Smile;
}

std::optional<Color> FaceArt::ParseColor(std::string_view text) {
    // Accepts # with six or eight hex digits. The length is tested first, so text[0] is never read
    // from an empty text. Six digits leave the alpha at 255: "#FF8000" gives 255, 128, 0, 255.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromRgba8(channels[0], channels[1], channels[2], channels[3]);
}

// Bad input still yields a picture: an unknown face smiles and an unreadable colour turns white.
PixelBuffer FaceArt::Draw(std::string_view face, std::string_view color, int size) {
    return Draw(ExpressionOf(face), ParseColor(color).value_or(Color::white()), size);
}

PixelBuffer FaceArt::Draw(Expression expression, Color color, int size) {
    PixelBuffer image(size, size);
    BallCanvas art(image, FaceArt::kBallRadiusShare);
    art.Body(color);
    switch (expression) {
        case Expression::Smile:
            DrawSmile(art);
            break;
        case Expression::Grin:
            DrawGrin(art);
            break;
        case Expression::Cool:
            DrawCool(art);
            break;
        case Expression::Nerd:
            DrawNerd(art);
            break;
        case Expression::Wink:
            DrawWink(art);
            break;
        case Expression::Starstruck:
            DrawStarstruck(art);
            break;
        case Expression::Devil:
            DrawDevil(art);
            break;
        case Expression::Alien:
            DrawAlien(art);
            break;
        case Expression::Crown:
            DrawCrownFace(art);
            break;
    }
    art.Gloss();
    art.Rim(color);
    // What sticks out of the ball goes over its rim.
    if (expression == Expression::Devil) {
        DevilHorns(art, color);
    } else if (expression == Expression::Crown) {
        Crown(art);
    }
    return image;
}

// A share of 0.5 makes radius 1 touch the image border, so the marks must stay within 1. No Body
// is drawn here, only white rings, a disc and four diagonal ticks.
PixelBuffer FaceArt::DrawTap(int size) {
    PixelBuffer image(size, size);
    BallCanvas art(image, 0.5f);
    art.Ring({0.0f, 0.0f}, 0.88f, 0.07f, WithAlpha(kWhite, 0.45f));
    art.Ring({0.0f, 0.0f}, 0.6f, 0.1f, WithAlpha(kWhite, 0.8f));
    art.Disc({0.0f, 0.0f}, 0.32f, kWhite);
    for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const Vector2 dir{std::cos(radians), std::sin(radians)};
        art.Line(dir * 0.7f, dir * 0.95f, 0.08f, WithAlpha(kWhite, 0.7f));
    }
    return image;
}

PixelBuffer FaceArt::Blurred(const PixelBuffer& image, int radius) {
    const int width = image.width();
    const int height = image.height();
    // Nothing to blur gives back a plain copy, and BoxPass can count on at least one pixel per
    // line.
    if (radius <= 0 || image.empty()) {
        return image;
    }
    std::vector<float> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = image.GetPixel(x, y);
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            // Colour is weighted by alpha so that clear pixels add no colour. An opaque red pixel
            // averaged with a clear black one gives red 0.5 and alpha 0.5, which divides back to
            // full red; unweighted it would turn dark.
            pixels[at] = c.r * c.a;
            pixels[at + 1] = c.g * c.a;
            pixels[at + 2] = c.b * c.a;
            pixels[at + 3] = c.a;
        }
    }
    // Three box passes each way come close to a Gaussian.
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass spreads a pixel by radius, so the three together reach 3 * radius: 9 pixels
        // for a radius of 3.
        BoxPass(pixels, width, height, radius, true);
        BoxPass(pixels, width, height, radius, false);
    }
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            const float a = pixels[at + 3];
            // Undoes the weighting. Pixels without alpha have no colour to recover and would
            // divide by zero, so they stay as the new buffer made them.
            if (a > 0.0f) {
                out.SetPixel(x, y, Color(pixels[at] / a, pixels[at + 1] / a, pixels[at + 2] / a, a));
            }
        }
    }
    return out;
}

}  // namespace orb
