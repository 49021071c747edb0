#pragma once

#include "platform/render/Sprite.h"
#include "platform/widgets/Graphic.h"

namespace orb {

// A picture on the interface: a sprite (or, without one, a plain colour) stretched over its rectangle,
// tinted by its colour. Sliced images keep their corners (rounded panels, pill buttons) and stretch the
// middle; filled images show only a share of their width (progress bars).
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };

    const Sprite& sprite() const { return _sprite; }
    void setSprite(Sprite sprite) { _sprite = std::move(sprite); }
    Type type() const { return _type; }
    void setType(Type type) { _type = type; }

    // Nine-slice: border is the width of the sprite's corners in its own pixels; they are drawn cornerSize
    // canvas units wide, at most half the rectangle's shorter side (so a large size gives a pill).
    void SetSliced(float border, float cornerSize);
    float sliceBorder() const { return _sliceBorder; }
    // The slice's middle and edges are one opaque colour (as UiArt's pictures are): they are drawn as plain
    // fills, which the software renderer does several times faster than stretched copies.
    void setSolidCentre(bool solid) { _solidCentre = solid; }
    bool solidCentre() const { return _solidCentre; }
    float cornerSize() const { return _cornerSize; }

    // The share (0..1) shown from the left when filled.
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float amount);

    // A copy of the shape drawn under the image, offset in canvas units (down is negative y); it stays
    // put when a pressed button moves its face.
    void SetShadow(Color color, Vector2 offset);
    void ClearShadow() { _shadow = false; }

    void Populate(UiDrawContext& context, const Rect& rect) override;

  private:
    void DrawShape(UiDrawContext& context, const Rect& rect, Color color, bool resting);
    void DrawSliced(UiDrawContext& context, SDL_Texture* texture, const Rect& rect, Color color,
                    bool resting);

    Sprite _sprite;
    Type _type = Type::Simple;
    float _sliceBorder = 0.0f;
    float _cornerSize = 0.0f;
    bool _solidCentre = false;
    float _fillAmount = 1.0f;
    bool _shadow = false;
    Color _shadowColor = Color::clear();
    Vector2 _shadowOffset;
};

}  // namespace orb
