/*
 * Turns advert requests into timed events. A request updates the slot of its ad unit and puts a
 * closure with a due time into _queue; the worker thread runs the closures that are due, which
 * update the slots and raise the events. The clock moves only through AdvanceClock, called by a
 * pump component in the scene or by hand through Advance, and the caller blocks until the worker
 * has caught up. Handlers therefore run while the frame thread waits, and must not wait for it in
 * turn. _mutex is not recursive: it is released before events are raised, before Schedule and
 * before calls to the presenter.
 */
#include "platform/services/LocalMediationSdk.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/NetworkReachability.h"

namespace orb {

// Drives the network from the frame loop: the worker's clock, the shown advert and the banner strip.
class LocalMediationPump final : public Component {
  public:
    explicit LocalMediationPump(LocalMediationSdk& sdk) : _sdk(&sdk) {}
    // Makes Update do nothing from now on; needed when the network goes away or moves to another
    // pump while this component still exists.
    void Detach() { _sdk = nullptr; }

  protected:
    void Update() override {
        if (_sdk) {
            const double now = scene().clock().time();
            // The pump is the current scene's already: no need to look for it.
            _sdk->AdvanceClock(now);
            _sdk->presenter().Advance(now);
        }
    }

  private:
    LocalMediationSdk* _sdk;
};

// Relies on _knobs being declared before _random, since members are initialised in declaration
// order.
LocalMediationSdk::LocalMediationSdk() : _random(_knobs.seed) {}

LocalMediationSdk::~LocalMediationSdk() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock so that the worker cannot check the flag, miss the change and then go
        // to sleep for good.
        _stop = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) {
        // Waits for a delivery in progress to end; whatever is still queued is dropped. The lock
        // must be free here, because the worker needs it to leave its loop.
        _worker.join();
    }
    if (LocalMediationPump* pump = _pump.get()) {
        pump->Detach();
    }
}

void LocalMediationSdk::setKnobs(const LocalAdNetworkKnobs& knobs) {
    _knobs = knobs;
    _knobs.fillRate = std::clamp(_knobs.fillRate, 0.0, 1.0);
    _knobs.loadFailureRate = std::clamp(_knobs.loadFailureRate, 0.0, 1.0);
    _knobs.displayFailureRate = std::clamp(_knobs.displayFailureRate, 0.0, 1.0);
    _knobs.loadDelayMin = std::max(0.0f, _knobs.loadDelayMin);
    // The maximum is raised to the minimum if it is lower, as the distribution in StartLoad needs
    // an ordered range: 3 and 2 become 3 and 3.
    _knobs.loadDelayMax = std::max(_knobs.loadDelayMin, _knobs.loadDelayMax);
    _knobs.initDelay = std::max(0.0f, _knobs.initDelay);
    // Restarts the random sequence, so setting the same knobs again repeats the same rolls.
    _random.seed(_knobs.seed);
}

bool LocalMediationSdk::hasUserConsent() const {
    std::lock_guard lock(_mutex);
    return _consent;
}

void LocalMediationSdk::SetHasUserConsent(bool consent) {
    std::lock_guard lock(_mutex);
    _consent = consent;
}

void LocalMediationSdk::InitializeSdk() {
    {
        std::lock_guard lock(_mutex);
        // Repeated calls, before or after the event, are ignored, so sdkInitialized is raised once
        // until a Reset.
        if (_initialized || _initializing) {
            return;
        }
        _initializing = true;
    }
    Schedule(_knobs.initDelay, [this] {
        {
            std::lock_guard lock(_mutex);
            // Changed before the event is raised, so a handler already sees IsInitialized return
            // true.
            _initialized = true;
            _initializing = false;
        }
        events().sdkInitialized.Raise();
    });
}

bool LocalMediationSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

