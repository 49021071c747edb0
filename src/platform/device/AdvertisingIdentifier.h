#pragma once

#include <functional>
#include <string>

namespace orb {

// What the platform answers when asked for the advertising identifier.
struct AdvertisingIdAnswer {
    std::string advertisingId;
    // False when the player limited ad tracking: the identifier must not be used then.
    bool trackingEnabled = false;
    std::string error;
};

// The platform's asynchronous query of the device's advertising identifier. The callback may run on any
// thread (hand it to the main thread with AsyncAnswer); a phone port puts the system's query behind this.
class IAdvertisingIdentifier {
  public:
    using Callback = std::function<void(AdvertisingIdAnswer)>;
    virtual ~IAdvertisingIdentifier() = default;
    virtual void Request(Callback callback) = 0;
};

// Our own for desktop and tests: a random identifier made once and kept in the preference store, answered
// at once; tracking is enabled unless a knob limits it.
class LocalAdvertisingIdentifier final : public IAdvertisingIdentifier {
  public:
    static constexpr const char* KEY_ADVERTISING_ID = "LOCAL_ADVERTISING_ID";

    void Request(Callback callback) override;

    // Knob: the player limited ad tracking.
    void setTrackingLimited(bool limited) { _trackingLimited = limited; }

  private:
    bool _trackingLimited = false;
};

// The process-wide query that the ads and the statistics both ask, so the game reports one identifier
// for the device everywhere: the local one unless a port or a test puts another in place.
class AdvertisingIdentifier {
  public:
    AdvertisingIdentifier() = delete;
    static IAdvertisingIdentifier& Current();
    // The caller keeps provider alive while it is current; nullptr restores the local one.
    static void SetCurrent(IAdvertisingIdentifier* provider);
};

}  // namespace orb
