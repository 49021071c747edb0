/*
 * Picks the process's ad-mediation SDK: each Current call reads one shared pointer that SetCurrent
 * writes, and while that is null returns a local SDK built on first use.
 */
#include "platform/services/AdMediationSdk.h"

#include "platform/services/LocalMediationSdk.h"

namespace orb {
namespace {

IAdMediationSdk*& Override() {
    static IAdMediationSdk* sdk = nullptr;
    return sdk;
}

}  // namespace

IAdMediationSdk& AdMediationSdk::Current() {
    if (IAdMediationSdk* sdk = Override()) {
        return *sdk;
    }
    return Local();
}

LocalMediationSdk& AdMediationSdk::Local() {
    static LocalMediationSdk local;
    return local;
}

void AdMediationSdk::SetCurrent(IAdMediationSdk* sdk) {
    Override() = sdk;
}

}  // namespace orb
