#pragma once

#include "analytics/TrackingPlatform.h"
#include "platform/core/Ref.h"

namespace orb {

// The game's analytics back-end: forwards events to the social-network SDK's app-event logging once the SDK
// is initialised.
class FacebookEventTracker : public TrackingPlatform {
  public:
    // The first live one; a later one destroys its own scene object.
    static FacebookEventTracker* instance() { return _instance.get(); }

  protected:
    void Awake() override;
    // Asks the SDK to initialise, with OnInitializationCompleted as the only callback.
    void Start() override;
    void OnDestroy() override;
    // The parameters as general values, a value to sum of 0.
    void LogEvent(const TrackingEvent& eventToTrack) override;

  private:
    inline static Ref<FacebookEventTracker> _instance;
};

}  // namespace orb
