#pragma once

#include <string>
#include <vector>

#include "analytics/TrackingEvent.h"
#include "platform/core/Component.h"

namespace orb {

// The base of every analytics back-end: it holds events back, in arrival order, until its SDK reports that it
// is initialised, then sends them and everything after straight through. There is no way back.
class TrackingPlatform : public Component {
  public:
    bool isInitialized() const { return _isInitialized; }
    const std::vector<TrackingEvent>& eventsWaitingForInitialization() const {
        return _eventsWaitingForInitialization;
    }

    // Sends the event when initialised ("Logging Event..."), else queues it ("<class> not initialized").
    void LogEventIfInitialized(TrackingEvent eventToTrack);

  protected:
    // Called by the back-end when its SDK is ready: sends the waiting events in arrival order.
    void OnInitializationCompleted();
    // The back-end's own sending.
    virtual void LogEvent(const TrackingEvent& eventToTrack) = 0;

  private:
    // The class name without namespaces, for the log.
    std::string ClassName() const;

    bool _isInitialized = false;
    std::vector<TrackingEvent> _eventsWaitingForInitialization;
};

}  // namespace orb
