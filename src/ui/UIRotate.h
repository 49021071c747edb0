#pragma once

#include "platform/core/Component.h"

namespace orb {

class RectTransform;

// Spins its interface element about the screen's normal at a constant speed (a loading spinner).
class UIRotate : public Component {
  public:
    RectTransform* rect = nullptr;
    // Degrees per second; negative turns clockwise.
    float speed = -20.0f;

  protected:
    void Awake() override;
    void Update() override;
};

// Spins its scene object about the screen's normal at a constant speed.
class Rotation : public Component {
  public:
    explicit Rotation(float speed = 0.0f) : _speed(speed) {}
    float speed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }

  protected:
    void Update() override;

  private:
    float _speed;
};

}  // namespace orb
