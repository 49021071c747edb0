/*
 * Ties a page's active state to a toggle, fading the page in when it goes from hidden to shown.
 */
#include "ui/TabContent.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Tween.h"

namespace orb {
TabContent::TabContent(Toggle* toggle, SceneObject* page) : _toggle(toggle), _page(page) {}

void TabContent::Awake() {
    if (_toggle) {
        _changed = _toggle->onValueChanged.Subscribe([this](bool isOn) { Show(isOn); });
        // The subscription reports later changes only, so the present state is applied here.
        Show(_toggle->isOn());
    }
}

void TabContent::Show(bool isOn) {
    if (!_page) {
        return;
    }
    // Read before SetActive, which would make a newly opened page look already open.
    const bool opens = isOn && !_page->activeSelf();
    _page->SetActive(isOn);
    // A page that opens fades in, so the switch reads as one.
    if (auto* rect = _page->GetComponent<RectTransform>(); opens && rect && isActiveAndEnabled()) {
        rect->setAlpha(0.0f);
        StartRoutine(Tween::Fade(rect->RefTo(rect), 1.0f, 0.15f));
    }
}

}  // namespace orb
