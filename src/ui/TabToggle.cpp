/*
 * Recolours a tab when its toggle changes and records in one static reference, shared by all tab
 * groups, which tab was switched on last.
 */
#include "ui/TabToggle.h"

#include "analytics/EventTracker.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Toggle.h"

namespace orb {

Ref<TabToggle>& TabToggle::Previous() {
    static Ref<TabToggle> previous;
    return previous;
}

TabToggle* TabToggle::previousActiveTabToggle() {
    return Previous().get();
}

Toggle* TabToggle::toggle() const {
    return sceneObject().GetComponent<Toggle>();
}

void TabToggle::Awake() {
    Toggle* own = toggle();
    SetTabContentColor(own && own->isOn());
    if (own) {
        _toggleChanged = own->onValueChanged.Subscribe([this](bool on) { SetTabContentColor(on); });
    }
}

void TabToggle::SetTabContentColor(bool state) {
    const Color color = state ? activeColor : inactiveColor;
    if (image) {
        image->setColor(color);
    }
    if (text) {
        text->setColor(color);
    }
    if (!state) {
        return;
    }
    // With no living previous tab nothing is logged, which covers the first tab and also one
    // opened after the previous tab was destroyed.
    if (Previous()) {
        if (EventTracker* tracker = EventTracker::instance()) {
            tracker->LogTabOpened(sceneObject().name());
        }
    }
    // Updated after the check above, which needs the old value.
    Previous() = RefTo(this);
}

}  // namespace orb
