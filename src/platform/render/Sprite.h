#pragma once

#include <memory>

#include "platform/core/Vector.h"
#include "platform/render/Texture.h"

namespace orb {

// A rectangle of pixels in a texture, from its top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// A picture to draw in the world: a region of a texture, how many of its pixels make one world unit, and its
// pivot (the point that sits at the object's position) as a fraction of the region from its bottom-left.
// A value type: copies share the texture.
class Sprite {
  public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The whole texture.
    static Sprite Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = kDefaultPixelsPerUnit,
                         Vector2 pivot = {0.5f, 0.5f});

    bool valid() const { return _texture != nullptr && _rect.width > 0 && _rect.height > 0; }
    explicit operator bool() const { return valid(); }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    PixelRect rect() const { return _rect; }
    Vector2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // Width and height in world units at scale 1.
    Vector2 size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }

  private:
    std::shared_ptr<Texture> _texture;
    PixelRect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = kDefaultPixelsPerUnit;
};

}  // namespace orb
