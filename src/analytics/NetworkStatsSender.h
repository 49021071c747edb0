#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "persistence/SceneSingleton.h"
#include "platform/routine/Routine.h"

namespace orb {

// Reports a progress figure of the player (the unlock count) to the statistics server, one GET per figure;
// the answer only reaches the log.
class NetworkStatsSender : public SceneSingleton<NetworkStatsSender> {
  public:
    static constexpr const char* LOG_ERROR = "= Request Error: ";
    static constexpr const char* LOG_RESPONSE = "= Request responce: ";

    void SubmitAmount(int32_t amount);
    // The game has no caller of it.
    void SubmitScore(int32_t score);
    // Sends a GET to the full address; its outcome is logged unless this sender is gone or switched off.
    void _Send(const std::string& statsStr);

    // The identifier the requests carry: empty until the platform answers, and when ad tracking is limited.
    const std::string& advertisingID() const { return _advertisingID; }

  protected:
    // Asks the platform for the advertising identifier.
    void Start() override;

  private:
    // Nothing when no usable server is set.
    std::optional<std::string> StatsString(int32_t score, const std::string& name);
    Routine SendRequest(std::string requestUri);
    Routine RequestAdvertisingID();

    std::string _advertisingID;
    bool _warnedNoServer = false;
};

}  // namespace orb
