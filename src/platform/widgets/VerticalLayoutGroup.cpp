/*
 * Stacks children by rewriting their anchors, pivot, position and size, with a running offset from
 * the top edge. PreferredHeight picks children by the same test as Arrange, so a fitted height
 * matches the stack.
 */
#include "platform/widgets/VerticalLayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

float VerticalLayoutGroup::PreferredHeight() const {
    float height = _padding.top + _padding.bottom;
    int count = 0;
    for (const Transform* child : sceneObject().transform().children()) {
        const SceneObject& object = child->sceneObject();
        if (const auto* rect = object.GetComponent<RectTransform>(); rect && object.activeSelf()) {
            height += rect->sizeDelta().y;
            ++count;
        }
    }
    // Spacing goes between children only: three of height 40 with spacing 10 and 5 of padding
    // above and below need 130 + 20 = 150.
    return count > 0 ? height + _spacing * static_cast<float>(count - 1) : height;
}

void VerticalLayoutGroup::Arrange(RectTransform& self, const Rect& /*rect*/) {
    float y = _padding.top;
    for (const Transform* child : sceneObject().transform().children()) {
        const SceneObject& object = child->sceneObject();
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect || !object.activeSelf()) {
            continue;
        }
        const float height = rect->sizeDelta().y;
        rect->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->setPivot({0.5f, 1.0f});
        // Padding of 20 left and 10 right shifts the centre by 5 and takes 30 off the width,
        // leaving exactly those margins.
        rect->setAnchoredPosition({(_padding.left - _padding.right) * 0.5f, -y});
        rect->setSizeDelta({-(_padding.left + _padding.right), height});
        y += height + _spacing;
    }
    if (_fitHeight) {
        self.setSizeDelta({self.sizeDelta().x, PreferredHeight()});
    }
}

}  // namespace orb
