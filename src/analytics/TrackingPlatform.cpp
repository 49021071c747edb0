#include "analytics/TrackingPlatform.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>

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
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    if (const auto colon = name.rfind("::"); colon != std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}

}  // namespace orb
