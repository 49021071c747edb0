#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace orb {

class Camera;
class CanvasScaler;

// Marks a camera's or canvas' object so that the screen fitter leaves it alone.
class ScreenScalerIgnore : public Component {};

// Fits the game, laid out for 9:16 portrait screens, to narrower (taller) ones: every camera shows more
// height at the reference width and every scaled canvas leans towards matching the width. Each camera and
// canvas is fitted once, in every scene loaded; when the window is resized they are fitted again from the
// values they had before any fitting, so the adjustment never compounds. One lives for the whole process.
class ScreenScaler : public Component {
  public:
    static constexpr float kReferenceAspect = 0.5625f;

    // The live fitter, or null.
    static ScreenScaler* instance();

    float aspectRatioOriginal() const { return _aspectRatioOriginal; }
    void setAspectRatioOriginal(float aspect) { _aspectRatioOriginal = aspect; }

    // Fits every camera and canvas of the scene not fitted yet.
    void ScaleAll();
    // Fits every camera and canvas met so far to a screen of this many pixels, from their original values.
    void Refit(int width, int height);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    template <class T>
    struct Original {
        Ref<T> target;
        float value;
    };

    void OnSceneLoaded(const std::string& name);
    void ScaleCamera(Camera& camera);
    void FitToAspectRatio(CanvasScaler& canvasScaler);
    bool isScaled(const SceneObject* object);
    void Record(SceneObject* object);
    void Forget(const SceneObject* object);
    template <class T>
    std::vector<T*> GetAllObjects() const;
    // Whether a screen of this aspect is narrower than the reference; false (with a log line) when it has
    // no size at all, as a minimised window.
    bool Narrower(int width, int height, const char* what) const;

    float _aspectRatioOriginal = kReferenceAspect;
    std::vector<Ref<SceneObject>> _listScaled;
    std::vector<Original<Camera>> _cameraSizes;
    std::vector<Original<CanvasScaler>> _canvasWeights;
    Subscription _sceneLoaded;
    Subscription _resized;
};

}  // namespace orb
