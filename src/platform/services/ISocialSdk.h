#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace orb {

// One value of an app event's parameters: text, a whole number, a number or a flag.
using AppEventValue = std::variant<std::string, int64_t, double, bool>;
using AppEventParameters = std::map<std::string, AppEventValue>;

// The social network's SDK as the game uses it: initialisation and app-event logging. LocalSocialSdk is
// ours; a phone port puts the network's own SDK behind this.
class ISocialSdk {
  public:
    using InitCallback = std::function<void()>;

    virtual ~ISocialSdk() = default;

    // Starts the SDK; onInitComplete runs once it is ready, always on the main thread and never inside this
    // call. Calling it again after the SDK is ready reports ready again, on a later frame.
    virtual void Init(InitCallback onInitComplete) = 0;
    virtual bool isInitialized() const = 0;

    // Records one app event: its name, an amount to add up (absent: none) and its parameters.
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const AppEventParameters& parameters) = 0;

    // The social login (log in with read permissions, the access token and the user's id) joins here when it
    // is built; nothing of the game calls into login yet.
};

}  // namespace orb
