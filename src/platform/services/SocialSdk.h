#pragma once

#include "platform/services/ISocialSdk.h"

namespace orb {

// The process-wide social SDK: our LocalSocialSdk unless a port or a test puts another in place.
class SocialSdk {
  public:
    SocialSdk() = delete;

    static ISocialSdk& Current();
    // The caller keeps sdk alive while it is current; nullptr restores the local SDK.
    static void SetCurrent(ISocialSdk* sdk);
};

}  // namespace orb
