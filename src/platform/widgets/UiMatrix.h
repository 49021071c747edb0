#pragma once

#include <cmath>

#include "platform/core/Vector.h"

namespace orb {

// A 2D affine map (x' = a·x + c·y + tx, y' = b·x + d·y + ty): how the interface's canvas units land on
// SDL pixels, through the canvas scale, the flip to y-down and any turned element.
struct UiMatrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // Canvas units (y up) onto SDL pixels (y down) of a screen this many pixels high.
    static UiMatrix CanvasToSdl(float scale, float screenHeight) {
        return {scale, 0.0f, 0.0f, -scale, 0.0f, screenHeight};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after first moving by offset.
    UiMatrix Translated(Vector2 offset) const {
        UiMatrix m = *this;
        m.tx += a * offset.x + c * offset.y;
        m.ty += b * offset.x + d * offset.y;
        return m;
    }
    // This map after first turning counter-clockwise by degrees about the point.
    UiMatrix RotatedAbout(Vector2 pivot, float degrees) const {
        const float radians = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        // T(pivot) · R · T(-pivot), then this.
        const float rtx = pivot.x - (cs * pivot.x - sn * pivot.y);
        const float rty = pivot.y - (sn * pivot.x + cs * pivot.y);
        UiMatrix m;
        m.a = a * cs + c * sn;
        m.b = b * cs + d * sn;
        m.c = -a * sn + c * cs;
        m.d = -b * sn + d * cs;
        m.tx = a * rtx + c * rty + tx;
        m.ty = b * rtx + d * rty + ty;
        return m;
    }
    // This map after first scaling by (sx, sy) about the point.
    UiMatrix ScaledAbout(Vector2 pivot, float sx, float sy) const {
        UiMatrix m = *this;
        m.tx += a * pivot.x * (1.0f - sx) + c * pivot.y * (1.0f - sy);
        m.ty += b * pivot.x * (1.0f - sx) + d * pivot.y * (1.0f - sy);
        m.a *= sx;
        m.b *= sx;
        m.c *= sy;
        m.d *= sy;
        return m;
    }
    // No turn: rectangles stay upright, so text can sit on whole pixels.
    bool upright() const { return b == 0.0f && c == 0.0f; }
};

}  // namespace orb
