#include "ui/TabContent.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

namespace orb {
TabContent::TabContent(Toggle* toggle, SceneObject* page) : _toggle(toggle), _page(page) {}

void TabContent::Awake() {
    if (_toggle) {
        _changed = _toggle->onValueChanged.Subscribe([this](bool isOn) { Show(isOn); });
        Show(_toggle->isOn());
    }
}

void TabContent::Show(bool isOn) {
    if (_page) {
        _page->SetActive(isOn);
    }
}

}  // namespace orb
