#include "platform/widgets/ModalLayer.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiFactory.h"

namespace orb {

void ModalLayer::Awake() {
    if (!sceneObject().GetComponent<RectTransform>()) {
        sceneObject().AddComponent<RectTransform>();
    }
    RectTransform* rect = UiFactory::Element(scene(), "ModalBlocker", &sceneObject());
    UiFactory::Stretch(*rect);
    _blocker = rect->sceneObject().AddComponent<Image>();
    _blocker->setColor(_dimColor);
    rect->sceneObject().SetActive(false);
}

void ModalLayer::setDimColor(Color color) {
    _dimColor = color;
    if (_blocker) {
        _blocker->setColor(color);
    }
}

void ModalLayer::Open(SceneObject* panel) {
    if (!panel) {
        return;
    }
    std::erase_if(_open, [panel](const Ref<SceneObject>& open) { return !open || open.get() == panel; });
    _open.push_back(panel->ref());
    panel->SetActive(true);
    Restack();
}

void ModalLayer::Close(SceneObject* panel) {
    std::erase_if(_open, [panel](const Ref<SceneObject>& open) { return !open || open.get() == panel; });
    if (panel) {
        panel->SetActive(false);
    }
    Restack();
}

bool ModalLayer::IsOpen(const SceneObject* panel) const {
    return std::any_of(_open.begin(), _open.end(),
                       [panel](const Ref<SceneObject>& open) { return open && open.get() == panel; });
}

int ModalLayer::openCount() const {
    return static_cast<int>(
        std::count_if(_open.begin(), _open.end(), [](const Ref<SceneObject>& open) { return open.alive(); }));
}

SceneObject* ModalLayer::top() const {
    for (auto it = _open.rbegin(); it != _open.rend(); ++it) {
        if (*it) {
            return it->get();
        }
    }
    return nullptr;
}

void ModalLayer::Restack() {
    std::erase_if(_open, [](const Ref<SceneObject>& open) { return !open; });
    if (!_blocker) {
        return;
    }
    SceneObject& blocker = _blocker->sceneObject();
    // Drawing order is child order: the open panels below the top one, the blocker, then the top one.
    auto toTop = [this](SceneObject& object) {
        object.SetParent(&sceneObject(), false);
        object.transform().SetAsLastSibling();
    };
    for (size_t i = 0; i + 1 < _open.size(); ++i) {
        toTop(*_open[i]);
    }
    toTop(blocker);
    if (!_open.empty()) {
        toTop(*_open.back());
    }
    blocker.SetActive(!_open.empty());
}

}  // namespace orb
