#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace orb {

class AdNetworksManager;
class MedleyMainThreadDispatcher;

// One advert format on top of the ad-mediation SDK, as the ads manager drives it.
class AdUnit {
  public:
    enum class LoadStatus { loading = 0, loaded = 1, failed = 2 };
    static const char* LoadStatusName(LoadStatus status);

    AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;
    // Work of SDK events still queued for the main thread is dropped.
    virtual ~AdUnit() { _life->alive = false; }

    // caller: the manager; delay: unused, the manager passes 0.
    virtual void Initialize(AdNetworksManager* caller, bool GDPRConsent, float delay) = 0;
    virtual bool IsLoaded() const { return _loadStatus == LoadStatus::loaded; }
    LoadStatus loadStatus() const { return _loadStatus; }

    Event<> onAdClick;

  protected:
    // Hands an SDK event's work to the main thread, where it runs only while the unit is still live
    // (initialised and not disposed since the event came in).
    void OnMainThread(std::function<void()> work);
    // work, made to do nothing once the unit's current life has ended (for retries and routines).
    std::function<void()> Guarded(std::function<void()> work) const;
    const std::shared_ptr<Lifetime>& life() const { return _life; }
    // Ends the unit's current life: work queued before this never runs.
    void EndLife();
    // The handlers added to the SDK's events; Clear removes them all (waiting out a raise in progress).
    class SdkSubscriptions {
      public:
        ~SdkSubscriptions() { Clear(); }
        template <class SdkEventT, class Handler>
        void Add(SdkEventT& event, Handler handler) {
            const int id = event.Add(std::move(handler));
            _removers.push_back([&event, id] { event.Remove(id); });
        }
        void Clear() {
            for (auto& remove : _removers) {
                remove();
            }
            _removers.clear();
        }
        bool empty() const { return _removers.empty(); }

      private:
        std::vector<std::function<void()>> _removers;
    };

    AdNetworksManager* caller = nullptr;
    bool GDPRConsent = false;
    LoadStatus _loadStatus = LoadStatus::loading;

  private:
    std::shared_ptr<Lifetime> _life = std::make_shared<Lifetime>();
};

// The banner format: a strip at the top or the bottom of the screen.
class BannerAdUnit : public AdUnit {
  public:
    enum class Position { Top = 0, Bottom = 1 };

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Dispose() = 0;

    Position adPosition = Position::Bottom;
};

// The interstitial format: a full-screen advert between two moments of play.
class InterstitialAdUnit : public AdUnit {
  public:
    using Callback = std::function<void()>;

    // Whether the SDK has an advert ready to show (not the load status).
    virtual bool IsLoaded() const override = 0;
    virtual void Show(Callback onAdClosed) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void Dispose() = 0;

    bool isShowing() const { return _isShowing; }
    // Others add themselves here to hear of every close (the loading overlay does).
    Event<> onAdClosed;

  protected:
    Callback _onAdClosed;
    bool _isShowing = false;
};

// The rewarded-video format: a full-screen video that pays the player once watched to its end.
class RewardedAdUnit : public AdUnit {
  public:
    using WatchedCallback = std::function<void(bool)>;

    virtual void Show(WatchedCallback onRewardVideoWatched) = 0;
    virtual void Dispose() = 0;

    bool isShowing() const { return _isShowing; }
    bool videoLoaded() const { return _loadStatus == LoadStatus::loaded; }
    // Run after a rewarded video closes, when set.
    std::function<void()> OnAdClosed;

  protected:
    WatchedCallback OnRewardVideoWatched;
    bool _isShowing = false;
};

}  // namespace orb
