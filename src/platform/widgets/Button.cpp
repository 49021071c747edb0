/*
 * Turns pointer events into clicks and keeps the control's appearance in step with its state.
 * Handlers and setters change the flags, then ApplyLook recomputes the whole look from them, so no
 * state has to undo what another one set. Suppression needs its own flag because the event system
 * sends OnPointerUp, which clears _pressed, before OnPointerClick.
 */
#include "platform/widgets/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"

namespace orb {
namespace {
// A disabled control: the same hue, drained of most of its colour, half transparent.
constexpr float kDisabledAlpha = 0.5f;
constexpr float kDisabledDesaturation = 0.7f;
}  // namespace

void Button::Awake() {
    ApplyLook();
}

void Button::OnDisable() {
    if (sceneObject().destroyPending()) {
        return;  // going with its object: nothing left to show
    }
    // The event system skips disabled components, so the release of a press under way would not
    // arrive and the pressed look would stick.
    _pressed = false;
    _suppressClick = false;
    ApplyLook();
}

RectTransform* Button::rectTransform() {
    if (!_rect) {
        _rect = sceneObject().GetComponent<RectTransform>();
        if (!_rect) {
            _rect = sceneObject().AddComponent<RectTransform>();
        }
    }
    return _rect;
}

// Searches again on each call until a graphic is found, so one added after Awake is still picked
// up. A choice made through setTargetGraphic, even null, ends the search.
Graphic* Button::targetGraphic() {
    if (!_targetChosen) {
        _target = sceneObject().GetComponent<Graphic>();
        _targetChosen = _target != nullptr;
    }
    return _target;
}

void Button::setTargetGraphic(Graphic* graphic) {
    _target = graphic;
    _targetChosen = true;
    ApplyLook();
}

void Button::SetStateSprites(Sprite normal, Sprite pressed, Sprite disabled) {
    _normalSprite = std::move(normal);
    _pressedSprite = std::move(pressed);
    _disabledSprite = std::move(disabled);
    ApplyLook();
}

void Button::setInteractable(bool interactable) {
    if (interactable == _interactable) {
        return;
    }
    _interactable = interactable;
    if (!interactable) {
        _pressed = false;
    }
    ApplyLook();
}

void Button::ApplyLook() {
    RectTransform* rect = rectTransform();
    rect->setRenderOffset(_pressed ? Vector2{0.0f, -kPressDepth} : Vector2{});
    rect->setAlpha(_interactable ? 1.0f : kDisabledAlpha);
    rect->setDesaturation(_interactable ? 0.0f : kDisabledDesaturation);
    rect->setTint(_pressed ? _pressedTint : Color::white());
    Graphic* target = targetGraphic();
    if (auto* image = dynamic_cast<Image*>(target); image && _normalSprite.valid()) {
        // Disabled wins over pressed, and a state without a valid sprite shows the normal one.
        const Sprite& wanted = !_interactable && _disabledSprite.valid() ? _disabledSprite
                               : _pressed && _pressedSprite.valid()      ? _pressedSprite
                                                                         : _normalSprite;
        image->setSprite(wanted);
    }
}

void Button::AddListener(std::function<void()> handler) {
    _listeners.push_back(onClick.Subscribe(std::move(handler)));
}

void Button::InvokeClick() {
    onClick();
}

void Button::SuppressClickOfCurrentPress() {
    _suppressClick = _pressed;
}

void Button::OnPointerDown(PointerEventData& /*data*/) {
    if (!_interactable) {
        return;
    }
    _pressed = true;
    // A suppressed press that turned into a drag gets no click event to clear the flag, so the
    // next press does it.
    _suppressClick = false;
    ApplyLook();
}

void Button::OnPointerUp(PointerEventData& /*data*/) {
    if (_pressed) {
        _pressed = false;
        ApplyLook();
    }
}

void Button::OnPointerClick(PointerEventData& /*data*/) {
    const bool suppressed = _suppressClick;
    _suppressClick = false;
    if (_interactable && !suppressed) {
        InvokeClick();
    }
}

}  // namespace orb
