#pragma once

#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace orb {

// The state the game screen writes into its widgets, until the interface toolkit's widgets replace these.
class Text : public Component {
  public:
    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }

  private:
    std::string _text;
    Color _color = Color::white();
};

class Image : public Component {
  public:
    const Sprite& sprite() const { return _sprite; }
    void setSprite(Sprite sprite) { _sprite = std::move(sprite); }

  private:
    Sprite _sprite;
};

class Button : public Component {
  public:
    bool interactable() const { return _interactable; }
    void setInteractable(bool value) { _interactable = value; }
    // The looks of the button's three states.
    void setSprites(Sprite normal, Sprite disabled, Sprite pressed) {
        _normal = std::move(normal);
        _disabled = std::move(disabled);
        _pressed = std::move(pressed);
    }
    const Sprite& normalSprite() const { return _normal; }
    void Click() {
        if (_interactable) {
            onClick.Invoke();
        }
    }
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

  private:
    bool _interactable = true;
    Sprite _normal;
    Sprite _disabled;
    Sprite _pressed;
};

class Slider : public Component {
  public:
    float value() const { return _value; }
    void setValue(float value) { _value = value; }

  private:
    float _value = 0.0f;
};

class Toggle : public Component {
  public:
    bool isOn() const { return _isOn; }
    // Raises onValueChanged only when the state changes, as a player's switch does.
    void setIsOn(bool value) {
        if (value != _isOn) {
            _isOn = value;
            onValueChanged.Invoke(value);
        }
    }
    void setIsOnWithoutNotify(bool value) { _isOn = value; }
    Event<bool> onValueChanged;

  private:
    bool _isOn = false;
};

}  // namespace orb
