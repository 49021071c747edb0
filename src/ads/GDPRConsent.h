#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace orb {

class IConsentPlugin;

// The bridge to the consent plugin: asks once per run, at its start, and passes each answer on as it comes.
class GDPRConsent : public Component {
  public:
    static GDPRConsent* instance() { return _instance.get(); }
    static IConsentPlugin& getDefaultPlugin();

    static void GetConsent(const std::string& publisherId, const std::string& receiverObjectName);
    void getConsent(const std::string& publisherId, const std::string& receiverObjectName);

    // The plugin's answers, by name of the receiving object and of the method.
    static void SendMessage(const std::string& objectName, const std::string& method,
                            const std::string& value);
    void submitUserConsentAnalytics(const std::string& value);
    void submitUserConsentAds(const std::string& value);

    std::string publisherID;
    Event<bool> onAdsConsent;
    Event<bool> onAnalyticsConsent;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    inline static Ref<GDPRConsent> _instance;
    inline static int _objectNumber = 0;
};

}  // namespace orb
