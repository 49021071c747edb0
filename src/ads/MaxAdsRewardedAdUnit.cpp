/*
 * Loads and shows rewarded videos through the mediation SDK and tells the game once per show
 * whether the reward was earned. Show accepts a request only when a video is loaded and none is
 * showing, and it opens a pending outcome. The reward and hidden events may come in either order,
 * so a close without a reward starts a short wait before the answer is false. Every path to the
 * answer goes through Finish, which closes the pending outcome. Load events and retries run
 * alongside and do not touch it.
 */
#include "ads/MaxAdsRewardedAdUnit.h"

#include <utility>

#include "ads/AdNetworksManager.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediationSdk.h"

namespace orb {
namespace {
constexpr const char* kPrefix = "#Ads_rewarded_max: ";
void Say(const std::string& text) {
    Log::Info(kPrefix + text);
}
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}
}  // namespace

MaxAdsRewardedAdUnit::MaxAdsRewardedAdUnit(std::vector<std::string> androidIds,
                                           std::vector<std::string> iosIds)
    : androidAdUnitID(std::move(androidIds)), iosAdUnitID(std::move(iosIds)) {}

MaxAdsRewardedAdUnit::~MaxAdsRewardedAdUnit() {
    _subscriptions.Clear();
}

IAdMediationSdk& MaxAdsRewardedAdUnit::sdk() const {
    return AdMediationSdk::Current();
}

MedleyMainThreadDispatcher* MaxAdsRewardedAdUnit::mainThreadDispatcher() const {
    return caller ? caller->mainThreadDispatcher() : nullptr;
}

void MaxAdsRewardedAdUnit::Initialize(AdNetworksManager* manager, bool consent, float /*delay*/) {
    Say("Initialize");
    if (androidAdUnitID.empty()) {
        Log::Error(std::string(kPrefix) + "no ad-unit id configured; rewarded videos stay off");
        // Leaves _ids empty, so Load and Show do nothing from here on.
        return;
    }
    // The retries run through the manager's helper; the unit keeps the manager for that alone.
    caller = manager;
    GDPRConsent = consent;
    _ids.emplace(androidAdUnitID, iosAdUnitID);
    Say("Subscribe events");
    AdMediationEvents& on = sdk().events();
    _subscriptions.Add(on.rewardedLoaded,
                       [this](std::string id) { OnMainThread([this, id] { OnRewardedAdLoadedEvent(id); }); });
    _subscriptions.Add(on.rewardedLoadFailed, [this](std::string id, int32_t code) {
        OnMainThread([this, id, code] { OnRewardedAdLoadFailedEvent(id, code); });
    });
    _subscriptions.Add(on.rewardedDisplayed, [this](std::string id) {
        OnMainThread([this, id] { OnRewardedAdDisplayedEvent(id); });
    });
    _subscriptions.Add(on.rewardedDisplayFailed, [this](std::string id, int32_t code) {
        OnMainThread([this, id, code] { OnRewardedAdFailedToDisplayEvent(id, code); });
    });
    _subscriptions.Add(on.rewardedReceivedReward, [this](std::string id, AdReward) {
        // The SDK's reward details are dropped; the game learns only that a reward was earned.
        OnMainThread([this, id] { OnRewardedAdReceivedRewardEvent(id); });
    });
    _subscriptions.Add(on.rewardedHidden,
                       [this](std::string id) { OnMainThread([this, id] { OnRewardedAdHiddenEvent(id); }); });
    _subscriptions.Add(on.rewardedClicked, [this](std::string id) {
        OnMainThread([this, id] { OnRewardedAdClickedEvent(id); });
    });
    Load();
}

// Status goes to loading with each request, so Show refuses until the loaded event for it has come
// in.
void MaxAdsRewardedAdUnit::Load() {
    if (!_ids) {
        return;
    }
    Say("LOAD " + _ids->currentAdId());
    sdk().LoadRewardedAd(_ids->currentAdId());
    _loadStatus = LoadStatus::loading;
}

void MaxAdsRewardedAdUnit::Show(WatchedCallback onRewardVideoWatched) {
    if (!_ids) {
        return;
    }
    Say(std::string("SHOW : status=") + LoadStatusName(_loadStatus) +
        "  ready=" + TrueFalse(sdk().IsRewardedAdReady(_ids->currentAdId())));
    // Checked before the status, because the next video may be loaded while this one is still on
    // screen.
    if (_isShowing) {
        Say("Already showing - refused");
        return;
    }
    if (_loadStatus == LoadStatus::loaded) {
        // The callback is stored only once the show is accepted; on the refusing paths it is
        // dropped without being called.
        OnRewardVideoWatched = std::move(onRewardVideoWatched);
        Say("SHOW");
        _isRewarded = false;
        _isShowing = true;
        _outcomePending = true;
        _closedWithoutReward = false;
        // Gives each show its own number, by which a delayed check can tell whether it still
        // concerns the current one.
        ++_showNumber;
        sdk().ShowRewardedAd(_ids->currentAdId());
    } else if (_loadStatus == LoadStatus::failed) {
        Say("Can't show - load...");
        // The failed state starts a new load but does not queue the show; the player has to ask
        // again.
        Load();
    } else {
        Say("Still loading ...");
    }
}

