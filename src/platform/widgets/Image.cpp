/*
 * Turns an image's settings into quads for the UI batch. Populate sends the shadow and then the
 * face through DrawShape, which finds the texture and the sprite's uv region and ends in one whole
 * quad, one shortened quad or the pieces of DrawSliced. The setters only store values, clamped
 * where a range matters, so a change shows the next time Populate runs.
 */
#include "platform/widgets/Image.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace orb {

// Also switches the type, so no setType call is needed. Negative widths become 0, and a border of
// 0 makes DrawShape fall back to one stretched quad.
void Image::SetSliced(float border, float cornerSize) {
    _type = Type::Sliced;
    _sliceBorder = std::max(0.0f, border);
    _cornerSize = std::max(0.0f, cornerSize);
}

void Image::setFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetShadow(Color color, Vector2 offset) {
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = offset;
}

void Image::Populate(UiDrawContext& context, const Rect& rect) {
    // The shadow takes the same path as the face, so a half-filled bar casts a half-width shadow.
    if (_shadow) {
        DrawShape(context, {rect.min + _shadowOffset, rect.size}, _shadowColor, true);
    }
    DrawShape(context, rect, color(), false);
}

void Image::DrawShape(UiDrawContext& context, const Rect& rect, Color color, bool resting) {
    SDL_Texture* texture = nullptr;
    Vector2 uvMin{0.0f, 0.0f};
    Vector2 uvMax{1.0f, 1.0f};
    if (_sprite.valid()) {
        texture = _sprite.texture()->Acquire(context.renderer);
        // A sprite whose texture can't be had draws nothing, unlike a missing sprite, which gives
        // a plain rectangle.
        if (!texture) {
            return;
        }
        const PixelRect region = _sprite.rect();
        const float w = static_cast<float>(_sprite.texture()->width());
        const float h = static_cast<float>(_sprite.texture()->height());
        // Pixels to fractions: a region 64 wide at x 32 of a 128 wide texture runs from u 0.25 to
        // 0.75.
        uvMin = {region.x / w, region.y / h};
        uvMax = {(region.x + region.width) / w, (region.y + region.height) / h};
    }
    switch (_type) {
        case Type::Sliced:
            if (texture && _sliceBorder > 0.0f) {
                DrawSliced(context, texture, rect, color, resting);
                return;
            }
            break;
        case Type::Filled: {
            if (_fillAmount <= 0.0f) {
                return;
            }
            const Rect shown{rect.min, {rect.size.x * _fillAmount, rect.size.y}};
            // The uv is cut by the same share as the width, so the picture is uncovered, not
            // squeezed: at 0.25 a 200 unit bar shows 50 units and the region's first quarter.
            const Vector2 cut{uvMin.x + (uvMax.x - uvMin.x) * _fillAmount, uvMax.y};
            context.Quad(texture, shown, uvMin, cut, color, resting);
            return;
        }
        case Type::Simple:
            break;
    }
    context.Quad(texture, rect, uvMin, uvMax, color, resting);
}

void Image::DrawSliced(UiDrawContext& context, SDL_Texture* texture, const Rect& rect, Color color,
                       bool resting) {
    const PixelRect region = _sprite.rect();
    const float tw = static_cast<float>(_sprite.texture()->width());
    const float th = static_cast<float>(_sprite.texture()->height());
    const float border = std::min({_sliceBorder, region.width * 0.5f, region.height * 0.5f});
    // Half the side is the limit, or the columns would cross: a 300 by 40 rectangle with corners
    // of 100 gets 20, so xs is 0, 20, 280, 300 from its left edge.
    const float corner = std::min({_cornerSize, rect.size.x * 0.5f, rect.size.y * 0.5f});
    // Columns and rows of the nine pieces: on screen (canvas units, y up) and in the texture (uv, v down).
    const float xs[4] = {rect.min.x, rect.min.x + corner, rect.max().x - corner, rect.max().x};
    const float ys[4] = {rect.max().y, rect.max().y - corner, rect.min.y + corner, rect.min.y};
    const float us[4] = {region.x / tw, (region.x + border) / tw, (region.x + region.width - border) / tw,
                         (region.x + region.width) / tw};
    const float vs[4] = {region.y / th, (region.y + border) / th, (region.y + region.height - border) / th,
                         (region.y + region.height) / th};
    // The three fills meet without overlapping, so a see-through colour isn't blended twice.
    if (_solidCentre) {
        // The middle column from top to bottom, and the side strips between the corners.
        context.Quad(nullptr, {{xs[1], ys[3]}, {xs[2] - xs[1], ys[0] - ys[3]}}, {}, {}, color, resting);
        context.Quad(nullptr, {{xs[0], ys[2]}, {xs[1] - xs[0], ys[1] - ys[2]}}, {}, {}, color, resting);
        context.Quad(nullptr, {{xs[2], ys[2]}, {xs[3] - xs[2], ys[1] - ys[2]}}, {}, {}, color, resting);
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (_solidCentre && (row == 1 || column == 1)) {
                continue;
            }
            // ys falls from top to bottom, so row + 1 is the lower edge, which Rect needs as its
            // min.
            const Rect piece{{xs[column], ys[row + 1]}, {xs[column + 1] - xs[column], ys[row] - ys[row + 1]}};
            context.Quad(texture, piece, {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, color,
                         resting);
        }
    }
}

}  // namespace orb
