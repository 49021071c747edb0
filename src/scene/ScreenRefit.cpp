/*
 * Runs the stored layout steps in the order they were added, at start and after each resize to a
 * positive size.
 */
#include "scene/ScreenRefit.h"

#include "platform/core/Scene.h"

namespace orb {

void ScreenRefit::RunSteps() {
    for (const auto& step : _steps) {
        step();
    }
}

void ScreenRefit::Start() {
    _resized = scene().onScreenResized.Subscribe([this](int width, int height) {
        if (width > 0 && height > 0) {
            RunSteps();
        }
    });
    RunSteps();
}

}  // namespace orb
