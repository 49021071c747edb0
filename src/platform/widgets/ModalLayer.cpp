/*
 * Keeps the open panels in a list, oldest first, and one blocker image that lies directly under
 * the newest. Open and Close change the list and the panel's active state, then call Restack,
 * which rebuilds the sibling order from the list. One fade runs at a time, and FinishFade has to
 * end it before another starts. Panels are held by Ref, so one destroyed elsewhere drops out at
 * the next change.
 */
#include "platform/widgets/ModalLayer.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"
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
    // Before Awake there is no blocker; the stored colour is applied when it is made.
    if (_blocker) {
        _blocker->setColor(color);
    }
}

void ModalLayer::Open(SceneObject* panel) {
    if (!panel) {
        return;
    }
    // Both are read before the list changes; afterwards the panel would count as open and the
    // layer as not empty.
    const bool wasOpen = IsOpen(panel);
    const bool layerWasEmpty = openCount() == 0;
    // Reopening moves a panel to the end instead of listing it twice: with A and B open, Open(A)
    // leaves B, A.
    std::erase_if(_open, [panel](const Ref<SceneObject>& open) { return !open || open.get() == panel; });
    _open.push_back(panel->ref());
    panel->SetActive(true);
    Restack();
    if (!wasOpen && _fadeSeconds > 0.0f) {
        FadeIn(*panel, layerWasEmpty);
    }
}

void ModalLayer::Close(SceneObject* panel) {
    std::erase_if(_open, [panel](const Ref<SceneObject>& open) { return !open || open.get() == panel; });
    // Ends whichever fade is running, so another panel still fading in jumps to full opacity.
    FinishFade();
    if (panel) {
        panel->SetActive(false);
    }
    Restack();
}

void ModalLayer::FadeIn(SceneObject& panel, bool withVeil) {
    // Must come before the alpha is set to 0: the new panel is already in the list, and this call
    // would make it opaque again.
    FinishFade();
    RectTransform* panelRect = panel.GetComponent<RectTransform>();
    RectTransform* veilRect =
        _blocker && withVeil ? _blocker->sceneObject().GetComponent<RectTransform>() : nullptr;
    // The routine holds refs, not pointers, so an element destroyed during the fade is skipped.
    Ref<RectTransform> panelRef = panelRect ? panelRect->RefTo(panelRect) : Ref<RectTransform>();
    Ref<RectTransform> veilRef = veilRect ? veilRect->RefTo(veilRect) : Ref<RectTransform>();
    auto apply = [panelRef, veilRef](float t) {
        for (const Ref<RectTransform>& rect : {panelRef, veilRef}) {
            if (rect) {
                rect->setAlpha(t);
            }
        }
    };
    apply(0.0f);
    _fade = StartRoutine(Tween::Run(_fadeSeconds, Ease::OutCubic, std::move(apply)));
}

void ModalLayer::FinishFade() {
    if (_fade.valid()) {
        StopRoutine(_fade);
    }
    _fade = {};
    auto opaque = [](SceneObject* object) {
        if (RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr) {
            rect->setAlpha(1.0f);
        }
    };
    if (_blocker) {
        opaque(&_blocker->sceneObject());
    }
    for (const Ref<SceneObject>& open : _open) {
        opaque(open.get());
    }
}

bool ModalLayer::IsOpen(const SceneObject* panel) const {
    return std::any_of(_open.begin(), _open.end(),
                       [panel](const Ref<SceneObject>& open) { return open && open.get() == panel; });
}

// Counts only live refs, since dead ones can stay in the list until the next Open or Close.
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
    // Writing i + 1 keeps an empty list from wrapping below zero. Panels A, B, C end up as A, B,
    // blocker, C.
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
