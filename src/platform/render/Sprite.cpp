/*
 * Builds sprites whose region fits their texture and whose pixels per unit is positive, so that
 * size() can divide by it.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <utility>

namespace orb {

Sprite::Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f) {
    if (_texture) {
        // Keep the region inside the texture, so a wrong rect shows less rather than garbage.
        const int x = std::clamp(rect.x, 0, _texture->width());
        const int y = std::clamp(rect.y, 0, _texture->height());
        // Width is limited to what remains right of x: in a texture 64 wide, x 50 with width 30
        // leaves 14.
        _rect = {x, y, std::clamp(rect.width, 0, _texture->width() - x),
                 std::clamp(rect.height, 0, _texture->height() - y)};
    }
}

Sprite Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vector2 pivot) {
    // Measured first, because the move below leaves texture null.
    const PixelRect whole{0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
    return Sprite(std::move(texture), whole, pivot, pixelsPerUnit);
}

}  // namespace orb
