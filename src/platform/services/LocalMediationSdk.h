#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/services/HeadlessAdPresenter.h"
#include "platform/services/IAdMediationSdk.h"

namespace orb {

class INetworkReachability;
class LocalMediationPump;
class Scene;

// How the local ad network behaves; every share is 0..1.
struct LocalAdNetworkKnobs {
    // Share of loads that get an advert; the rest fail with kErrorNoFill.
    double fillRate = 0.9;
    // Share of loads that fail with kErrorNetwork although the device is online.
    double loadFailureRate = 0.0;
    // Share of shows that fail to display.
    double displayFailureRate = 0.0;
    // A load takes between these many seconds of game time.
    float loadDelayMin = 0.2f;
    float loadDelayMax = 2.0f;
    float initDelay = 0.5f;
    uint64_t seed = 1;
};

// Our own ad network for desktop and tests. It behaves like a real mediation SDK: loads take a while and
// may not fill or fail, shows may fail to display, nothing loads while the device is offline, and every
// event is raised on the network's worker thread.
//
// Time is game time: a small component in the current scene hands the worker the frame's time, and the
// worker raises everything due by then before the frame goes on, so runs stay repeatable.
class LocalMediationSdk final : public IAdMediationSdk {
  public:
    static constexpr int32_t kErrorNoFill = 204;
    static constexpr int32_t kErrorNetwork = -1000;
    static constexpr int32_t kErrorNoConnection = -1009;
    static constexpr int32_t kErrorDisplay = -23;
    static constexpr int32_t kErrorNotReady = -24;

    LocalMediationSdk();
    ~LocalMediationSdk() override;
    LocalMediationSdk(const LocalMediationSdk&) = delete;
    LocalMediationSdk& operator=(const LocalMediationSdk&) = delete;

    void setKnobs(const LocalAdNetworkKnobs& knobs);
    const LocalAdNetworkKnobs& knobs() const { return _knobs; }
    // Null: the built-in headless presenter. The caller keeps the presenter alive while it is set.
    void setPresenter(IAdPresenter* presenter) { _presenter = presenter; }
    IAdPresenter& presenter() { return _presenter ? *_presenter : _headless; }
    HeadlessAdPresenter& headlessPresenter() { return _headless; }
    // Null: NetworkReachability::Current().
    void setReachability(const INetworkReachability* reachability) { _reachability = reachability; }
    bool hasUserConsent() const;

    void SetHasUserConsent(bool consent) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;

    void CreateBanner(const std::string& adUnitId, AdBannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;

    // Moves the network's clock to now (seconds of game time) and returns once the worker has raised every
    // event due by then. The scene component calls it every frame; a test without a scene can call it.
    void Advance(double now);
    int pendingEventCount() const;
    // Forgets every advert, pending event, the consent and the initialisation, as a new process would start;
    // the knobs stay.
    void Reset();

  private:
    enum class Format { Banner, Interstitial, Rewarded };
    struct Slot {
        bool loading = false;
        bool ready = false;
        // Loads asked for before an older one answered are answered by that one; the generation tells an
        // answer for a slot that was destroyed meanwhile.
        uint64_t generation = 0;
        bool visible = false;
        AdBannerPosition position = AdBannerPosition::BottomCenter;
    };
    struct Item {
        double due;
        uint64_t order;
        std::function<void()> deliver;
    };

    // Main thread: queues a delivery for the worker, delay seconds of game time from now.
    void Schedule(double delay, std::function<void()> deliver);
    void StartLoad(Format format, const std::string& adUnitId);
    void ShowFullScreen(Format format, const std::string& adUnitId);
    std::map<std::string, Slot>& SlotsOf(Format format);
    const std::map<std::string, Slot>& SlotsOf(Format format) const;
    void RaiseLoaded(Format format, const std::string& adUnitId);
    void RaiseLoadFailed(Format format, const std::string& adUnitId, int32_t error);
    void RefreshBanner();
    bool Roll(double share);
    bool online() const;
    void EnsureWorker();
    void EnsurePump();
    // Advance without the pump check, for the pump itself.
    friend class LocalMediationPump;
    void AdvanceClock(double now);
    // AdvanceClock's slow path, kept apart so that the quick one is small enough to inline into the pump.
    void AdvanceClockToDue(double now);
    void WorkerLoop();

    // What the pump reads every frame comes first, side by side: the presenter, the clock's quick path and
    // the headless presenter's show.
    IAdPresenter* _presenter = nullptr;
    // Shared with the worker: written under _mutex except by Advance's quick path, which runs while the
    // worker is idle; atomic so that a worker's spurious wake-up reads it safely.
    std::atomic<double> _now = 0.0;
    // The earliest due time in _queue (infinity when empty), for Advance's quick path.
    std::atomic<double> _earliestDue = std::numeric_limits<double>::infinity();
    HeadlessAdPresenter _headless;
    LocalAdNetworkKnobs _knobs;
    const INetworkReachability* _reachability = nullptr;
    std::mt19937_64 _random;
    Ref<LocalMediationPump> _pump;

    // Everything below is shared with the worker and guarded by _mutex.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::vector<Item> _queue;
    uint64_t _nextOrder = 0;
    bool _delivering = false;
    bool _stop = false;
    bool _consent = false;
    bool _initialized = false;
    bool _initializing = false;
    std::map<std::string, Slot> _banners;
    std::map<std::string, Slot> _interstitials;
    std::map<std::string, Slot> _rewarded;
    std::thread _worker;
};

}  // namespace orb
