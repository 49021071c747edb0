#pragma once

#include "platform/services/IAdMediationSdk.h"

namespace orb {

class LocalMediationSdk;

// The process-wide ad-mediation SDK: our LocalMediationSdk unless a port or a test puts another in place.
class AdMediationSdk {
  public:
    AdMediationSdk() = delete;

    static IAdMediationSdk& Current();
    static LocalMediationSdk& Local();
    // The caller keeps sdk alive while it is current; nullptr restores the local SDK.
    static void SetCurrent(IAdMediationSdk* sdk);
};

}  // namespace orb
