/*
 * Draws a text label as one textured image: it fetches the text from the context's TextCache at a
 * whole pixel size, stretches it to the exact size and the object's scale, and hands it to the
 * context with its pivot and rotation.
 */
#include "platform/render/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"

namespace orb {

void TextLabel::Draw(DrawContext& context) {
    if (_text.empty() || !context.text || _color.a <= 0.0f || _fontSize <= 0.0f) {
        return;
    }
    // Rasterised at the size the camera gives, without the object's scale: a pulsing circle then
    // stretches one image instead of rendering its text again every frame.
    const float exactPx = _fontSize * context.pixelsPerUnit;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(exactPx)), TextCache::kSmallestPixelSize,
                                     TextCache::kLargestPixelSize);
    const TextCache::Image* image = context.text->Get(_text, pixelSize, &_cached);
    if (!image) {
        return;
    }
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // Makes up for the rounding and clamping: 40.4 px is rasterised at 40 and stretched by 1.01,
    // 1.5 px at 4 and stretched by 0.375.
    const float stretch = exactPx / static_cast<float>(pixelSize);
    const Vector2 sizePx{static_cast<float>(image->width) * stretch * std::abs(scale.x),
                         static_cast<float>(image->height) * stretch * std::abs(scale.y)};
    const float anchor = _alignment == Alignment::Left ? 0.0f : _alignment == Alignment::Right ? 1.0f : 0.5f;
    const Vector2 pivotPx{anchor * sizePx.x, 0.5f * sizePx.y};
    const Vector2 at = context.WorldToSdl(t.position());
    // Width plus height is at least the distance from the pivot to any corner, whatever the
    // alignment or rotation.
    if (!context.Visible(at, sizePx.x + sizePx.y)) {
        return;
    }
    context.DrawTexture(image->texture, nullptr, at, sizePx, pivotPx, t.rotation(), scale.x < 0.0f,
                        scale.y < 0.0f, _color);
}

}  // namespace orb