void LocalMediationSdk::CreateBanner(const std::string& adUnitId, AdBannerPosition position) {
    {
        std::lock_guard lock(_mutex);
        // Creates the slot if it is missing; an existing one keeps its visibility and load state
        // and just gets the new position.
        _banners[adUnitId].position = position;
    }
    StartLoad(Format::Banner, adUnitId);
}

void LocalMediationSdk::ShowBanner(const std::string& adUnitId) {
    {
        std::lock_guard lock(_mutex);
        auto it = _banners.find(adUnitId);
        if (it == _banners.end()) {
            return;
        }
        // May be set before the advert has loaded: the strip then appears when the load succeeds,
        // through the RefreshBanner at the end of AdvanceClockToDue.
        it->second.visible = true;
    }
    RefreshBanner();
}

void LocalMediationSdk::HideBanner(const std::string& adUnitId) {
    {
        std::lock_guard lock(_mutex);
        auto it = _banners.find(adUnitId);
        if (it == _banners.end()) {
            return;
        }
        it->second.visible = false;
    }
    RefreshBanner();
}

void LocalMediationSdk::DestroyBanner(const std::string& adUnitId) {
    {
        std::lock_guard lock(_mutex);
        // A pending load that finds its slot gone raises nothing.
        _banners.erase(adUnitId);
    }
    RefreshBanner();
}

void LocalMediationSdk::LoadInterstitial(const std::string& adUnitId) {
    StartLoad(Format::Interstitial, adUnitId);
}

void LocalMediationSdk::ShowInterstitial(const std::string& adUnitId) {
    ShowFullScreen(Format::Interstitial, adUnitId);
}

bool LocalMediationSdk::IsInterstitialReady(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    // Uses find rather than the index operator, so asking about an unknown unit answers false and
    // adds no slot.
    const auto it = _interstitials.find(adUnitId);
    return it != _interstitials.end() && it->second.ready;
}

void LocalMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    StartLoad(Format::Rewarded, adUnitId);
}

void LocalMediationSdk::ShowRewardedAd(const std::string& adUnitId) {
    ShowFullScreen(Format::Rewarded, adUnitId);
}

bool LocalMediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _rewarded.find(adUnitId);
    return it != _rewarded.end() && it->second.ready;
}

// Moves the clock but not the presenter, which the pump's Update advances. Must not be called from
// an event handler: it would wait for the very delivery it is running in.
void LocalMediationSdk::Advance(double now) {
    EnsurePump();
    AdvanceClock(now);
}

void LocalMediationSdk::AdvanceClock(double now) {
    // Most frames nothing is due yet. Between two calls the worker is idle (each call waits for it), so only
    // this thread has queued since, and the earliest due time it keeps is exact.
    if (now >= _now.load(std::memory_order_relaxed) && now < _earliestDue.load(std::memory_order_relaxed)) {
        _now.store(now, std::memory_order_relaxed);
        return;
    }
    AdvanceClockToDue(now);
}

void LocalMediationSdk::AdvanceClockToDue(double now) {
    std::unique_lock lock(_mutex);
    const double before = _now.load(std::memory_order_relaxed);
    if (now < before) {
        // A new scene restarts game time: what was pending keeps the rest of its delay.
        for (Item& item : _queue) {
            // For example, an item due at 101.5 when the clock falls from 100 to 0 becomes due at
            // 1.5.
            item.due += now - before;
        }
    }
    _now.store(now, std::memory_order_relaxed);
    // An item leaves the queue before it is run, so an empty queue alone doesn't prove that its
    // handler has finished; _delivering covers that gap.
    const auto nothingDue = [this, now] {
        return !_delivering && std::none_of(_queue.begin(), _queue.end(),
                                            [now](const Item& item) { return item.due <= now; });
    };
    const bool due = !nothingDue();
    if (due) {
        _wake.notify_all();
        // Releases the lock while waiting. Events queued by handlers with no delay are due at this
        // same time, so they are delivered before the wait ends.
        _idle.wait(lock, nothingDue);
    }
    // Computed afresh after the wait, as deliveries remove items and may add others, and on the
    // path with nothing due because the shift above may have moved every item.
    double earliest = std::numeric_limits<double>::infinity();
    for (const Item& item : _queue) {
        earliest = std::min(earliest, item.due);
    }
    _earliestDue.store(earliest, std::memory_order_relaxed);
    if (!due) {
        return;
    }
    lock.unlock();
    // Banner loads finish on the worker, but the presenter is told here, on the caller's thread.
    // RefreshBanner takes the lock itself, hence the unlock.
    RefreshBanner();
}