void MaxAdsRewardedAdUnit::OnRewardedAdLoadedEvent(const std::string& /*adUnitId*/) {
    Say("LoadedEvent ");
    _loadStatus = LoadStatus::loaded;
}

void MaxAdsRewardedAdUnit::OnRewardedAdLoadFailedEvent(const std::string& /*adUnitId*/,
                                                       int32_t /*errorCode*/) {
    Say("LoadFailedEvent ");
    _loadStatus = LoadStatus::failed;
    // Each failed load moves to the next id, so the retry below, delayed or waiting for the
    // connection, asks for a different entry when the list has several.
    _ids->NextAd();
    if (!caller) {
        return;
    }
    if (caller->helper().isInternetConnectionAvailable()) {
        caller->helper().ActionDelayed(Guarded([this] { Load(); }), kReloadAfterLoadFailureSeconds);
    } else {
        Say("NO INTERNET CONNECTION - WAIT TO CONNECT... ");
        caller->helper().WaitInternetConnection(Guarded([this] { Load(); }));
    }
}

void MaxAdsRewardedAdUnit::OnRewardedAdDisplayedEvent(const std::string& /*adUnitId*/) {
    Say("DisplayedEvent ");
    _isRewarded = false;
    Load();
}

void MaxAdsRewardedAdUnit::OnRewardedAdFailedToDisplayEvent(const std::string& /*adUnitId*/,
                                                            int32_t /*errorCode*/) {
    Say("FailedToDisplayEvent ");
    _isRewarded = false;
    _isShowing = false;
    _ids->NextAd();
    Load();
    // Finish comes last, so that the game's callback runs with the showing flag already cleared
    // and the next load requested.
    Finish(false);
}

void MaxAdsRewardedAdUnit::OnRewardedAdReceivedRewardEvent(const std::string& /*adUnitId*/) {
    Say("ReceivedRewardEvent ");
    if (!_outcomePending) {
        return;  // no show in progress, or its outcome is told already
    }
    _isRewarded = true;
    // The video was closed first and the reward came just after: the answer is true at once, and
    // the delayed check then finds nothing pending. If the video is still open, the answer waits
    // for the hidden event.
    if (_closedWithoutReward) {
        Finish(true);
    }
}

void MaxAdsRewardedAdUnit::OnRewardedAdHiddenEvent(const std::string& /*adUnitId*/) {
    Say("HiddenEvent ");
    // A second hidden event for the same show finds _closedWithoutReward set and starts no further
    // wait.
    const bool forThisShow = _outcomePending && !_closedWithoutReward;
    if (forThisShow && _isRewarded) {
        Finish(true);
    } else if (forThisShow) {
        // Closed before the reward, unless the reward is just behind the close.
        _closedWithoutReward = true;
        if (caller) {
            // Suppose show 4 closes, its late reward settles it, and show 5 starts before the
            // delay is over. The check then compares 5 with its captured 4 and leaves the new
            // show's outcome alone.
            const uint64_t show = _showNumber;
            caller->helper().ActionDelayed(Guarded([this, show] {
                                               if (_outcomePending && _showNumber == show) {
                                                   Finish(false);
                                               }
                                           }),
                                           kLateRewardSeconds);
        } else {
            // Without a manager there is no helper to time the wait, so the close is answered with
            // false immediately.
            Finish(false);
        }
    }
    if (OnAdClosed) {
        OnAdClosed();
    }
    Load();
    _isShowing = false;
}

void MaxAdsRewardedAdUnit::OnRewardedAdClickedEvent(const std::string& /*adUnitId*/) {
    Say("ClickedEvent ");
    onAdClick.Invoke();
    Load();
}

// Tells the outcome at most once per show; calls after the first return at the pending check.
void MaxAdsRewardedAdUnit::Finish(bool watched) {
    if (!_outcomePending) {
        return;
    }
    _outcomePending = false;
    _closedWithoutReward = false;
    // The callback is moved out and the member emptied before the call, because the callback may
    // start another show that stores its own.
    WatchedCallback callback = std::move(OnRewardVideoWatched);
    OnRewardVideoWatched = nullptr;
    if (callback) {
        callback(watched);
    }
}

void MaxAdsRewardedAdUnit::Dispose() {
    Say("Unsubscribe events");
    _subscriptions.Clear();
    EndLife();
    // With the rotation gone, a later Load or Show returns at its first check.
    _ids.reset();
}

}  // namespace orb
