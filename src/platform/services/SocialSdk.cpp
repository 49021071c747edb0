/*
 * Hands out the social SDK in use: the override from SetCurrent, else a local one built when first
 * needed.
 */
#include "platform/services/SocialSdk.h"

#include "platform/services/LocalSocialSdk.h"

namespace orb {
namespace {

ISocialSdk*& Override() {
    static ISocialSdk* sdk = nullptr;
    return sdk;
}

}  // namespace

ISocialSdk& SocialSdk::Current() {
    if (ISocialSdk* sdk = Override()) {
        return *sdk;
    }
    static LocalSocialSdk local;
    return local;
}

void SocialSdk::SetCurrent(ISocialSdk* sdk) {
    Override() = sdk;
}

}  // namespace orb
