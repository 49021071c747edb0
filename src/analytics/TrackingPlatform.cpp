#include "analytics/TrackingPlatform.h"

#include <typeinfo>
#include <utility>

#include "platform/core/TypeName.h"
#include "platform/log/Log.h"

namespace orb {

void TrackingPlatform::LogEventIfInitialized(TrackingEvent eventToTrack) {
    if (_isInitialized) {
        Log::Info("Logging Event...");
        LogEvent(eventToTrack);
    } else {
        Log::Info(ClassName() + " not initialized");
        _eventsWaitingForInitialization.push_back(std::move(eventToTrack));
    }
}

void TrackingPlatform::OnInitializationCompleted() {
    _isInitialized = true;
    // Taken out first, so a back-end that logs while sending can't touch the list being walked.
    std::vector<TrackingEvent> waiting = std::move(_eventsWaitingForInitialization);
    _eventsWaitingForInitialization = {};
    for (TrackingEvent& event : waiting) {
        LogEventIfInitialized(std::move(event));
    }
}

std::string TrackingPlatform::ClassName() const {
    return SimpleTypeName(typeid(*this));
}

}  // namespace orb
