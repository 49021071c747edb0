/*
 * Answers the field's advertising questions through the ads manager; without a manager no advert
 * counts as showing and none is shown.
 */
#include "field/FieldServices.h"

#include "ads/AdNetworksManager.h"

namespace orb {

bool FieldServices::isAdShowing() const {
    const AdNetworksManager* ads = AdNetworksManager::instance();
    return ads && (ads->IsShowingInterstitial() || ads->IsShowingRewardedVideo());
}

void FieldServices::ShowInterstitial() {
    if (AdNetworksManager* ads = AdNetworksManager::instance()) {
        ads->ShowInterstitial();
    }
}

}  // namespace orb
