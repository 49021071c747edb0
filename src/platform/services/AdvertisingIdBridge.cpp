/*
 * Forwards each request to AdvertisingId and packs its three answer values into the callback's one
 * argument. An empty callback drops the answer, though the request still runs.
 */
#include "platform/services/AdvertisingIdBridge.h"

#include <utility>

#include "platform/services/AdvertisingId.h"

namespace orb {

void AdvertisingIdBridge::Request(Callback callback) {
    AdvertisingId::Request(
        [callback = std::move(callback)](std::string id, bool trackingEnabled, std::string error) {
            if (callback) {
                callback({std::move(id), trackingEnabled, std::move(error)});
            }
        });
}

}  // namespace orb
