#include "persistence/DelayedActions.h"

#include "persistence/DelayHost.h"
#include "platform/core/Scene.h"

namespace orb {

void DelayedActions::ActionDelayed(std::function<void()> action, float delay) {
    DelayHost* host = DelayHost::instance();
    if (!host || !host->isActiveAndEnabled()) {
        // A switched-off host would refuse the routine: use another active one, or make one.
        host = DelayHost::Reacquire();
        if (!host) {
            Scene::current()->CreateObject("DelayHost")->AddComponent<DelayHost>();
            host = DelayHost::Reacquire();
        }
    }
    host->StartRoutine(Waiting(std::move(action), delay));
}

Routine DelayedActions::Waiting(std::function<void()> action, float delay) {
    co_await Seconds(delay);
    action();
}

}  // namespace orb
