/*
 * Decides reachability from a switch and a list of game-time periods, without asking the network
 * itself. Callers get the override if one is set, else the single local object.
 */
#include "platform/services/NetworkReachability.h"

#include "platform/core/Scene.h"

namespace orb {
namespace {

INetworkReachability*& Override() {
    static INetworkReachability* reachability = nullptr;
    return reachability;
}

}  // namespace

bool LocalNetworkReachability::isReachable() const {
    if (_offline) {
        return false;
    }
    if (_periods.empty()) {
        return true;
    }
    const Scene* scene = Scene::current();
    if (!scene) {
        return true;
    }
    const double now = scene->clock().time();
    for (const Period& period : _periods) {
        // The end is exclusive: a period from 10 lasting 5 seconds is offline at 10 and reachable
        // again at 15.
        if (now >= period.from && now < period.to) {
            return false;
        }
    }
    return true;
}

void LocalNetworkReachability::AddOfflinePeriod(double from, double seconds) {
    // A zero, negative or NaN length adds no period.
    if (seconds > 0.0) {
        _periods.push_back({from, from + seconds});
    }
}

INetworkReachability& NetworkReachability::Current() {
    if (INetworkReachability* reachability = Override()) {
        return *reachability;
    }
    return Local();
}

LocalNetworkReachability& NetworkReachability::Local() {
    static LocalNetworkReachability local;
    return local;
}

void NetworkReachability::SetCurrent(INetworkReachability* reachability) {
    Override() = reachability;
}

}  // namespace orb
