#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/PointerEvents.h"

namespace orb {

class Graphic;
class Image;
class RectTransform;

// A control that acts when clicked: released over itself after a press on itself. It shows three looks:
// normal, pressed (its face moves down and darkens) and disabled (faded and drained of colour); pictures for
// each state replace the target image's sprite when given.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    // How far the face moves down while pressed, in canvas units.
    static constexpr float kPressDepth = 2.0f;

    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable);
    bool pressed() const { return _pressed; }

    // The image whose sprite shows the state, when state sprites are given; the graphic on the same object
    // unless set. The colours of the button's own element and everything on it are tinted, not changed.
    Graphic* targetGraphic();
    void setTargetGraphic(Graphic* graphic);
    // Multiplies the colours of the button's face and what is on it while pressed.
    Color pressedTint() const { return _pressedTint; }
    void setPressedTint(Color tint) { _pressedTint = tint; }
    // Pictures for the states (an invalid sprite keeps the normal one).
    void SetStateSprites(Sprite normal, Sprite pressed, Sprite disabled);

    // Raised on every click of an interactable button.
    Event<> onClick;
    // Keeps the handler for the button's lifetime (subscribe to onClick to control that yourself).
    void AddListener(std::function<void()> handler);
    void RemoveAllListeners() { _listeners.clear(); }
    // Runs the click listeners as a click would.
    void InvokeClick();
    // The release of the current press will not click: something already acted on the press.
    void SuppressClickOfCurrentPress();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void ApplyLook();
    RectTransform* rectTransform();

    bool _interactable = true;
    bool _pressed = false;
    bool _suppressClick = false;
    RectTransform* _rect = nullptr;
    Graphic* _target = nullptr;
    bool _targetChosen = false;
    Color _pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    Sprite _normalSprite;
    Sprite _pressedSprite;
    Sprite _disabledSprite;
    std::vector<Subscription> _listeners;
};

}  // namespace orb
