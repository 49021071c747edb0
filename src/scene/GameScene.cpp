#include "scene/GameScene.h"

#include <array>
#include <functional>

#include "ads/AdOverlayPresenter.h"
#include "analytics/EventTracker.h"
#include "analytics/FacebookEventTracker.h"
#include "analytics/NetworkStatsSender.h"
#include "combat/BallsController.h"
#include "combat/InputController.h"
#include "economy/CurrencyController.h"
#include "economy/GameContent.h"
#include "economy/GemShop.h"
#include "economy/SlotsController.h"
#include "economy/TimeBonus.h"
#include "field/CameraController.h"
#include "field/FieldSettings.h"
#include "field/GameFieldController.h"
#include "field/WallGenerator.h"
#include "field/WallPoint.h"
#include "persistence/DelayHost.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "scene/ArenaArt.h"
#include "scene/BallViewTemplate.h"
#include "scene/CircleTemplate.h"
#include "scene/EffectTemplates.h"
#include "scene/FaceArt.h"
#include "scene/FieldLink.h"
#include "scene/GameAds.h"
#include "scene/HudScene.h"
#include "scene/SceneContent.h"
#include "scene/SceneTemplates.h"
#include "scene/ScreenRefit.h"
#include "scene/UpgradeClicks.h"
#include "settings/AudioController.h"
#include "settings/NotificationsConroller.h"
#include "settings/OneSignalPushManager.h"
#include "settings/SettingsController.h"
#include "settings/SoundController.h"
#include "ui/ScreenScaler.h"

