#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orb {

// One value of an app event's parameters: text, a whole number, a number or a flag.
using AppEventValue = std::variant<std::string, int64_t, double, bool>;
using AppEventParameters = std::map<std::string, AppEventValue>;

// How a social login ended: an access token when it went through; else cancelled by the player, or an error.
struct SocialLoginResult {
    std::string accessToken;
    std::string userId;
    bool cancelled = false;
    std::string error;
};

// The social network's SDK as the game uses it: initialisation, app events and the login. LocalSocialSdk is
// ours; a phone port puts the network's own SDK behind this.
class ISocialSdk {
  public:
    using InitCallback = std::function<void()>;
    using LoginCallback = std::function<void(const SocialLoginResult&)>;

    virtual ~ISocialSdk() = default;

    // Starts the SDK; onInitComplete runs once it is ready, always on the main thread and never inside this
    // call. Calling it again after the SDK is ready reports ready again, on a later frame.
    virtual void Init(InitCallback onInitComplete) = 0;
    virtual bool isInitialized() const = 0;

    // Records one app event: its name, an amount to add up (absent: none) and its parameters.
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const AppEventParameters& parameters) = 0;

    // Tells the network that the app was opened (its app-activation report).
    virtual void ActivateApp() = 0;

    // Asks the player to log in, granting the read permissions in this order. The callback runs once, on the
    // main thread and never inside this call; its result carries an access token only when the login went
    // through. The token is a secret: it is never logged or stored.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          LoginCallback callback) = 0;
};

}  // namespace orb
