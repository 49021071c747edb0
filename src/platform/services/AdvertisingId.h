#pragma once

#include <functional>
#include <string>

namespace orb {

// The device's advertising identifier, asked for asynchronously. The local one is a random identifier made
// once and kept in the preference store, with tracking enabled; the answer may come on any thread.
class AdvertisingId {
  public:
    using Answer = std::function<void(std::string id, bool trackingEnabled, std::string error)>;
    using Source = std::function<void(Answer)>;

    AdvertisingId() = delete;

    static void Request(Answer answer);
    // Replaces the source (a port's or a test's); an empty one restores the local source.
    static void SetSource(Source source);
};

}  // namespace orb
