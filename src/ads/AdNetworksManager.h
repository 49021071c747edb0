#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdNetworksHelper.h"
#include "ads/AdsSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace orb {

class MedleyMainThreadDispatcher;

// The game's one entry point to advertising: it owns the banner, the interstitials and the rewarded video,
// initialises them with the mediation SDK, and decides whether an interstitial may be shown now (an on/off
// key, a wait after the first launch and a minimum interval by age of the installation and placement).
class AdNetworksManager : public Component {
  public:
    static constexpr const char* KEY_FIRST_LAUNCH_DATE = "FIRST_LAUNCH_DATE";
    static constexpr const char* KEY_LAST_INTERSTITIAL_SHOW_TIME = "LAST_INTERSTITIAL_SHOW_TIME";
    static constexpr const char* KEY_BANNER_CLICK_COUNT = "MEDLEY_BANNER_CLICK_COUNT";
    static constexpr const char* KEY_INTERSTITIAL_CLICK_COUNT = "MEDLEY_INTERSTITIAL_CLICK_COUNT";
    static constexpr const char* KEY_REWARDED_CLICK_COUNT = "MEDLEY_REWARDED_CLICK_COUNT";
    // An interstitial whose advert is ready later than this after the request is dropped.
    static constexpr float kWaitInterstitialSeconds = 3.0f;

    static AdNetworksManager* instance() { return _instance.get(); }

    BannerAdNetworks bannerAdNetworkToUse = BannerAdNetworks::maxads;
    InterstitialAdNetworks interstitialAdNetworkToUse = InterstitialAdNetworks::maxads;
    RewardedVideoAdNetworks rewardedVideoAdNetworkToUse = RewardedVideoAdNetworks::maxads;
    // The SDK's key, a setting of the build; never logged, never passed on by the game.
    std::string mediationSdkKey;
    AdsSettings settingsDefault;
    bool autoInitialize = true;
    std::string adsEnabledStoreKey = "MEDLEY_ADS_ENABLED";
    Event<> onBeforeInitialization;
    Event<> onInitializationCompleted;

    // None until the platform has answered.
    const std::optional<std::string>& advertisingId() const { return _advertisingId; }
    bool initialized() const { return _initialized; }
    bool isInitializedDefault() const { return _isInitializedDefault; }
    int32_t IntervalBetweenInterstitials() const { return _intervalBetweenInterstitialsCurrentDefault; }
    AdNetworksHelper& helper() { return _helper; }
    // The dispatcher on the manager's own object, looked up once.
    MedleyMainThreadDispatcher* mainThreadDispatcher();

    void Initialize(bool GDPRConsent);
    // False when the settings hold a configuration error (a duplicate or empty placement name); the
    // initialisation stops there.
    bool Initialize(AdsSettings& settings, bool GDPRConsent);
    void Reset();

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowInterstitial(const std::string& identifier);
    void ShowInterstitial(std::function<void()> onAdClosed, const std::string& identifier);
    // The unit registered under name, else the default unit.
    InterstitialAdUnit* Interstitial(const std::string& name);
    bool IsShowingInterstitial() const;
    void ShowRewardedVideo(std::function<void(bool)> onRewardVideoWatched);
    // False before the initialisation: nothing could be shown then.
    bool RewardedVideoLoaded() const;
    bool IsShowingRewardedVideo() const;

    void DisableAds();
    bool AdsEnabled() const;
    void setAdsEnabled(bool enabled);
    int32_t FirstLaunchDate() const;
    void setFirstLaunchDate(int32_t value);
    int32_t LastInterstitialShowTime() const;
    void setLastInterstitialShowTime(int32_t value);
    int32_t BannerClickCount() const;
    void setBannerClickCount(int32_t value);
    int32_t InterstitialClickCount() const;
    void setInterstitialClickCount(int32_t value);
    int32_t RewardedVideoClickCount() const;
    void setRewardedVideoClickCount(int32_t value);
    int32_t AdsClickCount() const;

    void RequestAndSetAdvertisingID();
    // The player's answer about adverts, from the consent bridge; until it comes the SDK hears no consent.
    void SetUserConsent(bool consent);

    BannerAdUnit* banner() const { return _banner.get(); }
    void setBanner(std::shared_ptr<MaxAdsBannerUnit> unit) { _banner = std::move(unit); }
    InterstitialAdUnit* interstitial() const;
    void setInterstitial(std::shared_ptr<MaxAdsInterstitialAdUnit> unit);
    RewardedAdUnit* rewardedVideo() const { return _rewardedVideo.get(); }
    void setRewardedVideo(std::shared_ptr<MaxAdsRewardedAdUnit> unit) { _rewardedVideo = std::move(unit); }
    bool isBannerShow() const { return _isBannerShow; }

    // The interval policy's rule selection.
    PerInterstitialIntervals GetIntervalSettings(const std::string& name);
    IntervalsSettings GetIntervalSettingsForTIme(const std::vector<IntervalsSettings>& rules,
                                                 int64_t seconds) const;

    // What this run showed, for the run summary.
    int32_t interstitialsShown() const { return _interstitialsShown; }
    int32_t rewardedWatched() const { return _rewardedWatched; }
    void NoteInterstitialDisplayed() { ++_interstitialsShown; }

  protected:
    void Awake() override;
    // Listens to the consent bridge's answer about adverts.
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    bool ReadSettings(const AdsSettings& settings);
    void _ShowInterstitialForced(std::function<void()> onAdClosed, const std::string& identifier);
    Routine WaitInterstitialAndShow(std::function<void()> onAdClosed, std::string identifier);
    Routine WaitForInitThenShowBanner();
    void InitializeUnits(bool consent);

    inline static Ref<AdNetworksManager> _instance;
    int32_t _intervalBetweenInterstitialsCurrentDefault = 0;
    int32_t _secondsToWaitToShowInterstitialOnFirstLaunchCurrentDefault = 0;
    std::optional<std::string> _advertisingId;
    bool _initialized = false;
    bool _isInitializedDefault = false;
    AdNetworksHelper _helper;
    Ref<MedleyMainThreadDispatcher> _mainThreadDispatcher;
    std::optional<std::vector<IntervalsSettings>> _intervalsRulesGlobal;
    std::optional<std::map<std::string, PerInterstitialIntervals>> _perInterstitialRules;
    std::shared_ptr<BannerAdUnit> _banner;
    bool _isBannerShow = false;
    std::map<std::string, std::shared_ptr<InterstitialAdUnit>> _interstitials;
    std::shared_ptr<RewardedAdUnit> _rewardedVideo;
    std::optional<bool> _userConsent;
    Subscription _consentSubscription;
    bool _waitingForInit = false;
    // An allowed interstitial waits behind the loading overlay; no other is requested meanwhile.
    bool _interstitialBehindOverlay = false;
    int32_t _interstitialsShown = 0;
    int32_t _rewardedWatched = 0;
    std::shared_ptr<Lifetime> _life = std::make_shared<Lifetime>();
};

}  // namespace orb
