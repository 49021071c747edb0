/*
 * Registers the group with its object's RectTransform, adding one when missing, and takes it off
 * again on destruction.
 */
#include "platform/widgets/LayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

void LayoutGroup::Awake() {
    auto* rect = sceneObject().GetComponent<RectTransform>();
    if (!rect) {
        rect = sceneObject().AddComponent<RectTransform>();
    }
    rect->setLayoutGroup(this);
}

void LayoutGroup::OnDestroy() {
    if (sceneObject().destroyPending()) {
        return;
    }
    // Another group may have registered since; its pointer must stay.
    if (auto* rect = sceneObject().GetComponent<RectTransform>(); rect && rect->layoutGroup() == this) {
        rect->setLayoutGroup(nullptr);
    }
}

}  // namespace orb
