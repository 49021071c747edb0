#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/UiBatch.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/UiMatrix.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace orb {

class RectTransform;
class TextCache;

// What a graphic draws one element with: the batch, the fonts, and where the element lands on screen.
struct UiDrawContext {
    UiBatch* batch = nullptr;
    SDL_Renderer* renderer = nullptr;
    TextCache* regularText = nullptr;
    TextCache* boldText = nullptr;
    // SDL pixels per canvas unit, for text sizes and borders.
    float scale = 1.0f;
    // Canvas units of the element's parent space onto SDL pixels, with its own turn and press offset.
    UiMatrix matrix;
    // The same map without the press offset (a button's shadow stays where it is).
    UiMatrix restingMatrix;
    Color tint = Color::white();
    float alpha = 1.0f;
    float desaturation = 0.0f;

    // The colour as drawn: tinted, faded and drained as the element and those above it say.
    Color Finish(Color color) const;
    // A region of a texture (uv 0..1, v down) over a rectangle in canvas units.
    void Quad(SDL_Texture* texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, Color color,
              bool resting = false) const;
};

// An element that draws something (an image, a text) and, as a raycast target, can be hit by the pointer.
// It sits on an object with a RectTransform, added when missing.
class Graphic : public Component {
  public:
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    // Whether a press on it lands on the interface (and so is kept from the field).
    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool target) { _raycastTarget = target; }
    RectTransform* rectTransform();

    // Adds the element's quads, its rectangle given in canvas units.
    virtual void Populate(UiDrawContext& context, const Rect& rect) = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Color _color = Color::white();
    bool _raycastTarget = true;
    RectTransform* _rect = nullptr;
};

}  // namespace orb