int LocalMediationSdk::pendingEventCount() const {
    std::lock_guard lock(_mutex);
    // Doesn't count an item whose delivery is under way, as it has already left the queue.
    return static_cast<int>(_queue.size());
}

void LocalMediationSdk::Reset() {
    {
        std::unique_lock lock(_mutex);
        // Keeps a running delivery from writing into state that has just been cleared. For the
        // same reason Reset must not be called from an event handler, which would wait for itself.
        _idle.wait(lock, [this] { return !_delivering; });
        _queue.clear();
        _banners.clear();
        _interstitials.clear();
        _rewarded.clear();
        _initialized = false;
        _initializing = false;
        _consent = false;
        _now.store(0.0, std::memory_order_relaxed);
        _earliestDue.store(std::numeric_limits<double>::infinity(), std::memory_order_relaxed);
    }
    // The same requests after a Reset meet the same delays and failures as before.
    _random.seed(_knobs.seed);
    _headless = HeadlessAdPresenter();
    if (LocalMediationPump* pump = _pump.get()) {
        pump->Detach();
    }
    // The next Schedule or Advance made with a current scene creates a new pump.
    _pump.reset();
}

void LocalMediationSdk::Schedule(double delay, std::function<void()> deliver) {
    EnsurePump();
    {
        std::lock_guard lock(_mutex);
        const double due = _now.load(std::memory_order_relaxed) + std::max(0.0, delay);
        _queue.push_back({due, _nextOrder++, std::move(deliver)});
        // Lowering the earliest time here is what makes the quick path give way: a delay of 0 sets
        // it to the present time, so the next AdvanceClock goes to the worker. The worker isn't
        // woken from here.
        _earliestDue.store(std::min(_earliestDue.load(std::memory_order_relaxed), due),
                           std::memory_order_relaxed);
    }
    EnsureWorker();
}

void LocalMediationSdk::StartLoad(Format format, const std::string& adUnitId) {
    uint64_t generation = 0;
    bool alreadyReady = false;
    {
        std::lock_guard lock(_mutex);
        Slot& slot = SlotsOf(format)[adUnitId];
        if (slot.loading) {
            return;  // the load under way answers this request too
        }
        alreadyReady = slot.ready;
        // Marked under the lock before anything is queued, so a second request sees the load and
        // returns above.
        slot.loading = !alreadyReady;
        generation = ++slot.generation;
    }
    if (alreadyReady) {
        // An advert that is ready is reported again rather than loaded twice.
        Schedule(0.0, [this, format, adUnitId, generation] {
            {
                std::lock_guard lock(_mutex);
                const auto& slots = SlotsOf(format);
                const auto it = slots.find(adUnitId);
                // The advert may have been shown since, in which case it is no longer ready. If a
                // ready unit is asked for twice before the report, the first report finds a newer
                // generation and just the second is raised.
                if (it == slots.end() || it->second.generation != generation || !it->second.ready) {
                    return;
                }
            }
            RaiseLoaded(format, adUnitId);
        });
        return;
    }
    std::uniform_real_distribution<double> span(_knobs.loadDelayMin, _knobs.loadDelayMax);
    // Drawn before the outcome is known, so an offline load uses up one random number as well.
    double delay = span(_random);
    int32_t error = 0;
    if (!online()) {
        error = kErrorNoConnection;
        delay = _knobs.loadDelayMin;
    } else if (Roll(_knobs.loadFailureRate)) {
        error = kErrorNetwork;
    } else if (!Roll(_knobs.fillRate)) {
        error = kErrorNoFill;
    }
    Schedule(delay, [this, format, adUnitId, generation, error] {
        {
            std::lock_guard lock(_mutex);
            auto& slots = SlotsOf(format);
            const auto it = slots.find(adUnitId);
            if (it == slots.end() || it->second.generation != generation) {
                return;  // destroyed or asked again meanwhile
            }
            it->second.loading = false;
            it->second.ready = error == 0;
        }
        if (error == 0) {
            RaiseLoaded(format, adUnitId);
        } else {
            RaiseLoadFailed(format, adUnitId, error);
        }
    });
}

