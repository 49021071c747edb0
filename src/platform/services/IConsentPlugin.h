#pragma once

#include <functional>
#include <string>

namespace orb {

// The consent plugin as the consent bridge calls it: ask the user once, answer later by message to a named
// receiver ("submitUserConsentAnalytics", "submitUserConsentAds", each with "true" or "false").
class IConsentPlugin {
  public:
    using SendMessage = std::function<void(const std::string& objectName, const std::string& method,
                                           const std::string& value)>;

    virtual ~IConsentPlugin() = default;
    virtual void GetUserConsent(const std::string& publisherId, const std::string& receiverObjectName,
                                SendMessage send) = 0;
};

}  // namespace orb
