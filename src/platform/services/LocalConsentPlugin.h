#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/IConsentPlugin.h"

namespace orb {

// Our own consent plugin: the player's answers are asked once (through the asker the game installs, an
// in-game dialog) and kept in the preference store; headless runs and tests set the answer as a knob.
class LocalConsentPlugin final : public IConsentPlugin {
  public:
    static constexpr const char* KEY_ADS = "LOCAL_CONSENT_ADS";
    static constexpr const char* KEY_ANALYTICS = "LOCAL_CONSENT_ANALYTICS";

    struct Answer {
        bool ads = false;
        bool analytics = false;
    };
    // Puts the question to the player and calls answer once they have chosen.
    using Asker = std::function<void(std::function<void(Answer)> answer)>;

    static LocalConsentPlugin& Local();
    static IConsentPlugin& Current();
    // The caller keeps plugin alive while it is current; nullptr restores the local one.
    static void SetCurrent(IConsentPlugin* plugin);

    // A stored answer is given again; else the knob's answer, else the asker's; with neither, no answer.
    void GetUserConsent(const std::string& publisherId, const std::string& receiverObjectName,
                        SendMessage send) override;

    void setAnswer(std::optional<Answer> answer) { _answer = answer; }
    void setAsker(Asker asker) { _asker = std::move(asker); }

  private:
    static void Deliver(const std::string& receiver, const SendMessage& send, Answer answer);

    std::optional<Answer> _answer;
    Asker _asker;
};

}  // namespace orb