namespace orb {
namespace {

// The authored layout, in canvas units of the 1080 × 1920 reference screen.
constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};
constexpr float kTopPanelHeight = 260.0f;
constexpr float kBottomPanelHeight = 620.0f;
// The banner strip at the very bottom; the bottom panel's content sits above it, the field is unchanged.
constexpr float kBannerHeight = AdOverlayPresenter::kBannerHeight;
// The camera sees 16 world units from bottom to top; the field sits between the two panels.
constexpr float kOrthographicSize = 8.0f;
// The camera looks at the field's centre, so the rings of circles, laid out around the world origin, fill
// the field: the field's centre lies (bottom panel − top panel) / 2 canvas units above the screen's.
constexpr float kCameraY =
    -(kBottomPanelHeight - kTopPanelHeight) * 0.5f / kReferenceResolution.y * 2.0f * kOrthographicSize;
// The game's identity at the push service.
constexpr const char* kPushAppId = "orbsmash-local-push";

struct Layout {
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* topPanel = nullptr;
    RectTransform* bottomPanel = nullptr;
    WallPoint* fieldBottomLeft = nullptr;
    WallPoint* fieldTopRight = nullptr;
};

Camera* BuildCamera(Scene& scene, Vector2 screenSize, const ArenaSettings& arena) {
    SceneObject* object = scene.CreateObject("Main Camera");
    object->setTag(Camera::kMainCameraTag);
    auto* camera = object->AddComponent<Camera>();
    camera->setOrthographicSize(kOrthographicSize);
    camera->setBackgroundColor(arena.background);
    camera->setPixelSize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    object->transform().setPosition({0.0f, kCameraY, -10.0f});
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

// A field corner on a panel's inner edge: at the anchor point, moved inwards by the margin.
WallPoint* BuildCorner(Scene& scene, RectTransform* panel, const char* name, Vector2 anchor, Vector2 inwards,
                       float margin) {
    SceneObject* object = scene.CreateObject(name, &panel->sceneObject());
    auto* rect = object->AddComponent<RectTransform>();
    rect->setAnchors(anchor, anchor);
    rect->setSizeDelta({0.0f, 0.0f});
    rect->setAnchoredPosition(inwards * margin);
    return object->AddComponent<WallPoint>();
}

// The interface layout. Until the HUD exists, two empty layout elements hold the places of its top and
// bottom panels, whose inner corners bound the field.
Layout BuildLayout(Scene& scene, Vector2 screenSize, const ArenaSettings& arena) {
    Layout layout;
    layout.camera = BuildCamera(scene, screenSize, arena);
    SceneObject* canvasObject = scene.CreateObject("Canvas");
    layout.canvas = canvasObject->AddComponent<Canvas>();
    scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    layout.canvas->setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    layout.canvas->setWorldCamera(layout.camera);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->setReferenceResolution(kReferenceResolution);
    scaler->setMatchWidthOrHeight(1.0f);
    layout.topPanel = BuildPanel(scene, canvasObject, "TopPanel", true, kTopPanelHeight);
    layout.bottomPanel =
        BuildPanel(scene, canvasObject, "BottomPanel", false, kBottomPanelHeight - kBannerHeight);
    layout.bottomPanel->setAnchoredPosition({0.0f, kBannerHeight});
    // The room the banner strip takes; the banner itself is drawn by the ads overlay.
    BuildPanel(scene, canvasObject, "BannerSpace", false, kBannerHeight);
    layout.fieldBottomLeft =
        BuildCorner(scene, layout.bottomPanel, "FieldBottomLeft", {0, 1}, {1, 1}, arena.fieldMargin);
    layout.fieldTopRight =
        BuildCorner(scene, layout.topPanel, "FieldTopRight", {1, 0}, {-1, -1}, arena.fieldMargin);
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
    object->AddComponent<UpgradeClicks>();
    auto* reminders = object->AddComponent<NotificationsConroller>();
    reminders->WatchBooster(TimeBonus::NAME_SPEED_BOOSTER_GLOBAL);
    reminders->WatchBooster(TimeBonus::NAME_INCOME_BOOSTER_GLOBAL);
    object->AddComponent<OneSignalPushManager>(kPushAppId);
}

void BuildAnalytics(Scene& scene) {
    SceneObject* object = scene.CreateObject("Analytics");
    auto* facebook = object->AddComponent<FacebookEventTracker>();
    object->AddComponent<EventTracker>(std::vector<TrackingPlatform*>{facebook});
    object->AddComponent<NetworkStatsSender>();
}

// A soft plate behind the field and one behind each panel, so the screen reads as a finished board. They
// follow the layout when the screen's fit changes.
void BuildArena(Scene& scene, const Layout& layout, const ArenaSettings& arena, ScreenRefit& refit) {
    const Sprite plate = ArenaArt::RoundedPlate(arena.plateSize, arena.plateSize, arena.plateCornerRadius,
                                                arena.platePixelsPerUnit);
    auto place = [&](const char* name, std::function<std::array<Vector3, 4>()> corners, Color tint,
                     int order) {
        SceneObject* object = scene.CreateObject(name);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->setSprite(plate);
        renderer->setColor(tint);
        renderer->setSortingOrder(order);
        renderer->setBackdrop(true);
        auto fit = [object, size = plate.size(), corners = std::move(corners)] {
            const std::array<Vector3, 4> box = corners();
            const Vector3 min = box[0];
            const Vector3 max = box[2];
            object->transform().setPosition({(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, 1.0f});
            object->transform().setLocalScale({(max.x - min.x) / size.x, (max.y - min.y) / size.y, 1.0f});
        };
        fit();
        refit.AddStep(fit);
    };
    const float rim = arena.rim;
    place(
        "FieldFloor",
        [bottomLeft = layout.fieldBottomLeft, topRight = layout.fieldTopRight, rim] {
            const Vector3 min = bottomLeft->position();
            const Vector3 max = topRight->position();
            return std::array<Vector3, 4>{Vector3{min.x - rim, min.y - rim, 0}, Vector3{},
                                          Vector3{max.x + rim, max.y + rim, 0}, Vector3{}};
        },
        arena.floor, -20);
    place(
        "TopPanelPlate", [panel = layout.topPanel] { return panel->GetWorldCorners(); }, arena.panel, -10);
    place(
        "BottomPanelPlate", [panel = layout.bottomPanel] { return panel->GetWorldCorners(); }, arena.panel,
        -10);
}

// The walls: an edge loop through the field's corners, on an object at the origin. Switched on only once the
// anchors are set, since the corners are computed when it wakes.
WallGenerator* BuildWalls(Scene& scene, const Layout& layout) {
    SceneObject* object = scene.CreateObject("Walls", nullptr, false);
    object->AddComponent<EdgeCollider2D>();
    auto* walls = object->AddComponent<WallGenerator>();
    walls->SetAnchors(layout.fieldBottomLeft, layout.fieldTopRight);
    object->SetActive(true);
    return walls;
}

void BuildField(Scene& scene, SceneTemplates& templates, WallGenerator* walls, const FieldSettings& settings,
                const EffectSettings& effects) {
    auto* circle = templates.Keep(std::make_unique<CircleTemplate>());
    auto* tap = templates.Keep(std::make_unique<ParticleEffectTemplate>("TapEffect", effects.tap));
    auto* destroy =
        templates.Keep(std::make_unique<ParticleEffectTemplate>("DestroyEffect", effects.destroy));
    auto* reset = templates.Keep(std::make_unique<ParticleEffectTemplate>("ResetEffect", effects.reset));
    SceneObject* hand = scene.CreateObject("HandPoint");
    hand->transform().setPosition(Vector3(settings.handPoint));

    FieldDef def;
    def.settings = settings;
    def.circleTemplate = circle;
    def.particleTap = tap;
    def.particleDestroy = destroy;
    def.wallGen = walls;
    def.handPoint = hand;
    // The circles and the parked balls hang under this for the prestige reset's swirl, about the field's
    // centre.
    def.resetRotator = scene.CreateObject("ResetRotator");
    def.particlesReset = reset;
    SceneObject* object = scene.CreateObject("GameFieldController", nullptr, false);
    auto* field = object->AddComponent<GameFieldController>(def);
    field->setServices(
        std::make_unique<FieldLink>(GameContent::instance().LoadAll(GameContent::FOLDER_BALLS)));
    const GemShopSettings& shop = GameContent::instance().gemShop();
    field->setGemRewards(shop.gemsEveryLevels, shop.gemsPerMilestone);
    // The camera puts the bottom of a zoomed-out view on this object: the field's bottom edge.
    object->transform().setPosition({0.0f, walls->minmin().y, 0.0f});
    object->SetActive(true);
}

void BuildBalls(Scene& scene, SceneTemplates& templates) {
    for (auto& recipe :
         BallViewTemplate::ForBalls(GameContent::instance().LoadAll(GameContent::FOLDER_BALLS))) {
        templates.Keep(std::move(recipe));
    }
    scene.CreateObject("BallsController")->AddComponent<BallsController>();
}

void BuildInput(Scene& scene) {
    InputControllerSettings settings = InputControllerSettings::FromContent();
    // Painted when first drawn, like the balls' faces.
    settings.spriteTouch =
        Sprite::Create(Texture::Painted(
                           FaceArt::kSize, FaceArt::kSize, [] { return FaceArt::DrawTap(); }, "tap"),
                       static_cast<float>(FaceArt::kSize));
    constexpr int small = BallViewTemplate::kBlurredSize;
    const auto blurred = [](int blur, const char* name) {
        return Sprite::Create(
            Texture::Painted(
                small, small, [blur] { return FaceArt::Blurred(FaceArt::DrawTap(small), blur); }, name),
            static_cast<float>(small));
    };
    settings.spriteBlurredLow = blurred(1, "tap blurred low");
    settings.spriteBlurredHi = blurred(3, "tap blurred hi");
    scene.CreateObject("InputController")->AddComponent<InputController>(std::move(settings));
}

void BuildEconomy(Scene& scene) {
    scene.CreateObject("CurrencyController")->AddComponent<CurrencyController>();
    scene.CreateObject("SlotsController")->AddComponent<SlotsController>();
}

}  // namespace

void GameScene::Build(Scene& scene, Vector2 screenSize) {
    const auto content = SceneContent::Load();
    if (const auto* problem = std::get_if<ContentError>(&content)) {
        Log::Error(problem->message());
        return;
    }
    Build(scene, screenSize, std::get<SceneContent>(content), {}, GameAds::Options{});
}

void GameScene::Build(Scene& scene, Vector2 screenSize, const SceneContent& content, const Extras& extras,
                      const GameAds::Options& ads) {
    if (extras.before) {
        extras.before(scene);
    }
    auto* templates = scene.CreateObject("SceneTemplates")->AddComponent<SceneTemplates>();
    BuildAnalytics(scene);
    BuildSound(scene);
    scene.CreateObject("DelayHost")->AddComponent<DelayHost>();
    // The fitter first: it fits the camera and canvas when the scene starts, before anything is laid out.
    scene.CreateObject("ScreenScaler")->AddComponent<ScreenScaler>();
    const Layout layout = BuildLayout(scene, screenSize, content.arena);
    auto* refit = scene.CreateObject("ScreenRefit")->AddComponent<ScreenRefit>();
    BuildArena(scene, layout, content.arena, *refit);
    // Creation order is the order of the creation steps: walls and corners first, then the level, the balls
    // and their global boosters, the tap, and the currencies.
    WallGenerator* walls = BuildWalls(scene, layout);
    refit->AddStep([walls, layout] { walls->SetAnchors(layout.fieldBottomLeft, layout.fieldTopRight); });
    BuildField(scene, *templates, walls, content.field, content.effects);
    BuildBalls(scene, *templates);
    BuildInput(scene);
    BuildEconomy(scene);
    GameAds::Build(scene, ads);
    layout.camera->sceneObject().AddComponent<CameraController>()->setBottomLeftWallPoint(
        layout.fieldBottomLeft);
    // After the controllers, so the HUD starts after the controllers it shows.
    HudScene::Build(scene, *templates, layout.canvas->sceneObject(), *layout.topPanel, *layout.bottomPanel);
    if (extras.after) {
        extras.after(scene);
    }
}

}  // namespace orb
