/*
 * Adjusts camera sizes and canvas weights to the screen's aspect ratio. The first instance
 * registers itself in Awake; Start then subscribes to scene loads and resizes and runs the first
 * ScaleAll. ScaleAll adjusts only objects absent from _listScaled, saving each original value
 * beforehand, while Refit recomputes from those saved values. Both paths keep _listScaled up to
 * date, which is what stops a later scene load from applying the factor twice.
 */
#include "ui/ScreenScaler.h"

#include <algorithm>
#include <functional>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Canvas.h"

namespace orb {
namespace {

Ref<ScreenScaler>& Instance() {
    static Ref<ScreenScaler> instance;
    return instance;
}

// Walks depth first, adding an object's own components before those of its children.
template <class T>
void Collect(const SceneObject& object, std::vector<T*>& found) {
    for (T* component : object.GetComponents<T>()) {
        found.push_back(component);
    }
    for (const Transform* child : object.transform().children()) {
        Collect(child->sceneObject(), found);
    }
}

template <class T>
float* OriginalOf(std::vector<T>& originals, const void* target) {
    for (auto& original : originals) {
        // Entries whose target is gone are passed over. The returned pointer reaches into the
        // vector, so it must not be kept across a push_back or erase.
        if (original.target && original.target.get() == target) {
            return &original.value;
        }
    }
    return nullptr;
}

}  // namespace

ScreenScaler* ScreenScaler::instance() {
    return Instance().get();
}

void ScreenScaler::Awake() {
    // A later duplicate removes its own object and leaves the registered instance in place.
    if (Instance()) {
        scene().Destroy(&sceneObject());
        return;
    }
    Instance() = RefTo(this);
    sceneObject().KeepAcrossScenes();
}

void ScreenScaler::Start() {
    // A duplicate rejected in Awake must not subscribe or scale anything.
    if (Instance().get() != this) {
        return;
    }
    _sceneLoaded = scene().onSceneLoaded.Subscribe([this](const std::string& name) { OnSceneLoaded(name); });
    _resized = scene().onScreenResized.Subscribe([this](int width, int height) { Refit(width, height); });
    ScaleAll();
}

void ScreenScaler::OnDestroy() {
    _sceneLoaded.Unsubscribe();
    _resized.Unsubscribe();
    // A duplicate being destroyed must not clear the registration of the live instance.
    if (Instance().get() == this) {
        Instance().reset();
    }
}

void ScreenScaler::OnSceneLoaded(const std::string& /*name*/) {
    ScaleAll();
}

template <class T>
std::vector<T*> ScreenScaler::GetAllObjects() const {
    std::vector<T*> found;
    for (const auto& object : scene().objects()) {
        // Starting from the roots alone finds each component once, since Collect descends into the
        // children itself.
        if (!object->parent() && !object->destroyPending()) {
            Collect(*object, found);
        }
    }
    return found;
}

void ScreenScaler::ScaleAll() {
    Log::Info("### Scale All");
    const std::vector<Camera*> cameras = GetAllObjects<Camera>();
    const std::vector<CanvasScaler*> canvasScalers = GetAllObjects<CanvasScaler>();
    for (Camera* camera : cameras) {
        if (!camera->sceneObject().GetComponent<ScreenScalerIgnore>()) {
            ScaleCamera(*camera);
        }
    }
    for (CanvasScaler* canvasScaler : canvasScalers) {
        if (!canvasScaler->sceneObject().GetComponent<ScreenScalerIgnore>()) {
            FitToAspectRatio(*canvasScaler);
        }
    }
}

bool ScreenScaler::Narrower(int width, int height, const char* what) const {
    if (width <= 0 || height <= 0) {
        Log::Info(std::string("### Screen has no size, ") + what + " left as it is");
        return false;
    }
    // The casts matter: integer division would turn 1080/2400 into 0. The comparison is strict, so
    // a screen of exactly the reference aspect is left unchanged.
    return static_cast<float>(width) / static_cast<float>(height) < _aspectRatioOriginal;
}

void ScreenScaler::ScaleCamera(Camera& camera) {
    SceneObject& object = camera.sceneObject();
    if (isScaled(&object)) {
        return;
    }
    Log::Info("### SCale camera " + object.name());
    // Saved before the aspect check, so that a camera first met on a wide screen can still be
    // fitted by a later Refit. The lookup keeps a second visit from replacing the saved value.
    if (!OriginalOf(_cameraSizes, &camera)) {
        _cameraSizes.push_back({camera.RefTo(&camera), camera.orthographicSize()});
    }
    if (!Narrower(camera.pixelWidth(), camera.pixelHeight(), "camera")) {
        return;
    }
    // With the reference 0.5625, a 1080x2400 screen has aspect 0.45, so size 5 becomes 5 * 0.5625
    // / 0.45 = 6.25 and the visible width stays the same.
    camera.setOrthographicSize(camera.orthographicSize() * _aspectRatioOriginal / camera.aspect());
    Record(&object);
}

void ScreenScaler::FitToAspectRatio(CanvasScaler& canvasScaler) {
    SceneObject& object = canvasScaler.sceneObject();
    if (isScaled(&object)) {
        return;
    }
    Log::Info("### SCale canvasScaler " + object.name());
    // The canvas takes its aspect from the main camera. Without one it is neither saved nor
    // recorded, so the next ScaleAll tries it again.
    const Camera* main = Camera::MainOf(scene());
    if (!main) {
        Log::Warning("### No main camera: canvasScaler " + object.name() + " left as it is");
        return;
    }
    if (!OriginalOf(_canvasWeights, &canvasScaler)) {
        _canvasWeights.push_back({canvasScaler.RefTo(&canvasScaler), canvasScaler.matchWidthOrHeight()});
    }
    if (!Narrower(main->pixelWidth(), main->pixelHeight(), "canvasScaler")) {
        return;
    }
    // At aspect 0.45 a weight of 0.5 becomes 0.45 * 0.5 / 0.5625 = 0.4.
    canvasScaler.setMatchWidthOrHeight(main->aspect() * canvasScaler.matchWidthOrHeight() /
                                       _aspectRatioOriginal);
    Record(&object);
}

void ScreenScaler::Refit(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;  // minimised: keep the fit until the window comes back
    }
    Log::Info("### Refit " + std::to_string(width) + "x" + std::to_string(height));
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const bool narrower = aspect < _aspectRatioOriginal;
    const float factor = narrower ? _aspectRatioOriginal / aspect : 1.0f;
    // Dead targets go first, because the loops below dereference every entry unchecked.
    std::erase_if(_cameraSizes, [](const Original<Camera>& o) { return !o.target; });
    std::erase_if(_canvasWeights, [](const Original<CanvasScaler>& o) { return !o.target; });
    for (const Original<Camera>& original : _cameraSizes) {
        original.target->setPixelSize(width, height);
        original.target->setOrthographicSize(original.value * factor);
        // On a wide screen the original size is back in place, so the object is forgotten and a
        // later ScaleAll may fit it afresh.
        narrower ? Record(&original.target->sceneObject()) : Forget(&original.target->sceneObject());
    }
    for (const Original<CanvasScaler>& original : _canvasWeights) {
        original.target->setMatchWidthOrHeight(narrower ? aspect * original.value / _aspectRatioOriginal
                                                        : original.value);
        narrower ? Record(&original.target->sceneObject()) : Forget(&original.target->sceneObject());
    }
}

bool ScreenScaler::isScaled(const SceneObject* object) {
    // Runs backwards so that erasing a dead entry shifts only entries already visited.
    for (size_t i = _listScaled.size(); i-- > 0;) {
        if (!_listScaled[i]) {
            _listScaled.erase(_listScaled.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (_listScaled[i].get() == object) {
            return true;
        }
    }
    return false;
}

void ScreenScaler::Record(SceneObject* object) {
    if (!isScaled(object)) {
        _listScaled.push_back(object->ref());
    }
}

void ScreenScaler::Forget(const SceneObject* object) {
    std::erase_if(_listScaled,
                  [object](const Ref<SceneObject>& entry) { return !entry || entry.get() == object; });
}

}  // namespace orb
