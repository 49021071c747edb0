/*
 * Recolours the Text on the same scene object from a routine. LoopColors and StopLoopingColors
 * both clear the component's routines first, so two colour loops never run side by side.
 */
#include "ui/SlotTextResult.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Text.h"

namespace orb {

// The lookup is kept once it succeeds and repeated on the next call while no Text was found.
Text* SlotTextResult::textUI() {
    if (!_textUI) {
        _textUI = sceneObject().GetComponent<Text>();
    }
    return _textUI;
}

std::string SlotTextResult::text() {
    return textUI() ? textUI()->text() : std::string();
}

void SlotTextResult::setText(const std::string& value) {
    if (textUI()) {
        textUI()->setText(value);
    }
}

Color SlotTextResult::color() {
    return textUI() ? textUI()->color() : Color::white();
}

void SlotTextResult::setColor(Color value) {
    if (textUI()) {
        textUI()->setColor(value);
    }
}

void SlotTextResult::LoopColors() {
    StopAllRoutines();
    StartRoutine(ColorLoop());
}

void SlotTextResult::StopLoopingColors() {
    StopAllRoutines();
    setColor(Color::white());
}

bool SlotTextResult::PickOtherColor(Color current, Color& picked) const {
    // Drawing until a different colour comes up would never end when there is none to draw.
    if (std::none_of(colors.begin(), colors.end(), [current](Color c) { return c != current; })) {
        return false;
    }
    // Starting from the current colour forces at least one draw.
    Color candidate = current;
    while (candidate == current) {
        candidate = colors[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(colors.size())))];
    }
    picked = candidate;
    return true;
}

Routine SlotTextResult::ColorLoop() {
    while (true) {
        Color next;
        if (PickOtherColor(color(), next)) {
            setColor(next);
        }
        // The wait also follows a failed pick; without it that case would spin without ever
        // yielding.
        co_await Seconds(intervalBetweenColors);
    }
}

}  // namespace orb