void LocalMediationSdk::ShowFullScreen(Format format, const std::string& adUnitId) {
    bool ready = false;
    {
        std::lock_guard lock(_mutex);
        auto& slots = SlotsOf(format);
        const auto it = slots.find(adUnitId);
        ready = it != slots.end() && it->second.ready;
        if (ready) {
            // Cleared before the display is attempted, so a failed display also uses the advert up
            // and a new load is needed.
            it->second.ready = false;  // an advert is shown once
        }
    }
    AdMediationEvents& on = events();
    const bool rewarded = format == Format::Rewarded;
    auto& displayFailed = rewarded ? on.rewardedDisplayFailed : on.interstitialDisplayFailed;
    // The order matters for repeatable runs: the failure roll takes a random number only when
    // there is an advert and the presenter is free.
    if (!ready || presenter().isShowingFullScreen() || Roll(_knobs.displayFailureRate)) {
        const int32_t error = ready ? kErrorDisplay : kErrorNotReady;
        Schedule(0.0, [&displayFailed, adUnitId, error] { displayFailed.Raise(adUnitId, error); });
        return;
    }
    auto& displayed = rewarded ? on.rewardedDisplayed : on.interstitialDisplayed;
    auto& hidden = rewarded ? on.rewardedHidden : on.interstitialHidden;
    FullScreenAdCallbacks callbacks;
    if (rewarded) {
        callbacks.onReward = [this, adUnitId] {
            Schedule(0.0, [this, adUnitId] {
                events().rewardedReceivedReward.Raise(adUnitId, {"reward", 1});
            });
        };
    }
    callbacks.onClosed = [this, &hidden, adUnitId] {
        Schedule(0.0, [&hidden, adUnitId] { hidden.Raise(adUnitId); });
    };
    // Queued before the presenter starts, so even if it calls back at once, the reward and hidden
    // events get a later order number and follow this one.
    Schedule(0.0, [&displayed, adUnitId] { displayed.Raise(adUnitId); });
    presenter().ShowFullScreen(rewarded ? FullScreenAdKind::Rewarded : FullScreenAdKind::Interstitial,
                               adUnitId, std::move(callbacks));
}

// The maps are guarded by _mutex: callers hold it when they ask and for as long as they use the
// reference.
std::map<std::string, LocalMediationSdk::Slot>& LocalMediationSdk::SlotsOf(Format format) {
    return format == Format::Banner ? _banners
                                    : (format == Format::Interstitial ? _interstitials : _rewarded);
}

const std::map<std::string, LocalMediationSdk::Slot>& LocalMediationSdk::SlotsOf(Format format) const {
    return format == Format::Banner ? _banners
                                    : (format == Format::Interstitial ? _interstitials : _rewarded);
}

// Called without the lock, so a handler can ask the network about its state.
void LocalMediationSdk::RaiseLoaded(Format format, const std::string& adUnitId) {
    AdMediationEvents& on = events();
    switch (format) {
        case Format::Banner:
            on.bannerLoaded.Raise(adUnitId);
            break;
        case Format::Interstitial:
            on.interstitialLoaded.Raise(adUnitId);
            break;
        case Format::Rewarded:
            on.rewardedLoaded.Raise(adUnitId);
            break;
    }
}

