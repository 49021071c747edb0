#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace orb {

class SceneObject;

// A short full-screen overlay put up before an interstitial and taken down when it closes (or after a
// while, when none does).
class LoadingScreenPopup : public Component {
  public:
    static LoadingScreenPopup* instance();

    float timeToShowBefore() const { return _timeToShowBefore; }
    bool isShowing() const { return _isShowing; }
    float timer() const { return timer_; }

    void Show();
    // Added to the default interstitial's onAdClosed list while the overlay waits for the close.
    void OnAdClosed();

    // Scene set-up.
    void setPanel(SceneObject* panel);
    void setTimes(float timeToShowBefore, float timeToShow) {
        _timeToShowBefore = timeToShowBefore;
        _timeToShow = timeToShow;
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Routine Showing();
    void SetPanel(bool on);

    inline static Ref<LoadingScreenPopup> _instance;
    Ref<SceneObject> _panel;
    float _timeToShowBefore = 2.0f;
    float _timeToShow = 4.0f;
    bool _isShowing = false;
    float timer_ = 0.0f;
    Subscription _closedSubscription;
};

}  // namespace orb
