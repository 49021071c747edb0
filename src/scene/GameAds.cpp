/*
 * Builds the advertising objects of a scene and supplies their settings and key. When adverts are
 * drawn, the presenter is made first, because its canvas is where the loading panel goes. The
 * manager, the loading overlay and the consent object then follow one pattern: created inactive,
 * filled in, and only then switched on. With advertising disabled, none of them is created.
 */
#include "scene/GameAds.h"

#include <cstdlib>
#include <memory>
#include <regex>

#include "ads/AdNetworksManager.h"
#include "ads/AdOverlayPresenter.h"
#include "ads/GDPRConsent.h"
#include "ads/LoadingScreenPopup.h"
#include "ads/MedleyMainThreadDispatcher.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/LocalMediationSdk.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiFactory.h"

namespace orb {
namespace {

constexpr const char* kPublisherId = "pub-orbsmash-local";

// The key comes from the environment of the build or the device; it is checked, kept, and never logged.
std::string ReadSdkKey() {
    // An unset variable gives a null pointer and a set but blank one an empty string; both end in
    // an empty key and an info line.
    const char* value = std::getenv(GameAds::kSdkKeyVariable);
    if (!value || !*value) {
        Log::Info("#ADS: no mediation SDK key set; the local network needs none");
        return {};
    }
    // The whole value must match, so 85 or 87 characters fail, as does a trailing space. Being
    // static, the pattern is compiled once, on the first key that needs checking.
    static const std::regex kShape("[A-Za-z0-9_-]{86}");
    if (!std::regex_match(value, kShape)) {
        // The warning names the variable and the expected shape but leaves out the rejected value.
        Log::Warning(std::string("#ADS: ") + GameAds::kSdkKeyVariable +
                     " is not 86 letters, digits, '-' or '_'; ignored");
        return {};
    }
    return value;
}

}  // namespace

AdsSettings GameAds::DefaultSettings() {
    AdsSettings settings;
    settings.isUseCustomAdUnits = true;
    settings.banner = std::make_shared<MaxAdsBannerUnit>(std::vector<std::string>{"3f1c9a7e5b2d4c60"});
    settings.interstitial = std::make_shared<MaxAdsInterstitialAdUnit>(
        std::vector<std::string>{"8a4e2c6b1d9f7035", "c17d05e93a2b8f64"});
    settings.rewardedVideo = std::make_shared<MaxAdsRewardedAdUnit>(
        std::vector<std::string>{"5e0b7d3a9c1f4286", "e94c2a7b0d5f3318"});
    settings.overrideInterstitialIntervalSettings = true;
    settings.intervalBetweenInterstitials = 120;
    // In each row the second number falls as the first rises: 120 from 0, 90 from 10, 60 from 60.
    // The first row matches the general interval set above, so keep the two in step.
    settings.secondsToWaitToShowInterstitialOnFirstLaunch = 120;
    // Gentle at first, a little more often once the player has stayed a while.
    settings.intervalsRulesGlobal = {{0, 120}, {10, 90}, {60, 60}};
    settings.perInterstitialRules = {{kReturnCollectPlacement, 300, {}}};
    return settings;
}

namespace {

// The local network's adverts, the loading overlay's panel and the consent question on the screen.
AdOverlayPresenter* BuildPresenter(Scene& scene, bool autoClose) {
    SceneObject* object = scene.CreateObject("AdOverlayPresenter");
    object->KeepAcrossScenes();
    auto* presenter = object->AddComponent<AdOverlayPresenter>();
    presenter->setAutoClose(autoClose);
    presenter->InstallAsConsentAsker();
    LocalMediationSdk& local = AdMediationSdk::Local();
    // The presenter is attached only when the local network is the current SDK, whereas the
    // consent question above is installed with either.
    if (&AdMediationSdk::Current() == &local) {
        local.setPresenter(presenter);
    }
    return presenter;
}

SceneObject* BuildLoadingPanel(Scene& scene, SceneObject* parent, SceneObject* canvas) {
    // Without a canvas a bare, inactive object under the overlay stands in, so the popup still
    // gets a panel to switch.
    if (!canvas) {
        return scene.CreateObject("LoadingPanel", parent, false);
    }
    Image* panel = UiFactory::Panel(scene, "LoadingPanel", canvas, Color::FromRgba8(24, 26, 44, 230), 0.0f);
    UiFactory::Stretch(*panel->rectTransform());
    Text* text =
        UiFactory::Label(scene, "Loading", &panel->sceneObject(), "Loading…", 56, Color::white(), true);
    UiFactory::Place(*text->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 120.0f});
    // Starts hidden, like the bare object of the other branch, so callers get an inactive panel
    // either way.
    panel->sceneObject().SetActive(false);
    return &panel->sceneObject();
}

}  // namespace

void GameAds::Build(Scene& scene, const Options& options) {
    if (!options.enabled) {
        return;
    }
    // Null when adverts are not drawn; the only later use, fetching the canvas, checks for that.
    AdOverlayPresenter* presenter = options.drawn ? BuildPresenter(scene, options.autoClose) : nullptr;
    // The dispatcher sits on the manager's own object, where the units look for it. The manager comes first,
    // so it listens to the consent bridge before the bridge asks.
    SceneObject* object = scene.CreateObject("AdNetworksManager", nullptr, false);
    object->AddComponent<MedleyMainThreadDispatcher>();
    auto* manager = object->AddComponent<AdNetworksManager>();
    manager->settingsDefault = DefaultSettings();
    manager->mediationSdkKey = ReadSdkKey();
    // Switched on last, so the dispatcher, the settings and the key are all in place when the
    // manager becomes active.
    object->SetActive(true);

    SceneObject* overlay = scene.CreateObject("LoadingScreenPopup", nullptr, false);
    // With a canvas the panel hangs under the presenter's canvas rather than under this overlay
    // object, so the overlay's own active state does not hide or show it.
    SceneObject* panel = BuildLoadingPanel(scene, overlay, presenter ? presenter->canvasObject() : nullptr);
    overlay->AddComponent<LoadingScreenPopup>()->setPanel(panel);
    overlay->SetActive(true);

    SceneObject* consent = scene.CreateObject("GDPRConsent", nullptr, false);
    consent->AddComponent<GDPRConsent>()->publisherID = kPublisherId;
    consent->SetActive(true);
}

}  // namespace orb
