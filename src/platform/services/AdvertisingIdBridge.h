#pragma once

#include "platform/device/AdvertisingIdentifier.h"

namespace orb {

// Answers the statistics' advertising-identifier queries from AdvertisingId, the source the ads manager
// asks, so that the game reports one identifier for the device everywhere.
class AdvertisingIdBridge final : public IAdvertisingIdentifier {
  public:
    void Request(Callback callback) override;
};

}  // namespace orb
