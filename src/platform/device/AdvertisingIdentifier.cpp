/*
 * Answers queries for an advertising identifier, by default with a UUID kept in the preference
 * store. Current returns the provider given to SetCurrent, or else a local one built on first use.
 * The local provider runs the callback on the calling thread before Request returns.
 */
#include "platform/device/AdvertisingIdentifier.h"

#include <cstdio>
#include <random>

#include "platform/storage/PreferenceStore.h"

namespace orb {
namespace {

// A version 4 UUID, the form phones give their advertising identifiers.
std::string RandomUuid() {
    std::random_device device;
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(byte(device));
    }
    // The high half of byte 6 holds the version, 4, and the top two bits of byte 8 the variant,
    // binary 10: 0xFF becomes 0x4F and 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

IAdvertisingIdentifier*& Override() {
    static IAdvertisingIdentifier* provider = nullptr;
    return provider;
}

}  // namespace

void LocalAdvertisingIdentifier::Request(Callback callback) {
    if (!callback) {
        return;
    }
    std::string id = PreferenceStore::GetString(KEY_ADVERTISING_ID);
    if (id.empty()) {
        // A store that can't be written still holds the identifier for this run, and logs why.
        id = RandomUuid();
        PreferenceStore::SetString(KEY_ADVERTISING_ID, id);
    }
    // The identifier is filled in even when tracking is limited, so the receiver has to check
    // trackingEnabled.
    callback({std::move(id), !_trackingLimited, ""});
}

IAdvertisingIdentifier& AdvertisingIdentifier::Current() {
    if (IAdvertisingIdentifier* provider = Override()) {
        return *provider;
    }
    static LocalAdvertisingIdentifier local;
    return local;
}

void AdvertisingIdentifier::SetCurrent(IAdvertisingIdentifier* provider) {
    Override() = provider;
}

}  // namespace orb
