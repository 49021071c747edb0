/*
 * Turns a sprite and its object's transform into one textured draw in screen pixels, leaving early
 * when nothing would show, before the texture is acquired.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"

namespace orb {

void SpriteRenderer::Draw(DrawContext& context) {
    if (!_sprite.valid() || _color.a <= 0.0f) {
        return;
    }
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Vector2 worldSize = _sprite.size();
    // Sizes use the absolute scale; its sign only decides mirroring at the draw call, where a
    // negative scale and a set flip flag cancel out.
    const Vector2 sizePx{worldSize.x * std::abs(scale.x) * context.pixelsPerUnit,
                         worldSize.y * std::abs(scale.y) * context.pixelsPerUnit};
    const Vector2 at = context.WorldToSdl(t.position());
    // Pivot measured from the bottom-left; SDL wants it from the top-left.
    const Vector2 pivotPx{_sprite.pivot().x * sizePx.x, (1.0f - _sprite.pivot().y) * sizePx.y};
    // Distance from the pivot to the farthest corner, which bounds the sprite at any rotation: 80
    // × 60 pixels with a central pivot gives hypot(40, 30) = 50.
    const float reach =
        std::hypot(std::max(pivotPx.x, sizePx.x - pivotPx.x), std::max(pivotPx.y, sizePx.y - pivotPx.y));
    if (!context.Visible(at, reach)) {
        return;
    }
    SDL_Texture* texture = _sprite.texture()->Acquire(context.renderer);
    const PixelRect region = _sprite.rect();
    // A negative scale mirrors, like the flip flags.
    context.DrawTexture(texture, &region, at, sizePx, pivotPx, t.rotation(), _flipX != (scale.x < 0.0f),
                        _flipY != (scale.y < 0.0f), _color);
}

}  // namespace orb
