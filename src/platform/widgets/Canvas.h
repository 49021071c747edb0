#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace orb {

class Camera;
class CanvasScaler;

// The root of an interface layout. Its units are screen pixels divided by the scale factor; in camera mode
// the layout lies in the camera's view, so its elements have world positions on the field.
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    Canvas();
    ~Canvas() override;
    // Every canvas alive, in creation order.
    static const std::vector<Canvas*>& all();
    // Canvases with a higher order are drawn later, over lower ones, and hit first.
    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order) { _sortingOrder = order; }

    RenderMode renderMode() const { return _renderMode; }
    void setRenderMode(RenderMode mode) { _renderMode = mode; }
    Camera* worldCamera() const { return _worldCamera; }
    void setWorldCamera(Camera* camera) { _worldCamera = camera; }
    // Distance of the layout plane from the camera, in camera mode.
    float planeDistance() const { return _planeDistance; }
    void setPlaneDistance(float distance) { _planeDistance = distance; }

    // The screen in pixels: the camera's in camera mode, else the size last given.
    Vector2 screenSize() const;
    void setScreenSize(Vector2 pixels) { _screenSize = pixels; }
    // Pixels per canvas unit; the canvas scaler on the same object sets it from the screen.
    float scaleFactor() const;
    void setScaleFactor(float factor) { _scaleFactor = factor; }
    // The canvas' own size in canvas units.
    Vector2 size() const;

    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;
    Vector3 ScreenToWorldPoint(Vector2 screenPoint) const;
    // Snaps a screen point to the pixel grid, so layout anchors don't blur between pixels.
    static Vector2 PixelAdjustPoint(Vector2 screenPoint);

  private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* _worldCamera = nullptr;
    float _planeDistance = 10.0f;
    Vector2 _screenSize{540.0f, 960.0f};
    float _scaleFactor = 1.0f;
    int _sortingOrder = 0;
};

// Scales a canvas with the screen: the reference resolution is laid out at scale 1, and other screens are
// matched on their width, their height, or a blend (0 = width, 1 = height, in log space).
class CanvasScaler : public Component {
  public:
    Vector2 referenceResolution() const { return _referenceResolution; }
    void setReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void setMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }

    float ScaleFactorFor(Vector2 screen) const;

  private:
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.0f;
};

}  // namespace orb
