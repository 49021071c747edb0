/*
 * Covers the screen with a panel until the default interstitial closes or a time limit runs out.
 * Show subscribes to the unit's close event and starts the Showing routine, which counts frame
 * time; OnAdClosed and that routine share _isShowing, and whichever ends the wait hides the panel.
 * Without a manager or an interstitial there is no subscription, and the time limit alone takes
 * the panel down.
 */
#include "ads/LoadingScreenPopup.h"

#include "ads/AdNetworksManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace orb {

LoadingScreenPopup* LoadingScreenPopup::instance() {
    if (!_instance) {
        Scene* scene = Scene::current();
        if (LoadingScreenPopup* found = scene ? scene->FindObjectOfType<LoadingScreenPopup>() : nullptr) {
            _instance = found->RefTo(found);
        }
    }
    return _instance.get();
}

void LoadingScreenPopup::Awake() {
    if (!_instance) {
        _instance = RefTo(this);
        sceneObject().KeepAcrossScenes();
    }
}

void LoadingScreenPopup::OnDestroy() {
    if (_instance.raw() == this) {
        _instance.reset();
    }
}

void LoadingScreenPopup::setPanel(SceneObject* panel) {
    _panel = panel ? panel->ref() : Ref<SceneObject>();
}

void LoadingScreenPopup::Show() {
    if (_isShowing) {
        // A repeated call extends the running wait instead of starting a second routine: with a
        // limit of 4 s, a call at 3 s keeps the panel up until about 7 s.
        timer_ = 0.0f;
        return;
    }
    AdNetworksManager* manager = AdNetworksManager::instance();
    InterstitialAdUnit* unit = manager ? manager->interstitial() : nullptr;
    if (unit) {
        _closedSubscription = unit->onAdClosed.Subscribe([this] { OnAdClosed(); });
    }
    Log::Info("### ADS POPUP - SUB");
    StartRoutine(Showing());
}

Routine LoadingScreenPopup::Showing() {
    SetPanel(true);
    _isShowing = true;
    timer_ = 0.0f;
    while (_isShowing && timer_ < _timeToShow) {
        co_await NextFrame();
        timer_ += scene().clock().deltaTime();
    }
    _isShowing = false;
    // At the limit no close has ended the wait, so the subscription is dropped here; a later close
    // then no longer reaches this overlay.
    if (timer_ >= _timeToShow) {
        _closedSubscription.Unsubscribe();
        Log::Info("### ADS POPUP - UNSUB");
    }
    Log::Info("### ADS POPUP - HIDE1");
    SetPanel(false);
}

void LoadingScreenPopup::OnAdClosed() {
    _closedSubscription.Unsubscribe();
    Log::Info("### ADS POPUP - Closed/UNSUB");
    // Ends the loop in Showing at its next check; the panel is hidden below at once, without
    // waiting for that frame.
    _isShowing = false;
    Log::Info("### ADS POPUP - HIDE2");
    SetPanel(false);
}

void LoadingScreenPopup::SetPanel(bool on) {
    if (SceneObject* panel = _panel.get()) {
        panel->SetActive(on);
    }
}

}  // namespace orb
