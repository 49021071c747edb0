/*
 * Prepares colours and corners for the quad batch, and ties a Graphic to the RectTransform on its
 * object. rectTransform adds that component if it is absent, and Awake registers the graphic
 * there.
 */
#include "platform/widgets/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

Color UiDrawContext::Finish(Color color) const {
    color = color * tint;
    if (desaturation > 0.0f) {
        // The weights add up to 1, so white stays white. Pure red at desaturation 0.7 has grey 0.3
        // and becomes about (0.51, 0.21, 0.21).
        const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        color = Color::Lerp(color, {grey, grey, grey, color.a}, desaturation);
    }
    color.a *= alpha;
    return color;
}

void UiDrawContext::Quad(SDL_Texture* texture, const Rect& rect, Vector2 uvMin, Vector2 uvMax, Color color,
                         bool resting) const {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    const UiMatrix& m = resting ? restingMatrix : matrix;
    const Vector2 max = rect.max();
    // The corners go round the rectangle from minimum x and maximum y; AddQuad receives them in
    // this order.
    const Vector2 corners[4] = {m.Apply({rect.min.x, max.y}), m.Apply(max), m.Apply({max.x, rect.min.y}),
                                m.Apply(rect.min)};
    batch->AddQuad(texture, corners, uvMin, uvMax, Finish(color));
}

RectTransform* Graphic::rectTransform() {
    if (!_rect) {
        _rect = sceneObject().GetComponent<RectTransform>();
        if (!_rect) {
            _rect = sceneObject().AddComponent<RectTransform>();
        }
    }
    return _rect;
}

void Graphic::Awake() {
    rectTransform()->setGraphic(this);
}

void Graphic::OnDestroy() {
    // When the whole object goes, its rectangle goes with it and needs no word.
    if (_rect && !sceneObject().destroyPending() && _rect->graphic() == this) {
        // Reached just while this graphic is still the registered one, so a later one isn't
        // cleared.
        _rect->setGraphic(nullptr);
    }
}

}  // namespace orb
