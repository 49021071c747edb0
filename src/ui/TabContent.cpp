#include "ui/TabContent.h"

#include "platform/core/SceneObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

namespace orb {
namespace {
const Color kTabOn = Color::FromRgba8(34, 189, 157);
const Color kTabOff = Color::FromRgba8(58, 63, 107);
}  // namespace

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
    if (auto* image = sceneObject().GetComponent<Image>()) {
        image->setColor(isOn ? kTabOn : kTabOff);
    }
}

}  // namespace orb
