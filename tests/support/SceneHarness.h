#pragma once

#include "platform/core/Scene.h"

namespace orb::test {

// A scene stepped at a fixed frame time, for tests.
struct SceneHarness {
    Scene scene;
    float frameTime = 1.0f / 60.0f;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.RunFrame(frameTime);
        }
    }
    // Steps until the predicate holds; returns the number of frames taken, or -1 after maxFrames.
    template <class Predicate>
    int StepUntil(Predicate done, int maxFrames = 10000) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (done()) {
                return i;
            }
        }
        return -1;
    }
};

}  // namespace orb::test
