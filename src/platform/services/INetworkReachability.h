#pragma once

namespace orb {

// Whether the device can reach the network (by carrier data or by a local network).
class INetworkReachability {
  public:
    virtual ~INetworkReachability() = default;
    virtual bool isReachable() const = 0;
};

}  // namespace orb
