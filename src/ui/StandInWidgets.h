#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace orb {

// The state the game screen writes into its widgets, until the interface toolkit's widgets replace these.
class Text : public Component {
  public:
    const std::string& text() const { return _text; }
    void setText(std::string_view text) { _text.assign(text); }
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
    void SetStateSprites(Sprite normal, Sprite pressed, Sprite disabled) {
        _normal = std::move(normal);
        _pressed = std::move(pressed);
        _disabled = std::move(disabled);
    }
    const Sprite& normalSprite() const { return _normal; }
    void InvokeClick() {
        if (_interactable) {
            onClick.Invoke();
        }
    }
    Event<> onClick;
    void AddListener(std::function<void()> handler) {
        _listeners.push_back(onClick.Subscribe(std::move(handler)));
    }
    Event<> onPointerDown;
    Event<> onPointerUp;

  private:
    bool _interactable = true;
    std::vector<Subscription> _listeners;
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
    void AddListener(std::function<void(bool)> handler) {
        _listeners.push_back(onValueChanged.Subscribe(std::move(handler)));
    }

  private:
    bool _isOn = false;
    std::vector<Subscription> _listeners;
};

}  // namespace orb