void LocalMediationSdk::RaiseLoadFailed(Format format, const std::string& adUnitId, int32_t error) {
    AdMediationEvents& on = events();
    switch (format) {
        case Format::Banner:
            on.bannerLoadFailed.Raise(adUnitId, error);
            break;
        case Format::Interstitial:
            on.interstitialLoadFailed.Raise(adUnitId, error);
            break;
        case Format::Rewarded:
            on.rewardedLoadFailed.Raise(adUnitId, error);
            break;
    }
}

void LocalMediationSdk::RefreshBanner() {
    bool visible = false;
    AdBannerPosition position = AdBannerPosition::BottomCenter;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, slot] : _banners) {
            // There is a single strip for all banners; with several showing, the position comes
            // from the last in order of id.
            if (slot.visible && slot.ready) {
                visible = true;
                position = slot.position;
            }
        }
    }
    if (visible != presenter().isBannerVisible()) {
        presenter().SetBannerVisible(visible, position);
    }
}

bool LocalMediationSdk::Roll(double share) {
    // A share of 0 or 1 is decided without a random number, so such knobs don't shift the sequence
    // for the other rolls. Otherwise a share of 0.9 passes a draw of 0.85 and rejects 0.95.
    if (share <= 0.0) {
        return false;
    }
    if (share >= 1.0) {
        return true;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < share;
}

bool LocalMediationSdk::online() const {
    return (_reachability ? *_reachability : NetworkReachability::Current()).isReachable();
}

void LocalMediationSdk::EnsureWorker() {
    std::lock_guard lock(_mutex);
    // The thread starts with the first scheduled event and is kept through a Reset; once shutdown
    // has begun, no new one is started.
    if (!_worker.joinable() && !_stop) {
        _worker = std::thread([this] { WorkerLoop(); });
    }
}

void LocalMediationSdk::EnsurePump() {
    Scene* scene = Scene::current();
    // Without a scene nothing drives the clock by itself, and Advance has to be called by hand.
    if (!scene) {
        return;
    }
    if (LocalMediationPump* pump = _pump.get()) {
        if (&pump->scene() == scene && !pump->sceneObject().destroyPending()) {
            return;
        }
        // The old pump may live on for a while; left attached, it would drive the clock alongside
        // the new one.
        pump->Detach();
    }
    SceneObject* host = scene->CreateObject("LocalMediationSdk");
    host->KeepAcrossScenes();
    auto* pump = host->AddComponent<LocalMediationPump>(*this);
    _pump = pump->RefTo(pump);
}

void LocalMediationSdk::WorkerLoop() {
    std::unique_lock lock(_mutex);
    while (true) {
        const double now = _now.load(std::memory_order_relaxed);
        auto next = _queue.end();
        for (auto it = _queue.begin(); it != _queue.end(); ++it) {
            // Picks the earliest due item, and among equal times the one queued first, so events
            // scheduled together keep their order.
            if (it->due <= now && (next == _queue.end() || it->due < next->due ||
                                   (it->due == next->due && it->order < next->order))) {
                next = it;
            }
        }
        // Checked ahead of the delivery, so shutdown doesn't work through the remaining items.
        if (_stop) {
            return;
        }
        if (next == _queue.end()) {
            _idle.notify_all();
            // Returns on a clock step with something due, at shutdown or spuriously; the loop
            // scans the queue again in each case.
            _wake.wait(lock);
            continue;
        }
        std::function<void()> deliver = std::move(next->deliver);
        // Taken out before the lock is released, because a Schedule during the delivery may
        // reallocate the vector and invalidate the iterator.
        _queue.erase(next);
        _delivering = true;
        lock.unlock();
        deliver();
        lock.lock();
        _delivering = false;
    }
}

}  // namespace orb
