#pragma once

#include <utility>

#include "platform/render/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace orb {

// Draws a sprite at its object's world position, rotation and scale, multiplied by a tint colour.
class SpriteRenderer : public Renderer {
  public:
    const Sprite& sprite() const { return _sprite; }
    void setSprite(Sprite sprite) {
        _sprite = std::move(sprite);
        MarkChanged();
    }
    Color color() const { return _color; }
    void setColor(Color color) {
        _color = color;
        MarkChanged();
    }
    // Mirrors the image about the pivot, left to right / top to bottom.
    bool flipX() const { return _flipX; }
    void setFlipX(bool flip) {
        _flipX = flip;
        MarkChanged();
    }
    bool flipY() const { return _flipY; }
    void setFlipY(bool flip) {
        _flipY = flip;
        MarkChanged();
    }

    void Draw(DrawContext& context) override;

  private:
    Sprite _sprite;
    Color _color = Color::white();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace orb
