#pragma once

#include "platform/core/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/PixelBuffer.h"

namespace orb {

// Paints anti-aliased shapes into a PixelBuffer, so art (discs, rings, glows, faces) can be made in code.
// Positions are in pixels from the image's top-left corner (y down, like the image's rows); a pixel's centre
// is at (x + 0.5, y + 0.5). Angles are in degrees, counter-clockwise as the image is seen, from +x.
class PixelPainter {
  public:
    explicit PixelPainter(PixelBuffer& target) : _target(target) {}

    void FillDisc(Vector2 centre, float radius, Color color);
    void StrokeRing(Vector2 centre, float radius, float thickness, Color color);
    // Opacity falls from color.a at the centre to 0 at radius; a higher falloff gives a tighter core.
    void SoftGlow(Vector2 centre, float radius, Color color, float falloff = 2.0f);
    // A line with round ends.
    void StrokeLine(Vector2 from, Vector2 to, float thickness, Color color);
    // Part of a circle from startDegrees to endDegrees (counter-clockwise), with round ends.
    void StrokeArc(Vector2 centre, float radius, float startDegrees, float endDegrees, float thickness,
                   Color color);

  private:
    // Calls coverageAt(pixel centre) for every pixel of the box and blends color by what it returns.
    template <class Coverage>
    void Paint(Vector2 min, Vector2 max, Color color, Coverage coverageAt);

    PixelBuffer& _target;
};

}  // namespace orb
