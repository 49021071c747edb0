#pragma once

#include <cstdint>
#include <functional>

#include "platform/device/DateTime.h"
#include "platform/routine/Routine.h"

namespace orb {

// The advertising clock, delayed actions and the wait for the network, for the ads manager and its units.
// The routines run on the registered ads manager's scene object.
class AdNetworksHelper {
  public:
    // Seconds between tests of the network while waiting for it.
    static constexpr float kConnectionPollSeconds = 5.0f;

    bool isInternetConnectionAvailable() const;

    // Whole seconds from 2017-01-01 00:00:00 UTC to the game's UTC clock, cut towards zero.
    static int32_t CurrentTime();
    // The same for any date; a date outside what 32 bits hold gives the nearest limit.
    static int32_t SecondsSince2017(const DateTime& utc);

    // Runs action after delay seconds of game time; never inside this call, even for a delay of 0.
    void ActionDelayed(std::function<void()> action, float delay) const;
    // Runs action as soon as the network is reachable: inside this call when it is already, else at the first
    // test (every 5 s of game time) that finds it.
    void WaitInternetConnection(std::function<void()> action) const;

  private:
    static Routine Delayed(std::function<void()> action, float delay);
    static Routine _WaitInternetConnection(const AdNetworksHelper* helper, std::function<void()> action);
};

}  // namespace orb
