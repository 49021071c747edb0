#pragma once

#include <vector>

#include "platform/services/INetworkReachability.h"

namespace orb {

// Our own reachability for desktop and tests: reachable unless told otherwise, either at once (SetOffline)
// or over periods of game time (AddOfflinePeriod), so a run can lose the network for a while.
class LocalNetworkReachability final : public INetworkReachability {
  public:
    // Reads the game time of the current scene; outside a scene only SetOffline counts.
    bool isReachable() const override;

    void SetOffline(bool offline) { _offline = offline; }
    // Offline from game second from for seconds seconds.
    void AddOfflinePeriod(double from, double seconds);
    void ClearOfflinePeriods() { _periods.clear(); }

  private:
    struct Period {
        double from;
        double to;
    };
    bool _offline = false;
    std::vector<Period> _periods;
};

// The process-wide reachability: our LocalNetworkReachability unless a port or a test puts another in place.
class NetworkReachability {
  public:
    NetworkReachability() = delete;

    static INetworkReachability& Current();
    static LocalNetworkReachability& Local();
    // The caller keeps reachability alive while it is current; nullptr restores the local one.
    static void SetCurrent(INetworkReachability* reachability);
};

}  // namespace orb
