#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiFactory.h"
#include "support/SceneHarness.h"

namespace orb::test {

// Stands for the field's input: records what it can read in Update.
struct FieldSpy : Component {
    int presses = 0;
    int touchesSeen = 0;
    void Update() override {
        presses += Input::GetMouseButtonDown(0) ? 1 : 0;
        for (const Touch& touch : Input::touches()) {
            touchesSeen += touch.phase == TouchPhase::Began ? 1 : 0;
        }
    }
};

// A 540 × 960 screen with a canvas at scale 1 (one canvas unit per pixel) and an event system; the pointer
// is driven through Input as the app would, one frame per call.
class WidgetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(540, 960);
        Input::setSimulateMouseWithTouches(false);
        h.scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas = h.scene.CreateObject("Canvas")->AddComponent<Canvas>();
        field = h.scene.CreateObject("Field")->AddComponent<FieldSpy>();
    }
    void TearDown() override {
        Input::Reset();
        Input::setSimulateMouseWithTouches(true);
    }

    // A button of 200 × 100 whose bottom-left corner is at the point.
    Button* MakeButton(const std::string& name, Vector2 bottomLeft, SceneObject* parent = nullptr) {
        Image* image =
            UiFactory::Panel(h.scene, name, parent ? parent : &canvas->sceneObject(), Color::blue());
        UiFactory::Place(*image->rectTransform(), {0, 0}, bottomLeft, {200, 100});
        return image->sceneObject().AddComponent<Button>();
    }

    void Frame() {
        h.Step();
        Input::BeginFrame();
    }
    void Press(Vector2 p) {
        Input::InjectMouseButton(true, p);
        Frame();
    }
    void MoveTo(Vector2 p) {
        Input::InjectMouseMove(p);
        Frame();
    }
    void Release(Vector2 p) {
        Input::InjectMouseButton(false, p);
        Frame();
    }
    void Click(Vector2 p) {
        Press(p);
        Release(p);
    }

    SceneHarness h;
    Canvas* canvas = nullptr;
    FieldSpy* field = nullptr;
};

}  // namespace orb::test
