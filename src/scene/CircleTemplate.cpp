/*
 * Turns a set of look settings into the scene objects of one circle. Default supplies the game's
 * colours and curves, the constructor stores the settings it is given, and Build reads them to
 * equip a root object. Build is const and changes nothing in the template, so one template can
 * serve for many circles.
 */
#include "scene/CircleTemplate.h"

#include <utility>

#include "field/Circle.h"
#include "field/GameFieldController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "scene/FieldArt.h"

namespace orb {

// Sets only the picture, the gradient, the two curves and the four colours. Scale, radius, times,
// text size and sorting order keep the values from the struct's own initialisers.
CircleTemplateSettings CircleTemplateSettings::Default() {
    CircleTemplateSettings s;
    s.sprite = FieldArt::Circle();
    s.gradient = Gradient({{Color::FromRgba8(38, 214, 178), 0.0f},
                           {Color::FromRgba8(150, 226, 84), 0.28f},
                           {Color::FromRgba8(255, 206, 46), 0.5f},
                           {Color::FromRgba8(255, 138, 48), 0.74f},
                           {Color::FromRgba8(236, 44, 112), 1.0f}},
                          {{1.0f, 0.0f}});
    // Overshoots to 118 %, dips below and settles: a pop rather than a slide.
    s.showAnimationCurve = AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 4.0f}, {0.45f, 1.18f}, {0.68f, 0.93f}, {0.85f, 1.03f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // A quick swell and a little wobble; repeated hits go on from 0.33 s, the top of the wobble.
    s.sizeDamageCurve = AnimationCurve({{0.0f, 1.0f},
                                        {0.1f, 1.14f},
                                        {0.33f, 1.05f},
                                        {0.55f, 0.98f},
                                        {0.75f, 1.01f},
                                        {1.0f, 1.0f, 0.0f, 0.0f}});
    s.colorImageNormal = Color::FromRgba8(240, 244, 255);
    s.colorImageDamaged = Color::FromRgba8(255, 96, 128);
    s.colorTextNormal = Color::FromRgba8(28, 32, 56);
    s.colorTextDamaged = Color::white();
    return s;
}

CircleTemplate::CircleTemplate(std::string name, CircleTemplateSettings settings_)
    : CircleRecipe(std::move(name), false), settings(std::move(settings_)) {}

void CircleTemplate::Build(SceneObject& root) const {
    root.setTag(GameFieldController::kCircleTag);
    root.transform().setLocalScale(settings.scale);

    auto* sprite = root.AddComponent<SpriteRenderer>();
    sprite->setSprite(settings.sprite);
    sprite->setSortingOrder(settings.sortingOrder);

    auto* collider = root.AddComponent<CircleCollider2D>();
    // The same settings.colliderRadius and settings.scale are what colliderRadius() and scale()
    // report, so a caller that plans with those numbers agrees with the circle built here.
    collider->setRadius(settings.colliderRadius);

    SceneObject* textObject = root.scene().CreateObject("Health", &root);
    auto* text = textObject->AddComponent<TextLabel>();
    text->setFontSize(settings.textSize);
    text->setColor(settings.colorTextNormal);
    // One step above the disc: the default 10 gives the text 11, which still leaves it under the
    // 20 of the balls.
    text->setSortingOrder(settings.sortingOrder + 1);

    // Comes last because Circle is handed the renderer and the label, which must exist by then.
    auto* circle = root.AddComponent<Circle>();
    circle->setSprite(sprite);
    circle->setTextHealth(text);
    circle->setGradient(settings.gradient);
    circle->setShowAnimation(settings.showAnimationTime, settings.showAnimationCurve);
    circle->setSizeDamageCurve(settings.sizeDamageCurve);
    circle->setImageColors(settings.colorImageNormal, settings.colorImageDamaged);
    circle->setTextColors(settings.colorTextNormal, settings.colorTextDamaged);
    circle->setTimeColorDamaged(settings.timeColorDamaged);
}

}  // namespace orb
