/*
 * Answers advertising-identifier requests from a replaceable source or, without one, from an
 * identifier kept in the preference store. The local path runs the answer before Request returns,
 * on the caller's thread.
 */
#include "platform/services/AdvertisingId.h"

#include <cstdio>
#include <random>

#include "platform/storage/PreferenceStore.h"

namespace orb {
namespace {

constexpr const char* kKey = "LOCAL_ADVERTISING_ID";

AdvertisingId::Source& Override() {
    static AdvertisingId::Source source;
    return source;
}

// Lays 122 random bits out as a version 4 UUID: the third group starts with a fixed 4, and 0x8000
// over 14 random bits makes the fourth start with 8, 9, a or b. The 36 characters and their
// terminator fit the buffer.
std::string MakeIdentifier() {
    std::random_device device;
    std::mt19937_64 random(device());
    const uint64_t a = random();
    const uint64_t b = random();
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xfff),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return text;
}

}  // namespace

void AdvertisingId::Request(Answer answer) {
    if (!answer) {
        return;
    }
    if (Override()) {
        Override()(std::move(answer));
        return;
    }
    std::string id = PreferenceStore::GetString(kKey);
    if (id.empty()) {
        id = MakeIdentifier();
        PreferenceStore::SetString(kKey, id);
    }
    answer(id, true, "");
}

void AdvertisingId::SetSource(Source source) {
    Override() = std::move(source);
}

}  // namespace orb
