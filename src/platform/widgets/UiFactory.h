#pragma once

#include <string>
#include <string_view>

#include "platform/core/Vector.h"
#include "platform/render/Color.h"

namespace orb {

class Button;
class Canvas;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Text;

// Builds the common interface elements in one call each, in the game's look: rounded panels, pill buttons
// with a soft shadow, labels in the game's font. Every element is a scene object with a RectTransform,
// anchored at its parent's centre and 100 × 100 units until told otherwise.
class UiFactory {
  public:
    // A canvas scaled from a reference resolution (matched on its height by default), drawn over the screen.
    static Canvas* ScreenCanvas(Scene& scene, std::string name,
                                Vector2 referenceResolution = {1080.0f, 1920.0f},
                                float matchWidthOrHeight = 1.0f);
    static RectTransform* Element(Scene& scene, std::string name, SceneObject* parent);
    // Spans the parent's rectangle, inset by margin canvas units on every side.
    static void Stretch(RectTransform& rect, float margin = 0.0f);
    // Sets anchors to one point, with the element's pivot there, at offset from it and of the given size.
    static void Place(RectTransform& rect, Vector2 anchor, Vector2 offset, Vector2 size);

    // A rounded panel; cornerRadius in canvas units.
    static Image* Panel(Scene& scene, std::string name, SceneObject* parent, Color color,
                        float cornerRadius = 24.0f);
    static Text* Label(Scene& scene, std::string name, SceneObject* parent, std::string_view text,
                       float fontSize, Color color = Color::white(), bool bold = false);
    // A pill-shaped button with a shadow under it and a bold label stretched over it (its child "Label").
    static Button* PillButton(Scene& scene, std::string name, SceneObject* parent, Color face,
                              std::string_view label, float fontSize, Color labelColor = Color::white());
    // The label a PillButton was built with.
    static Text* LabelOf(const Button& button);
};

}  // namespace orb
