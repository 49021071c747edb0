/*
 * Keeps an interstitial loading ahead and shows it on request, through the mediation SDK.
 * Initialize sets up the id rotation, subscribes to the SDK's events and asks for the first load;
 * the handlers are passed on through OnMainThread. Show displays the current id, and the
 * displayed, clicked and hidden events each ask for a further load. On close the show's own
 * callback runs first, then the onAdClosed subscribers, and then the rotation moves on. Failures
 * are retried through the manager's helper, so without a caller there is no retry.
 */
#include "ads/MaxAdsInterstitialAdUnit.h"

#include <utility>

#include "ads/AdNetworksManager.h"
#include "ads/MedleyMainThreadDispatcher.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediationSdk.h"

namespace orb {
namespace {
constexpr const char* kPrefix = "#Ads_interstitial_max: ";
void Say(const std::string& text) {
    Log::Info(kPrefix + text);
}
}  // namespace

MaxAdsInterstitialAdUnit::MaxAdsInterstitialAdUnit(std::vector<std::string> androidIds,
                                                   std::vector<std::string> iosIds)
    : androidAdUnitID(std::move(androidIds)), iosAdUnitID(std::move(iosIds)) {}

MaxAdsInterstitialAdUnit::~MaxAdsInterstitialAdUnit() {
    _subscriptions.Clear();
}

IAdMediationSdk& MaxAdsInterstitialAdUnit::sdk() const {
    return AdMediationSdk::Current();
}

// Null until Initialize has stored the manager.
MedleyMainThreadDispatcher* MaxAdsInterstitialAdUnit::mainThreadDispatcher() const {
    return caller ? caller->mainThreadDispatcher() : nullptr;
}

void MaxAdsInterstitialAdUnit::Initialize(AdNetworksManager* manager, bool consent, float /*delay*/) {
    Say("Initialize interstitials " + (androidAdUnitID.empty() ? std::string() : androidAdUnitID.front()) +
        " ...");
    if (androidAdUnitID.empty()) {
        Log::Error(std::string(kPrefix) + "no ad-unit id configured; this interstitial stays off");
        // _ids stays empty here, so IsLoaded answers false and both Show and LoadInterstitial
        // return without reaching the SDK.
        return;
    }
    // The rotation must exist before the subscriptions, because the hidden and display-failed
    // handlers use _ids without a check.
    _ids.emplace(androidAdUnitID, iosAdUnitID);
    AdMediationEvents& on = sdk().events();
    // Covers an SDK that finishes starting up after this call; the check below covers one that is
    // ready already.
    _subscriptions.Add(on.sdkInitialized, [this] { OnMainThread([this] { OnMediationSdkInitialized(); }); });
    if (sdk().IsInitialized()) {
        LoadInterstitial();
    }
    GDPRConsent = consent;
    caller = manager;
    Say("Subscribe to events");
    _subscriptions.Add(on.interstitialLoaded, [this](std::string id) {
        OnMainThread([this, id] { OnInterstitialLoadedEvent(id); });
    });
    _subscriptions.Add(on.interstitialLoadFailed, [this](std::string id, int32_t code) {
        OnMainThread([this, id, code] { OnInterstitialFailedEvent(id, code); });
    });
    _subscriptions.Add(on.interstitialDisplayFailed, [this](std::string id, int32_t code) {
        OnMainThread([this, id, code] { InterstitialFailedToDisplayEvent(id, code); });
    });
    _subscriptions.Add(on.interstitialDisplayed,
                       [this](std::string id) { OnMainThread([this, id] { OnInterstitialDisplayed(id); }); });
    _subscriptions.Add(on.interstitialClicked,
                       [this](std::string id) { OnMainThread([this, id] { OnInterstitialClicked(id); }); });
    _subscriptions.Add(on.interstitialHidden,
                       [this](std::string id) { OnMainThread([this, id] { OnInterstitialHidden(id); }); });
    LoadInterstitial();
}

void MaxAdsInterstitialAdUnit::OnMediationSdkInitialized() {
    Say("MaxAds Initialized - load interstitial");
    LoadInterstitial();
}

// Asks for the current id and marks the unit as loading, even while an earlier advert is still on
// screen. _loadStatus therefore describes the latest request, not the advert being shown.
void MaxAdsInterstitialAdUnit::LoadInterstitial() {
    if (!_ids) {
        return;
    }
    Say("LOAD");
    _loadStatus = LoadStatus::loading;
    sdk().LoadInterstitial(_ids->currentAdId());
}

void MaxAdsInterstitialAdUnit::OnInterstitialLoadedEvent(const std::string& adUnitId) {
    _loadStatus = LoadStatus::loaded;
    Say("OnInterstitialLoadedEvent " + adUnitId);
}

void MaxAdsInterstitialAdUnit::OnInterstitialFailedEvent(const std::string& adUnitId, int32_t errorCode) {
    // isShowing stays: the failure is of the next advert's load, which every show starts while its own
    // advert is still on screen.
    _loadStatus = LoadStatus::failed;
    Say("OnInterstitialFailedEvent " + adUnitId + " ERR " + std::to_string(errorCode));
    if (!caller) {
        return;
    }
    if (caller->helper().isInternetConnectionAvailable()) {
        // A failed load is retried with the same id after 5 s; this path does not advance the
        // rotation, unlike a failed display.
        caller->helper().ActionDelayed(Guarded([this] { LoadInterstitial(); }),
                                       kReloadAfterLoadFailureSeconds);
    } else {
        Say("NO INTERNET CONNECTION - WAIT TO CONNECT... ");
        caller->helper().WaitInternetConnection(Guarded([this] { LoadInterstitial(); }));
    }
}

void MaxAdsInterstitialAdUnit::InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                                                int32_t /*errorCode*/) {
    _isShowing = false;
    _loadStatus = LoadStatus::failed;
    Say("InterstitialFailedToDisplayEvent " + adUnitId);
    // An advert that could not be displayed gives up its turn: the next id is loaded after 2 s.
    _ids->NextAd();
    if (caller) {
        caller->helper().ActionDelayed(Guarded([this] { LoadInterstitial(); }),
                                       kReloadAfterDisplayFailureSeconds);
    }
}

