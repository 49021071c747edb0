/*
 * Sets up the banner, interstitial and rewarded units over the mediation SDK and decides when an
 * advert may be shown. Initialize reads the interval rules and starts the units; until it has
 * succeeded, requests for a banner or an interstitial wait in routines. An interstitial request
 * passes the checks in ShowInterstitial, may wait behind the loading overlay, and ends in
 * _ShowInterstitialForced, which shows the unit or waits for it to load and asks again. Dates,
 * click counts and the adverts switch live in PreferenceStore. Callbacks that can outlast the
 * manager hold _life and test it before they touch members.
 */
#include "ads/AdNetworksManager.h"

#include <set>
#include <sstream>
#include <utility>

#include "ads/GDPRConsent.h"
#include "ads/LoadingScreenPopup.h"
#include "ads/MedleyMainThreadDispatcher.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AdvertisingIdentifier.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/storage/PreferenceStore.h"

namespace orb {
namespace {

// The name under which the SDK's callback receiver sits in the scene.
constexpr const char* kSdkReceiverName = "LocalMediationSdk";

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// A stream drops trailing zeros, so 2.5 is logged as 2.5 and not as 2.500000, which std::to_string
// would give.
std::string FormatSeconds(float seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// All but the last four characters hidden, so a log never carries the whole identifier.
std::string Masked(const std::string& id) {
    // An identifier of four characters or fewer is hidden whole, since its last four would be all
    // of it; one of 36 characters becomes 32 stars and its last four.
    if (id.size() <= 4) {
        return std::string(id.size(), '*');
    }
    return std::string(id.size() - 4, '*') + id.substr(id.size() - 4);
}

}  // namespace

void AdNetworksManager::Awake() {
    // Only one manager stays registered. A second one destroys its own scene object and returns
    // before it could initialise the SDK again or replace the registered reference.
    if (_instance && _instance.get() != this) {
        scene().Destroy(&sceneObject());
        return;
    }
    if (autoInitialize) {
        Initialize(false);
    }
    _instance = RefTo(this);
}

void AdNetworksManager::Start() {
    if (GDPRConsent* bridge = GDPRConsent::instance()) {
        _consentSubscription =
            bridge->onAdsConsent.Subscribe([this](bool consent) { SetUserConsent(consent); });
    }
}

void AdNetworksManager::OnDestroy() {
    // Callbacks hold their own shared_ptr to this flag, so it can still be read after the manager
    // is gone and tells them to leave its members alone.
    _life->alive = false;
    // A duplicate that Awake turned away also comes through here, and must not clear the reference
    // to the registered manager.
    if (_instance.raw() == this) {
        _instance.reset();
    }
}

void AdNetworksManager::OnApplicationPause(bool paused) {
    // On return to the foreground the default interstitial is asked to load again; named
    // interstitials are not asked here.
    if (!paused && _initialized) {
        if (InterstitialAdUnit* unit = interstitial()) {
            unit->LoadInterstitial();
        }
    }
}

MedleyMainThreadDispatcher* AdNetworksManager::mainThreadDispatcher() {
    // Looked up on the manager's own scene object at first use and then kept; as long as none is
    // found, the next call searches again.
    if (!_mainThreadDispatcher) {
        if (auto* found = sceneObject().GetComponent<MedleyMainThreadDispatcher>()) {
            _mainThreadDispatcher = found->RefTo(found);
        }
    }
    return _mainThreadDispatcher.get();
}

void AdNetworksManager::Initialize(bool /*GDPRConsent*/) {
    Log::Info(std::string(TrueFalse(_isInitializedDefault)) + "  " + TrueFalse(_initialized));
    // Default settings are set up at most once. If custom settings are active instead, their units
    // are disposed of before the default ones take their place.
    if (_isInitializedDefault) {
        Log::Info("#ADS: Already intitalized DEFAULT - no need to reset");
        return;
    }
    if (_initialized) {
        Reset();
    }
    Log::Info("#ADS: Initialize DEFAULT");
    settingsDefault.overrideInterstitialIntervalSettings = true;
    // The SDK hears the player's own answer (none yet: no consent), whatever the caller passed.
    if (Initialize(settingsDefault, _userConsent.value_or(false))) {
        // Set only after the call, because the other Initialize ends by clearing this flag for
        // whatever settings it was given.
        _isInitializedDefault = true;
    }
}

bool AdNetworksManager::Initialize(AdsSettings& settings, bool GDPRConsent) {
    // Default settings are recognised by address, so a copy of settingsDefault would count as
    // custom settings.
    const bool isDefault = &settings == &settingsDefault;
    if (_initialized && isDefault != _isInitializedDefault) {
        Log::Info("#ADS: Initializing other settings - Need to reset");
        Reset();
    }
    // The defaults are read first so that settings which do not override the intervals find values
    // to fall back on.
    if (!_intervalsRulesGlobal || !_perInterstitialRules) {
        Log::Info("#ADS: Read default settings first");
        settingsDefault.overrideInterstitialIntervalSettings = true;
        if (!ReadSettings(settingsDefault)) {
            return false;
        }
    }
    Log::Info(std::string("#ADS: Medley - Initialization started with GDPRConsent = ") +
              TrueFalse(GDPRConsent));
    // Units and intervals are chosen separately: settings without custom ad units use the default
    // units, while ReadSettings below still takes the intervals from the settings passed in.
    AdsSettings& units = settings.isUseCustomAdUnits ? settings : settingsDefault;
    setBanner(units.banner);
    setInterstitial(units.interstitial);
    for (const AdNetworksInterstitial& custom : units.customInterstitials) {
        // The empty name is the key of the main interstitial, stored just above by
        // setInterstitial, so a custom one may not use it.
        if (custom.name.empty() || _interstitials.count(custom.name) > 0) {
            Log::Error("#ADS: interstitial placement name \"" + custom.name +
                       "\" is empty or used twice - initialization stopped");
            return false;
        }
        _interstitials[custom.name] = custom._interstitial;
    }
    setRewardedVideo(units.rewardedVideo);
    if (!ReadSettings(settings)) {
        return false;
    }
    // 0 means that no date is stored yet. The date is written once and kept, so that the wait
    // after the first launch is not started over at each launch.
    if (FirstLaunchDate() == 0) {
        setFirstLaunchDate(AdNetworksHelper::CurrentTime());
    }
    onBeforeInitialization.Invoke();
    sceneObject().KeepAcrossScenes();
    IAdMediationSdk& sdk = AdMediationSdk::Current();
    // Reset leaves _initialized set, so a change of settings replaces the units but does not start
    // the SDK a second time. At the first start the SDK is told the consent before it is
    // initialised.
    if (!_initialized) {
        Log::Info("#ADS: Initializing the mediation SDK");
        sdk.SetHasUserConsent(GDPRConsent);
        sdk.InitializeSdk();
    }
    InitializeUnits(GDPRConsent);
    onInitializationCompleted.Invoke();
    RequestAndSetAdvertisingID();
    // This object is kept across scenes, and as its child the receiver goes with it.
    if (SceneObject* receiver = scene().Find(kSdkReceiverName)) {
        receiver->SetParent(&sceneObject());
    }
    _isInitializedDefault = false;
    _initialized = true;
    return true;
}

void AdNetworksManager::InitializeUnits(bool consent) {
    // The main interstitial is reached twice, by interstitial() and again in the loop under its
    // empty name, and settings may put one unit under several names. The set of pointers lets each
    // unit be initialised once.
    std::set<const AdUnit*> done;
    auto once = [&](AdUnit* unit) {
        if (unit && done.insert(unit).second) {
            unit->Initialize(this, consent, 0.0f);
        }
    };
    once(_banner.get());
    once(interstitial());
    for (auto& [name, unit] : _interstitials) {
        once(unit.get());
    }
    once(_rewardedVideo.get());
}

bool AdNetworksManager::ReadSettings(const AdsSettings& settings) {
    if (_perInterstitialRules) {
        _perInterstitialRules->clear();
    } else {
        _perInterstitialRules.emplace();
    }
    // Without the override, the default interval, first-launch wait and global rules from an
    // earlier read stay in force; only the rules by name have been cleared.
    if (settings.overrideInterstitialIntervalSettings) {
        _intervalBetweenInterstitialsCurrentDefault = settings.intervalBetweenInterstitials;
        _secondsToWaitToShowInterstitialOnFirstLaunchCurrentDefault =
            settings.secondsToWaitToShowInterstitialOnFirstLaunch;
        _intervalsRulesGlobal = settings.intervalsRulesGlobal;
        for (const PerInterstitialIntervals& rule : settings.perInterstitialRules) {
            if (rule.name.empty() || _perInterstitialRules->count(rule.name) > 0) {
                Log::Error("#ADS: interval rules name \"" + rule.name +
                           "\" is empty or used twice - initialization stopped");
                return false;
            }
            (*_perInterstitialRules)[rule.name] = rule;
        }
    }
    // The global rules are filed under the empty name, where GetIntervalSettings finds them for a
    // name that has no rules of its own.
    PerInterstitialIntervals global;
    global.secondsToWaitToShowInterstitialOnFirstLaunch =
        _secondsToWaitToShowInterstitialOnFirstLaunchCurrentDefault;
    global.settings = _intervalsRulesGlobal.value_or(std::vector<IntervalsSettings>{});
    (*_perInterstitialRules)[""] = std::move(global);
    return true;
}

void AdNetworksManager::Reset() {
    Log::Info("#ADS: Reset");
    if (_rewardedVideo) {
        Log::Info("#ADS: Rewarded dispose");
        _rewardedVideo->Dispose();
        _rewardedVideo.reset();
    }
    if (_banner) {
        Log::Info("#ADS: Banner dispose");
        // The banner is hidden while the unit still exists. HideBanner also clears the wish to
        // show it, so after a reset it stays away until ShowBanner is called.
        HideBanner();
        _banner->Dispose();
        _banner.reset();
    }
    if (InterstitialAdUnit* unit = interstitial()) {
        Log::Info("#ADS: Interstitial dispose");
        unit->Dispose();
        _interstitials.erase("");
    }
    for (auto it = _interstitials.begin(); it != _interstitials.end();) {
        if (it->second) {
            Log::Info("#ADS: Interstitial dispose");
            it->second->Dispose();
        }
        // erase returns the next iterator, which keeps the walk valid while entries are removed.
        it = _interstitials.erase(it);
    }
}

InterstitialAdUnit* AdNetworksManager::interstitial() const {
    const auto it = _interstitials.find("");
    return it == _interstitials.end() ? nullptr : it->second.get();
}

void AdNetworksManager::setInterstitial(std::shared_ptr<MaxAdsInterstitialAdUnit> unit) {
    _interstitials[""] = std::move(unit);
}

InterstitialAdUnit* AdNetworksManager::Interstitial(const std::string& name) {
    const auto it = _interstitials.find(name);
    // A name that is unknown, or has no unit behind it, falls back to the main interstitial, so
    // the result is null only when that is missing too.
    if (it != _interstitials.end() && it->second) {
        return it->second.get();
    }
    return interstitial();
}

bool AdNetworksManager::IsShowingInterstitial() const {
    if (!_initialized) {
        return false;
    }
    for (const auto& [name, unit] : _interstitials) {
        if (unit && unit->isShowing()) {
            return true;
        }
    }
    return false;
}

PerInterstitialIntervals AdNetworksManager::GetIntervalSettings(const std::string& name) {
    if (!_perInterstitialRules) {
        return {};
    }
    auto it = _perInterstitialRules->find(name);
    if (it != _perInterstitialRules->end()) {
        // A named entry without rules takes over the global ones but keeps its own first-launch
        // wait. The rules are written into the map, so later calls find them there.
        if (it->second.settings.empty()) {
            it->second.settings = _intervalsRulesGlobal.value_or(std::vector<IntervalsSettings>{});
        }
        return it->second;
    }
    return (*_perInterstitialRules)[""];
}

// Returns the last rule whose time has come. Rules must be sorted by afterMinutes, since the loop
// stops at the first one still ahead. With an interval of 120 from minute 0 and 60 from minute 10,
// 500 seconds gives 120, because 600 > 500, and 700 seconds gives 60. When no rule applies, the
// default interval is returned.
IntervalsSettings AdNetworksManager::GetIntervalSettingsForTIme(const std::vector<IntervalsSettings>& rules,
                                                                int64_t seconds) const {
    IntervalsSettings result{0, _intervalBetweenInterstitialsCurrentDefault};
    for (const IntervalsSettings& rule : rules) {
        if (static_cast<int64_t>(rule.afterMinutes) * 60 > seconds) {
            break;
        }
        result = rule;
    }
    return result;
}

void AdNetworksManager::ShowInterstitial() {
    ShowInterstitial([] { Log::Info("#ADS: Interstitial Shown"); }, "");
}

void AdNetworksManager::ShowInterstitial(const std::string& identifier) {
    ShowInterstitial([] { Log::Info("#ADS: Interstitial Shown"); }, identifier);
}

void AdNetworksManager::ShowInterstitial(std::function<void()> onAdClosed, const std::string& identifier) {
    Log::Info("### SHOW INTERSTITIAL " + identifier);
    if (!_initialized) {
        StartRoutine(WaitInterstitialAndShow(std::move(onAdClosed), identifier));
        return;
    }
    if (!interstitial()) {
        Log::Info("There is no interstitial!");
        if (onAdClosed) {
            onAdClosed();
        }
        return;
    }
    if (IsShowingInterstitial()) {
        Log::Info("# Interstitial showing now! Returning");
        return;
    }
    if (IsShowingRewardedVideo() || _interstitialBehindOverlay) {
        // Never an interstitial on top of a rewarded video, nor a second one behind the loading overlay.
        Log::Info("# Advert showing now! Returning");
        return;
    }
    const PerInterstitialIntervals entry = GetIntervalSettings(identifier);
    // Held in 64 bits so that the differences cannot overflow. With no interstitial shown yet the
    // stored time is 0, and sinceLast is then the whole time since 2017, far beyond a usual
    // interval.
    const int64_t now = AdNetworksHelper::CurrentTime();
    const int64_t sinceFirst = now - FirstLaunchDate();
    const int64_t sinceLast = now - LastInterstitialShowTime();
    const IntervalsSettings rule = GetIntervalSettingsForTIme(entry.settings, sinceFirst);
    const int32_t wait = entry.secondsToWaitToShowInterstitialOnFirstLaunch;
    const int32_t interval = rule.intervalBetweenInterstitials;
    Log::Info("#ADS: Show interstitial " + identifier + " on time l1:" + std::to_string(sinceFirst) +
              " Lin:" + std::to_string(sinceLast) + " >> aft:" + std::to_string(rule.afterMinutes) +
              " intrv:" + std::to_string(interval) + " fl:" + std::to_string(wait) +
              " ALLOW:" + TrueFalse(wait >= 0 && interval >= 0));
    // Both times must be exceeded, not just reached: an interval of 60 refuses at 60 seconds and
    // allows at 61. A negative wait or interval switches the interstitial off altogether. The
    // ALLOW in the log above reflects only this sign test.
    const bool allowed =
        AdsEnabled() && sinceLast > interval && sinceFirst > wait && wait >= 0 && interval >= 0;
    if (!allowed) {
        Log::Warning("#ADS: Calling interstitial but ads are not enabled");
        // A refused advert counts as closed, so that a caller who goes on from onAdClosed is not
        // held up.
        if (onAdClosed) {
            onAdClosed();
        }
        return;
    }
    if (LoadingScreenPopup* popup = LoadingScreenPopup::instance()) {
        popup->Show();
        // While the overlay is up no unit is showing yet, so this flag is what turns away a second
        // request during the delay.
        _interstitialBehindOverlay = true;
        Ref<LoadingScreenPopup> overlay = popup->RefTo(popup);
        _helper.ActionDelayed(
            [this, life = _life, overlay, onAdClosed = std::move(onAdClosed), identifier]() mutable {
                if (!life->alive) {
                    return;
                }
                // Cleared before the show, because a unit that is not loaded leads back through
                // ShowInterstitial, which would refuse the request if the flag were still set.
                _interstitialBehindOverlay = false;
                // The popup may have been destroyed during the delay, so it is reached through the
                // Ref and skipped when gone.
                if (LoadingScreenPopup* shown = overlay.get()) {
                    shown->Show();
                }
                _ShowInterstitialForced(std::move(onAdClosed), identifier);
            },
            popup->timeToShowBefore());
        return;
    }
    _ShowInterstitialForced(std::move(onAdClosed), identifier);
}

void AdNetworksManager::_ShowInterstitialForced(std::function<void()> onAdClosed,
                                                const std::string& identifier) {
    InterstitialAdUnit* unit = Interstitial(identifier);
    if (!unit) {
        Log::Info("There is no interstitial!");
        return;
    }
    Log::Info(std::string("#ADS: Show inter ") + AdUnit::LoadStatusName(unit->loadStatus()));
    if (unit->IsLoaded()) {
        // Stored at the start as well as at the close, so the interval already runs if the closing
        // callback never comes; the close then moves it on, and the length of the advert does not
        // count towards it.
        setLastInterstitialShowTime(AdNetworksHelper::CurrentTime());
        unit->Show([this, life = _life, onAdClosed = std::move(onAdClosed)] {
            if (onAdClosed) {
                onAdClosed();
            }
            // Tested after onAdClosed, since the caller's code may itself destroy the manager.
            if (life->alive) {
                setLastInterstitialShowTime(AdNetworksHelper::CurrentTime());
            }
        });
        return;
    }
    // Nothing is shown now. The routine waits for the load and then calls ShowInterstitial, so the
    // interval rules and the overlay apply again at that moment.
    unit->LoadInterstitial();
    StartRoutine(WaitInterstitialAndShow(std::move(onAdClosed), identifier));
}

Routine AdNetworksManager::WaitInterstitialAndShow(std::function<void()> onAdClosed, std::string identifier) {
    // The whole wait, for the initialisation and for a ready advert, has one budget, so no routine is left
    // polling when no advert comes (offline, no fill).
    float timer = 0.0f;
    while (!_initialized && timer < kWaitInterstitialSeconds) {
        co_await NextFrame();
        timer += scene().clock().deltaTime();
    }
    if (_initialized) {
        Log::Info("#ADS: WAIT INTERSTITIAL...");
        while (timer < kWaitInterstitialSeconds) {
            InterstitialAdUnit* unit = Interstitial(identifier);
            if (unit && unit->IsLoaded()) {
                break;
            }
            co_await NextFrame();
            timer += scene().clock().deltaTime();
        }
    }
    Log::Info("#ADS: WAIT INTERSTITIAL TIME = " + FormatSeconds(timer));
    // Time left over means that the manager is initialised and the loop was left with a loaded
    // unit. A wait that used up its budget ends without an advert.
    if (timer < kWaitInterstitialSeconds) {
        Log::Info("#ADS: WAIT INTERSTITIAL SHOW");
        ShowInterstitial(std::move(onAdClosed), identifier);
    }
}

void AdNetworksManager::ShowRewardedVideo(std::function<void(bool)> onRewardVideoWatched) {
    if (!_initialized) {
        return;
    }
    // RewardedVideoLoaded tests the same conditions, so a caller can ask it first whether a video
    // would start.
    if (!_rewardedVideo || _rewardedVideo->loadStatus() != AdUnit::LoadStatus::loaded) {
        Log::Info("#ADS: Rewarded not ready!");
        return;
    }
    _rewardedVideo->Show(
        [this, life = _life, onRewardVideoWatched = std::move(onRewardVideoWatched)](bool watched) {
            // The count goes up before the caller's callback, which can thus read the new value.
            // The life flag is tested again afterwards because that callback may destroy the
            // manager.
            if (life->alive && watched) {
                ++_rewardedWatched;
            }
            if (onRewardVideoWatched) {
                onRewardVideoWatched(watched);
            }
            if (life->alive) {
                // The end of a rewarded video restarts the interstitial interval too, so the two
                // do not follow closely on each other.
                setLastInterstitialShowTime(AdNetworksHelper::CurrentTime());
            }
        });
}

bool AdNetworksManager::RewardedVideoLoaded() const {
    return _initialized && _rewardedVideo && _rewardedVideo->loadStatus() == AdUnit::LoadStatus::loaded;
}

bool AdNetworksManager::IsShowingRewardedVideo() const {
    return _initialized && _rewardedVideo && _rewardedVideo->isShowing();
}

void AdNetworksManager::ShowBanner() {
    Log::Info("#ADS: Show Banner");
    // Records the wish even before initialisation; WaitForInitThenShowBanner looks at it when the
    // wait is over.
    _isBannerShow = true;
    if (_initialized) {
        if (AdsEnabled()) {
            if (_banner) {
                _banner->Show();
            }
        } else {
            Log::Warning("#ADS: Calling banner but ads are not enabled");
        }
        return;
    }
    if (!_waitingForInit) {
        StartRoutine(WaitForInitThenShowBanner());
    }
}

Routine AdNetworksManager::WaitForInitThenShowBanner() {
    _waitingForInit = true;
    Log::Info("#ADS: Waiting for init");
    while (!_initialized) {
        co_await NextFrame();
    }
    _waitingForInit = false;
    // HideBanner may have been called during the wait, and then the banner stays hidden.
    if (_isBannerShow) {
        ShowBanner();
    }
}

void AdNetworksManager::HideBanner() {
    Log::Info(std::string("#ADS: Hide Banner ? ") + TrueFalse(_initialized));
    // Before initialisation this is the only effect, and it is enough to cancel a banner that is
    // still waiting.
    _isBannerShow = false;
    if (_initialized) {
        Log::Info("#ADS: Hide Banner");
        if (_banner) {
            _banner->Hide();
        }
    }
}

// The switch is stored, so it lasts beyond this run. It stops banners and interstitials, while
// ShowRewardedVideo does not look at it.
void AdNetworksManager::DisableAds() {
    PreferenceStore::SetInt(adsEnabledStoreKey, 0);
    HideBanner();
}

bool AdNetworksManager::AdsEnabled() const {
    // Adverts are on until a value is stored, and a stored value other than 1 means off.
    return PreferenceStore::GetInt(adsEnabledStoreKey, 1) == 1;
}

// Changes only the stored switch; a banner already on screen stays there, unlike with DisableAds.
void AdNetworksManager::setAdsEnabled(bool enabled) {
    PreferenceStore::SetInt(adsEnabledStoreKey, enabled ? 1 : 0);
}

int32_t AdNetworksManager::FirstLaunchDate() const {
    return PreferenceStore::GetInt(KEY_FIRST_LAUNCH_DATE, 0);
}

void AdNetworksManager::setFirstLaunchDate(int32_t value) {
    PreferenceStore::SetInt(KEY_FIRST_LAUNCH_DATE, value);
}

int32_t AdNetworksManager::LastInterstitialShowTime() const {
    return PreferenceStore::GetInt(KEY_LAST_INTERSTITIAL_SHOW_TIME, 0);
}

void AdNetworksManager::setLastInterstitialShowTime(int32_t value) {
    PreferenceStore::SetInt(KEY_LAST_INTERSTITIAL_SHOW_TIME, value);
}

int32_t AdNetworksManager::BannerClickCount() const {
    return PreferenceStore::GetInt(KEY_BANNER_CLICK_COUNT, 0);
}

void AdNetworksManager::setBannerClickCount(int32_t value) {
    PreferenceStore::SetInt(KEY_BANNER_CLICK_COUNT, value);
}

int32_t AdNetworksManager::InterstitialClickCount() const {
    return PreferenceStore::GetInt(KEY_INTERSTITIAL_CLICK_COUNT, 0);
}

void AdNetworksManager::setInterstitialClickCount(int32_t value) {
    PreferenceStore::SetInt(KEY_INTERSTITIAL_CLICK_COUNT, value);
}

int32_t AdNetworksManager::RewardedVideoClickCount() const {
    return PreferenceStore::GetInt(KEY_REWARDED_CLICK_COUNT, 0);
}

void AdNetworksManager::setRewardedVideoClickCount(int32_t value) {
    PreferenceStore::SetInt(KEY_REWARDED_CLICK_COUNT, value);
}

int32_t AdNetworksManager::AdsClickCount() const {
    return BannerClickCount() + InterstitialClickCount() + RewardedVideoClickCount();
}

void AdNetworksManager::RequestAndSetAdvertisingID() {
    // The platform may answer on any thread; the answer is taken in on the main thread.
    std::shared_ptr<Lifetime> life = _life;
    // The answer may come after the manager is gone, so both lambdas carry the life flag. It is
    // tested inside the posted action, on the main thread, just before the member is written.
    AdvertisingIdentifier::Current().Request([this, life](AdvertisingIdAnswer answer) {
        MedleyMainThreadDispatcher::Post([this, life, answer = std::move(answer)] {
            if (!life->alive) {
                return;
            }
            _advertisingId = answer.advertisingId;
            Log::Info("#ADS: advertisingId " + Masked(answer.advertisingId) + " " +
                      TrueFalse(answer.trackingEnabled) + " " + answer.error);
        });
    });
}

// The answer is kept for a later Initialize with default settings and passed to the SDK at once,
// so it counts whether it comes before or after the start.
void AdNetworksManager::SetUserConsent(bool consent) {
    _userConsent = consent;
    Log::Info(std::string("#ADS: consent for adverts = ") + TrueFalse(consent));
    AdMediationSdk::Current().SetHasUserConsent(consent);
}

}  // namespace orb
