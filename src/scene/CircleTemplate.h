#pragma once

#include <string>

#include "field/CircleRecipe.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Color.h"
#include "platform/render/Gradient.h"
#include "platform/render/Sprite.h"

namespace orb {

// The look and feel of one circle, readable without building one.
struct CircleTemplateSettings {
    float colliderRadius = 0.5f;
    Vector3 scale{1.2f, 1.2f, 1.0f};
    Sprite sprite;
    // Tint by how worn the circle is: 0 untouched, 1 nearly destroyed.
    Gradient gradient;
    float showAnimationTime = 0.75f;
    // Scale factor over the grow-in, 0..1.
    AnimationCurve showAnimationCurve;
    // Scale factor over the hit pulse, 0..1 s.
    AnimationCurve sizeDamageCurve;
    Color colorImageNormal = Color::white();
    Color colorImageDamaged = Color::green();
    Color colorTextNormal = Color::black();
    Color colorTextDamaged = Color::white();
    float timeColorDamaged = 0.3f;
    // The health text's em size, in the circle's own units (before its scale).
    float textSize = 0.3f;
    int sortingOrder = 10;

    // The game's circles: fresh teal wearing through yellow and orange to magenta red, a springy pop-in and a
    // short hit pulse.
    static CircleTemplateSettings Default();
};

// Builds one circle: the tinted disc, its health text as a child, a circle collider, the tag "Circle" and the
// Circle component wired to them. Built switched off, as the pool wants it.
class CircleTemplate : public CircleRecipe {
  public:
    explicit CircleTemplate(std::string name = "Circle",
                            CircleTemplateSettings settings = CircleTemplateSettings::Default());

    CircleTemplateSettings settings;

    float colliderRadius() const override { return settings.colliderRadius; }
    Vector3 scale() const override { return settings.scale; }

    void Build(SceneObject& root) const override;
};

}  // namespace orb
