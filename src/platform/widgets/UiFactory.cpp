/*
 * Assembles scene objects and components into ready interface elements. Element makes the object
 * with its RectTransform, Panel and Label add a graphic to it, and PillButton combines the two
 * with a Button. Stretch and Place then set the geometry, and can be called on any element
 * afterwards since they overwrite anchors, pivot, position and size together.
 */
#include "platform/widgets/UiFactory.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiArt.h"

namespace orb {
namespace {
// The corner picture's radius in texture pixels: large enough to stay smooth on big screens.
constexpr int kCornerPixels = 48;
const Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
// In canvas units, where y points up, so PillButton negates it to put the shadow below.
constexpr float kShadowDrop = 4.0f;
}  // namespace

Canvas* UiFactory::ScreenCanvas(Scene& scene, std::string name, Vector2 referenceResolution,
                                float matchWidthOrHeight) {
    SceneObject* object = scene.CreateObject(std::move(name));
    auto* canvas = object->AddComponent<Canvas>();
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->setReferenceResolution(referenceResolution);
    scaler->setMatchWidthOrHeight(matchWidthOrHeight);
    return canvas;
}

RectTransform* UiFactory::Element(Scene& scene, std::string name, SceneObject* parent) {
    SceneObject* object = scene.CreateObject(std::move(name), parent);
    return object->AddComponent<RectTransform>();
}

// With the anchors on the parent's corners, the size is relative to the parent's: a margin of 8
// gives -16, so a parent 400 wide leaves 384.
void UiFactory::Stretch(RectTransform& rect, float margin) {
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition({});
    rect.setSizeDelta({-2.0f * margin, -2.0f * margin});
}

// Because pivot and anchor are the same point, an anchor of {1, 1} with offset {-20, -20} puts the
// element's top right corner 20 units in from the parent's.
void UiFactory::Place(RectTransform& rect, Vector2 anchor, Vector2 offset, Vector2 size) {
    rect.setAnchors(anchor, anchor);
    rect.setPivot(anchor);
    rect.setAnchoredPosition(offset);
    rect.setSizeDelta(size);
}

Image* UiFactory::Panel(Scene& scene, std::string name, SceneObject* parent, Color color,
                        float cornerRadius) {
    RectTransform* rect = Element(scene, std::move(name), parent);
    auto* image = rect->sceneObject().AddComponent<Image>();
    // The picture and its slicing border must come from the same radius, or the cuts would miss
    // the ends of the corners. The cornerRadius argument sets the size on screen independently of
    // it.
    image->setSprite(UiArt::RoundedRect(kCornerPixels));
    image->SetSliced(UiArt::CornerBorder(kCornerPixels), cornerRadius);
    image->setSolidCentre(true);
    image->setColor(color);
    return image;
}

Text* UiFactory::Label(Scene& scene, std::string name, SceneObject* parent, std::string_view text,
                       float fontSize, Color color, bool bold) {
    RectTransform* rect = Element(scene, std::move(name), parent);
    auto* label = rect->sceneObject().AddComponent<Text>();
    label->setText(text);
    label->setFontSize(fontSize);
    label->setColor(color);
    label->setBold(bold);
    return label;
}

Button* UiFactory::PillButton(Scene& scene, std::string name, SceneObject* parent, Color face,
                              std::string_view label, float fontSize, Color labelColor) {
    // A corner as large as the button is tall: the slicer clamps it to half the height, a pill.
    Image* image = Panel(scene, std::move(name), parent, face, 1000.0f);
    image->SetShadow(kShadow, {0.0f, -kShadowDrop});
    auto* button = image->sceneObject().AddComponent<Button>();
    // LabelOf finds the label by this name, so the two strings must stay the same.
    Text* text = Label(scene, "Label", &image->sceneObject(), label, fontSize, labelColor, true);
    Stretch(*text->rectTransform(), 8.0f);
    // Long captions may shrink to half the size asked for, such as from 40 down to 20.
    text->setBestFit(true, fontSize * 0.5f);
    return button;
}

// Searches direct children and takes the first match; a label moved deeper or renamed is no longer
// found.
Text* UiFactory::LabelOf(const Button& button) {
    for (const Transform* child : button.sceneObject().transform().children()) {
        if (child->sceneObject().name() == "Label") {
            return child->sceneObject().GetComponent<Text>();
        }
    }
    return nullptr;
}

}  // namespace orb
