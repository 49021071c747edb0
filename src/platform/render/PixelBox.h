/*
 * Rectangle arithmetic on floats, in which a box without positive width and height counts as
 * empty: it overlaps nothing and drops out of a union.
 */
#pragma once

#include <algorithm>

namespace orb {

// A rectangle in SDL pixels: left, top, width and height (y down).
struct PixelBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }
    bool Overlaps(const PixelBox& other) const {
        // The comparisons are strict, so boxes that merely share an edge don't overlap: a box from
        // 0 to 10 against one starting at 10 fails at 10 < 10.
        return !empty() && !other.empty() && x < other.right() && other.x < right() && y < other.bottom() &&
               other.y < bottom();
    }
    static PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
        const float left = std::max(a.x, b.x);
        const float top = std::max(a.y, b.y);
        const float right = std::min(a.right(), b.right());
        const float bottom = std::min(a.bottom(), b.bottom());
        // Boxes that lie apart would get a negative size; right 10 minus left 15 becomes width 0,
        // which reads as empty.
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    // The smallest box holding both; an empty one adds nothing.
    static PixelBox Union(const PixelBox& a, const PixelBox& b) {
        if (a.empty()) {
            return b;
        }
        if (b.empty()) {
            return a;
        }
        const float left = std::min(a.x, b.x);
        const float top = std::min(a.y, b.y);
        return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
    }
};

}  // namespace orb