void MaxAdsInterstitialAdUnit::OnInterstitialDisplayed(const std::string& adUnitId) {
    Say("OnInterstitialDisplayed " + adUnitId);
    if (caller) {
        // The manager is told on the actual display, not on the request in Show, so a show that
        // fails to appear is not reported to it.
        caller->NoteInterstitialDisplayed();
    }
    LoadInterstitial();
}

void MaxAdsInterstitialAdUnit::OnInterstitialClicked(const std::string& adUnitId) {
    Say("OnInterstitialClicked " + adUnitId);
    onAdClick.Invoke();
    LoadInterstitial();
}

// The rotation moves only after both kinds of close listeners have run, so they still see the id
// that was just shown. The load that follows is for the new id.
void MaxAdsInterstitialAdUnit::OnInterstitialHidden(const std::string& adUnitId) {
    Say("OnInterstitialHidden " + adUnitId);
    if (_onAdClosed) {
        Say("onAdClosed");
        // A copy: the callback may start the next show, which replaces _onAdClosed.
        Callback closed = _onAdClosed;
        closed();
    }
    // Reaches the lasting subscribers, such as the loading overlay, whereas _onAdClosed belongs to
    // a single show.
    onAdClosed.Invoke();
    _ids->NextAd();
    LoadInterstitial();
    _isShowing = false;
}

// Asks the SDK instead of reading _loadStatus, which goes back to loading right after each show
// and would hide an advert that is ready.
bool MaxAdsInterstitialAdUnit::IsLoaded() const {
    return _ids && sdk().IsInterstitialReady(_ids->currentAdId());
}

// Makes no readiness check of its own, so the caller should ask IsLoaded first. The given callback
// replaces that of the previous show, even when it is empty.
void MaxAdsInterstitialAdUnit::Show(Callback onAdClosedCallback) {
    if (!_ids) {
        return;
    }
    Say("Interstitial Shown! " + _ids->currentAdId());
    _isShowing = true;
    _onAdClosed = std::move(onAdClosedCallback);
    sdk().ShowInterstitial(_ids->currentAdId());
    // Must follow ShowInterstitial, as it sets the status back to loading for the next advert.
    LoadInterstitial();
}

void MaxAdsInterstitialAdUnit::Dispose() {
    Say("Unsubscribe events ");
    // The subscriptions' lambdas hold a bare this, so they are removed before the unit's life is
    // ended; EndLife is for work already queued or delayed.
    _subscriptions.Clear();
    EndLife();
}

}  // namespace orb
