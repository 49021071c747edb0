#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/render/Color.h"

namespace orb {

class Scene;

// The orthographic camera that looks at the field: it maps the world around its object's position onto
// the screen. It looks along +z and does not rotate; the world's y axis points up the screen.
//
// Coordinate spaces:
//   world    - world units; the camera sees x in position ± orthographicSize × aspect, y in position ±
//              orthographicSize. z of a world point is its distance in front of the camera plane.
//   screen   - pixels of the renderer's output with (0, 0) at the BOTTOM-left and y up. SDL reports
//              positions from the top-left; FromSdlPixel and ToSdlPixel turn one into the other.
//   viewport - the view as 0..1 on both axes, (0, 0) at the bottom-left.
// The camera's view fills the whole screen; the world renderer tells it the screen size every frame.
class Camera : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    // The first active, enabled camera tagged "MainCamera" in the current scene; nullptr if there is none.
    static Camera* main();
    static Camera* MainOf(const Scene& scene);

    // Half the height of the view in world units.
    float orthographicSize() const { return _orthographicSize; }
    void setOrthographicSize(float size);
    Color backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(Color color) { _backgroundColor = color; }

    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    void setPixelSize(int width, int height);
    // Width over height of the view.
    float aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }
    // Screen pixels per world unit.
    float pixelsPerUnit() const { return static_cast<float>(_pixelHeight) / (2.0f * _orthographicSize); }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // A point SDL reports (origin top-left, y down) as a screen point (origin bottom-left, y up), and back.
    static Vector3 FromSdlPixel(Vector2 sdlPoint, int screenHeight);
    static Vector2 ToSdlPixel(Vector3 screenPoint, int screenHeight);

  private:
    float _orthographicSize = 5.0f;
    Color _backgroundColor = Color::FromRgba8(25, 30, 48);
    int _pixelWidth = 540;
    int _pixelHeight = 960;
};

}  // namespace orb
