#pragma once

#include <vector>

#include "platform/render/Color.h"

namespace orb {

// One colour of a gradient at a time in 0..1 (its alpha is ignored; alpha has its own keys).
struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

// One opacity of a gradient at a time in 0..1.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

// A colour that varies over 0..1: colour keys and alpha keys blended linearly, each held flat beyond its
// first and last key. A gradient without colour keys is white, one without alpha keys opaque.
class Gradient {
  public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // From one colour to another, alpha included.
    static Gradient TwoColors(Color start, Color end);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }

    // t is clamped to 0..1.
    Color Evaluate(float t) const;

  private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace orb
