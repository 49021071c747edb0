/*
 * Runs a banner through the mediation SDK, using a rotating list of ad-unit ids. Initialize builds
 * the rotation and subscribes to the SDK's events, whose handlers are passed on through
 * OnMainThread. Show creates the banner and displays it at once if a load has been reported, or
 * else leaves that to the ShowAfterInit routine. A failed load moves to the next id and retries
 * through the manager's helper. _isBannerShow records whether the game wants the banner, and both
 * the wait and the retry obey it.
 */
#include "ads/MaxAdsBannerUnit.h"

#include <utility>

#include "ads/AdNetworksManager.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediationSdk.h"

namespace orb {
namespace {
constexpr const char* kPrefix = "#Ads_banner_max: ";
void Say(const std::string& text) {
    Log::Info(kPrefix + text);
}
}  // namespace

MaxAdsBannerUnit::MaxAdsBannerUnit(std::vector<std::string> androidIds, std::vector<std::string> iosIds)
    : androidAdUnitID(std::move(androidIds)), iosAdUnitID(std::move(iosIds)) {}

MaxAdsBannerUnit::~MaxAdsBannerUnit() {
    _subscriptions.Clear();
}

IAdMediationSdk& MaxAdsBannerUnit::sdk() const {
    return AdMediationSdk::Current();
}

void MaxAdsBannerUnit::Initialize(AdNetworksManager* manager, bool consent, float /*delay*/) {
    Say("Init");
    if (androidAdUnitID.empty()) {
        Log::Error(std::string(kPrefix) + "no ad-unit id configured; the banner stays off");
        // With no Android id _ids stays empty, which turns later calls of Show and RetryShow into
        // no-ops.
        return;
    }
    caller = manager;
    GDPRConsent = consent;
    _ids.emplace(androidAdUnitID, iosAdUnitID);
    AdMediationEvents& on = sdk().events();
    // The id is captured by value because the inner call may run after the SDK's own callback has
    // returned.
    _subscriptions.Add(on.bannerLoaded,
                       [this](std::string id) { OnMainThread([this, id] { OnBannerAdLoadedEvent(id); }); });
    _subscriptions.Add(on.bannerLoadFailed, [this](std::string id, int32_t code) {
        OnMainThread([this, id, code] { OnBannerAdLoadFailedEvent(id, code); });
    });
    _subscriptions.Add(on.bannerClicked,
                       [this](std::string id) { OnMainThread([this, id] { OnBannerAdClickedEvent(id); }); });
    _subscriptions.Add(on.bannerExpanded,
                       [this](std::string id) { OnMainThread([id] { Say("AD_EXPANDED " + id); }); });
    _subscriptions.Add(on.bannerCollapsed,
                       [this](std::string id) { OnMainThread([id] { Say("AD_COLLAPSED " + id); }); });
    _isInitialized = true;
    if (isShowOnInit) {
        Show();
    }
}

void MaxAdsBannerUnit::Show() {
    if (!_ids) {
        return;
    }
    sdk().CreateBanner(_ids->currentAdId(), adPosition == Position::Top ? AdBannerPosition::TopCenter
                                                                        : AdBannerPosition::BottomCenter);
    Say("Show...");
    // Set before any waiting, so that a Hide during the wait can clear it again and cancel the
    // display.
    _isBannerShow = true;
    if (_isInitialized && _loadStatus == LoadStatus::loaded) {
        Say("Showed!");
        sdk().ShowBanner(_ids->currentAdId());
        return;
    }
    Say("Wait...");
    // The wait runs on the registered manager; before it registers (a show on initialisation) on the caller.
    AdNetworksManager* host = AdNetworksManager::instance() ? AdNetworksManager::instance() : caller;
    if (host) {
        // The routine belongs to the manager and can outlast this unit, so it carries the shared
        // life token and checks that before touching any member.
        host->StartRoutine(ShowAfterInit(life()));
    }
}

// Both waits draw on one timer: if initialisation takes 30 s of the 90 s, 60 s are left for the
// load. The life token is checked after each resume, before any member is read.
Routine MaxAdsBannerUnit::ShowAfterInit(std::shared_ptr<Lifetime> life) {
    float timer = 0.0f;
    while (!_isInitialized && timer < _TIME_TO_WAIT) {
        co_await NextFrame();
        if (!life->alive) {
            co_return;  // disposed while waiting
        }
        // With no current scene the frame adds nothing, so the time limit stands still until there
        // is one.
        timer += Scene::current() ? Scene::current()->clock().deltaTime() : 0.0f;
    }
    while (_loadStatus != LoadStatus::loaded && timer < _TIME_TO_WAIT) {
        co_await NextFrame();
        if (!life->alive) {
            co_return;
        }
        timer += Scene::current() ? Scene::current()->clock().deltaTime() : 0.0f;
    }
    if (timer <= _TIME_TO_WAIT) {
        Say("Wait OK!");
        // Hide may have been called during the wait; the banner then stays hidden although it is
        // loaded.
        if (_isBannerShow && _ids) {
            Say("SHOWING after waiting");
            sdk().ShowBanner(_ids->currentAdId());
        } else {
            Say("Show dismissed!");
        }
    } else {
        Say("Wait FAIL (" + std::to_string(timer) + ")");
    }
}

void MaxAdsBannerUnit::OnBannerAdLoadedEvent(const std::string& adUnitId) {
    Say("LOADED " + adUnitId);
    _loadStatus = LoadStatus::loaded;
}

void MaxAdsBannerUnit::OnBannerAdLoadFailedEvent(const std::string& adUnitId, int32_t /*errorCode*/) {
    Say("LOAD FAILED " + adUnitId);
    // The event reports failures for other ad units too; only one for the current id may move this
    // rotation on.
    if (!_ids || adUnitId != _ids->currentAdId()) {
        return;
    }
    // The failed banner has to be destroyed before NextAd, since afterwards currentAdId names a
    // different one.
    sdk().DestroyBanner(_ids->currentAdId());
    _ids->NextAd();
    if (caller && caller->helper().isInternetConnectionAvailable()) {
        caller->helper().ActionDelayed(Guarded([this] { RetryShow(); }), kRetrySeconds);
    } else if (caller) {
        Say("NO INTERNET CONNECTION - WAIT TO CONNECT... ");
        // Offline, the retry waits for the connection instead of using up ids on loads that cannot
        // succeed.
        caller->helper().WaitInternetConnection(Guarded([this] { RetryShow(); }));
    }
}

void MaxAdsBannerUnit::RetryShow() {
    // A retry brings the banner back only while the game still wants it; after a hide (or with adverts
    // switched off) it only creates the next banner, so that one is loaded for a later show.
    if (!_isInitialized || !_ids) {
        // Dispose clears _isInitialized, so a retry that comes after it creates nothing.
        return;
    }
    if (_isBannerShow) {
        Show();
    } else {
        sdk().CreateBanner(_ids->currentAdId(), adPosition == Position::Top ? AdBannerPosition::TopCenter
                                                                            : AdBannerPosition::BottomCenter);
    }
}

void MaxAdsBannerUnit::OnBannerAdClickedEvent(const std::string& adUnitId) {
    Say("CLICKED " + adUnitId);
    onAdClick.Invoke();
}

void MaxAdsBannerUnit::Hide() {
    if (_ids) {
        for (const std::string& id : _ids->currentUnitIds()) {
            sdk().HideBanner(id);
        }
    }
    // Also tells a running ShowAfterInit and a pending RetryShow that the banner is no longer
    // wanted on screen.
    _isBannerShow = false;
}

void MaxAdsBannerUnit::Dispose() {
    Say("Dispose!");
    _subscriptions.Clear();
    // Ends the life token, on which a waiting ShowAfterInit stops at its next frame.
    EndLife();
    if (_ids) {
        for (const std::string& id : _ids->currentUnitIds()) {
            sdk().DestroyBanner(id);
        }
    }
    _isInitialized = false;
}

}  // namespace orb
