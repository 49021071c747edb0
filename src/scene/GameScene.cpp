#include "scene/GameScene.h"

#include "analytics/EventTracker.h"
#include "analytics/FacebookEventTracker.h"
#include "economy/CurrencyController.h"
#include "economy/SlotsController.h"
#include "persistence/DelayHost.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "scene/ArenaArt.h"
#include "settings/AudioController.h"
#include "settings/NotificationsConroller.h"
#include "settings/SettingsController.h"
#include "settings/SoundController.h"

namespace orb {
namespace {

// The authored layout, in canvas units of the 1080 × 1920 reference screen.
constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};
constexpr float kTopPanelHeight = 260.0f;
constexpr float kBottomPanelHeight = 620.0f;
// The camera sees 16 world units from bottom to top; the field sits between the two panels.
constexpr float kOrthographicSize = 8.0f;
const Color kBackground = Color::FromRgba8(24, 26, 44);

struct Layout {
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* topPanel = nullptr;
    RectTransform* bottomPanel = nullptr;
};

Camera* BuildCamera(Scene& scene, Vector2 screenSize) {
    SceneObject* object = scene.CreateObject("Main Camera");
    object->setTag(Camera::kMainCameraTag);
    auto* camera = object->AddComponent<Camera>();
    camera->setOrthographicSize(kOrthographicSize);
    camera->setBackgroundColor(kBackground);
    camera->setPixelSize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    return camera;
}

RectTransform* BuildPanel(Scene& scene, SceneObject* canvas, const char* name, bool top, float height) {
    SceneObject* object = scene.CreateObject(name, canvas);
    auto* rect = object->AddComponent<RectTransform>();
    rect->setAnchors({0.0f, top ? 1.0f : 0.0f}, {1.0f, top ? 1.0f : 0.0f});
    rect->setPivot({0.5f, top ? 1.0f : 0.0f});
    rect->setSizeDelta({0.0f, height});
    return rect;
}

// The interface layout. Until the HUD exists, two empty layout elements hold the places of its top and
// bottom panels, whose inner corners bound the field.
Layout BuildLayout(Scene& scene, Vector2 screenSize) {
    Layout layout;
    layout.camera = BuildCamera(scene, screenSize);
    SceneObject* canvasObject = scene.CreateObject("Canvas");
    layout.canvas = canvasObject->AddComponent<Canvas>();
    layout.canvas->setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    layout.canvas->setWorldCamera(layout.camera);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->setReferenceResolution(kReferenceResolution);
    scaler->setMatchWidthOrHeight(1.0f);
    layout.topPanel = BuildPanel(scene, canvasObject, "TopPanel", true, kTopPanelHeight);
    layout.bottomPanel = BuildPanel(scene, canvasObject, "BottomPanel", false, kBottomPanelHeight);
    return layout;
}

void BuildSound(Scene& scene) {
    SceneObject* object = scene.CreateObject("Audio");
    object->AddComponent<SettingsController>();
    auto* music = object->AddComponent<AudioSource>();
    auto* sound = object->AddComponent<AudioSource>();
    auto* click = object->AddComponent<AudioSource>();
    object->AddComponent<AudioController>(music, sound, AudioSynth::CalmLoop());
    object->AddComponent<SoundController>(click, AudioSynth::Click());
    object->AddComponent<NotificationsConroller>();
}

void BuildAnalytics(Scene& scene) {
    SceneObject* object = scene.CreateObject("Analytics");
    auto* facebook = object->AddComponent<FacebookEventTracker>();
    object->AddComponent<EventTracker>(std::vector<TrackingPlatform*>{facebook});
}

void BuildEconomy(Scene& scene) {
    scene.CreateObject("CurrencyController")->AddComponent<CurrencyController>();
    scene.CreateObject("SlotsController")->AddComponent<SlotsController>();
}

}  // namespace

void GameScene::Build(Scene& scene, Vector2 screenSize) {
    BuildAnalytics(scene);
    BuildSound(scene);
    scene.CreateObject("DelayHost")->AddComponent<DelayHost>();
    const Layout layout = BuildLayout(scene, screenSize);
    (void)layout;
    BuildEconomy(scene);
}

}  // namespace orb
