/*
 * Registers one live back-end, starts the social SDK from it and turns tracking events into the
 * SDK's app events. Awake has to register the instance before Start, which asks for initialisation
 * only on the registered one.
 */
#include "analytics/FacebookEventTracker.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/SocialSdk.h"

namespace orb {

void FacebookEventTracker::Awake() {
    if (FacebookEventTracker* live = _instance.get(); live && live != this) {
        scene().Destroy(&sceneObject());
        return;
    }
    _instance = RefTo(this);
    sceneObject().KeepAcrossScenes();
}

void FacebookEventTracker::Start() {
    // Keeps an unregistered duplicate from asking the SDK to initialise again.
    if (_instance.raw() != this) {
        return;
    }
    // The SDK answers on a later frame; by then this back-end may be gone.
    SocialSdk::Current().Init([self = RefTo(this)] {
        if (FacebookEventTracker* tracker = self.get()) {
            tracker->OnInitializationCompleted();
        }
    });
}

void FacebookEventTracker::OnDestroy() {
    // A duplicate going away must leave the first one's registration in place.
    if (_instance.raw() == this) {
        _instance.reset();
    }
}

void FacebookEventTracker::LogEvent(const TrackingEvent& eventToTrack) {
    AppEventParameters parameters;
    for (const auto& [key, value] : eventToTrack.parameters()) {
        parameters.emplace(key, value);
    }
    SocialSdk::Current().LogAppEvent(eventToTrack.name, 0.0, parameters);
}

}  // namespace orb
