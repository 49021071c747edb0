/*
 * Keeps a process-wide list of canvases and converts between screen pixels, canvas units and world
 * positions. screenSize picks the source of the pixels, scaleFactor derives pixels per unit from
 * them, and size and CanvasToScreenPoint build on that factor. The results are computed on each
 * call, so a change of camera, mode or scaler shows at once.
 */
#include "platform/widgets/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace orb {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::all() {
    return Registry();
}

Vector2 Canvas::screenSize() const {
    if (_renderMode == RenderMode::ScreenSpaceCamera && _worldCamera) {
        return {static_cast<float>(_worldCamera->pixelWidth()),
                static_cast<float>(_worldCamera->pixelHeight())};
    }
    return _screenSize;
}

float Canvas::scaleFactor() const {
    // An enabled scaler overrides the factor given to setScaleFactor.
    if (const auto* scaler = sceneObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        return scaler->ScaleFactorFor(screenSize());
    }
    return _scaleFactor;
}

Vector2 Canvas::size() const {
    const float factor = scaleFactor();
    const Vector2 screen = screenSize();
    return factor > 0.0f ? screen / factor : screen;
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const {
    return canvasPoint * scaleFactor();
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screenPoint) const {
    if (_renderMode == RenderMode::ScreenSpaceCamera && _worldCamera) {
        Vector3 world = _worldCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, _planeDistance});
        world.z = 0.0f;  // the layout's plane is the field's
        return world;
    }
    return {screenPoint.x, screenPoint.y, 0.0f};
}

Vector2 Canvas::PixelAdjustPoint(Vector2 screenPoint) {
    return {std::round(screenPoint.x), std::round(screenPoint.y)};
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    // The logarithms below need positive ratios, so an unset size gives scale 1.
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        return 1.0f;
    }
    // Blending logarithms gives a geometric mean. With a 1080x1920 reference, a 1080x960 screen
    // has logs 0 and -1: match 0 gives 1, match 1 gives 0.5, and match 0.5 gives about 0.71.
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / _referenceResolution.x);
    const float logHeight = std::log2(screen.y / _referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace orb
