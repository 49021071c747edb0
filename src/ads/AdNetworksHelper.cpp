/*
 * Gives the adverts a clock in whole seconds and two ways to run an action later. ActionDelayed
 * and WaitInternetConnection both start a routine on the registered AdNetworksManager; without one
 * the action is dropped and only an error is logged. The clock counts from the start of 2017 and
 * fits its result into 32 bits.
 */
#include "ads/AdNetworksHelper.h"

#include <cmath>
#include <limits>
#include <utility>

#include "ads/AdNetworksManager.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"
#include "platform/services/NetworkReachability.h"

namespace orb {
namespace {

const DateTime& Epoch2017() {
    static const DateTime epoch = *DateTime::FromParts(2017, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return epoch;
}

// The routines' host: the registered manager, or none (logged) when there is none.
AdNetworksManager* Host() {
    AdNetworksManager* manager = AdNetworksManager::instance();
    if (!manager) {
        Log::Error("#ADS: no ads manager to run a delayed action on");
    }
    return manager;
}

}  // namespace

bool AdNetworksHelper::isInternetConnectionAvailable() const {
    return NetworkReachability::Current().isReachable();
}

int32_t AdNetworksHelper::CurrentTime() {
    return SecondsSince2017(WallClock::UtcNow());
}

int32_t AdNetworksHelper::SecondsSince2017(const DateTime& utc) {
    const double seconds = std::trunc(utc.SecondsSince(Epoch2017()));
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    // Converting a double outside the range of int32_t is undefined, so the limits are returned
    // before the cast; the upper one is reached in 2085.
    if (seconds >= kMax) {
        return std::numeric_limits<int32_t>::max();
    }
    if (seconds <= kMin) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(seconds);
}

void AdNetworksHelper::ActionDelayed(std::function<void()> action, float delay) const {
    if (AdNetworksManager* host = Host()) {
        host->StartRoutine(Delayed(std::move(action), delay));
    }
}

void AdNetworksHelper::WaitInternetConnection(std::function<void()> action) const {
    if (AdNetworksManager* host = Host()) {
        host->StartRoutine(_WaitInternetConnection(this, std::move(action)));
    }
}

// Both routines take the action by value, so it lives in the coroutine's frame after the caller
// has returned.
Routine AdNetworksHelper::Delayed(std::function<void()> action, float delay) {
    co_await Seconds(delay);
    if (action) {
        action();
    }
}

// The helper is kept as a bare pointer across the waits, so it must outlive the routine.
Routine AdNetworksHelper::_WaitInternetConnection(const AdNetworksHelper* helper,
                                                  std::function<void()> action) {
    while (!helper->isInternetConnectionAvailable()) {
        co_await Seconds(kConnectionPollSeconds);
    }
    if (action) {
        action();
    }
}

}  // namespace orb
