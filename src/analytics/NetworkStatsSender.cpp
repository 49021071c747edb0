/*
 * Turns a figure into a GET address and runs the request as a routine that waits for the transfer
 * and logs its outcome. Start runs a separate routine for the advertising identifier, and the two
 * meet only in _advertisingID: a figure submitted before the platform answers goes out with an
 * empty gaid instead of waiting. StatsServer decides whether there is an address, and without one
 * no request routine starts.
 */
#include "analytics/NetworkStatsSender.h"

#include "analytics/StatsServer.h"
#include "platform/device/AdvertisingIdentifier.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/AsyncAnswer.h"
#include "platform/device/HttpClient.h"
#include "platform/log/Log.h"

namespace orb {
namespace {

// Cancels the transfer when the routine that waits for it is destroyed first.
struct CancelOnExit {
    std::shared_ptr<HttpRequest> request;
    ~CancelOnExit() {
        if (request && !request->done()) {
            request->Cancel();
        }
    }
};

}  // namespace

void NetworkStatsSender::Start() {
    StartRoutine(RequestAdvertisingID());
}

void NetworkStatsSender::SubmitAmount(int32_t amount) {
    if (auto address = StatsString(amount, "amount")) {
        _Send(*address);
    }
}

void NetworkStatsSender::SubmitScore(int32_t score) {
    if (auto address = StatsString(score, "score")) {
        _Send(*address);
    }
}

void NetworkStatsSender::_Send(const std::string& statsStr) {
    StartRoutine(SendRequest(statsStr));
}

std::optional<std::string> NetworkStatsSender::StatsString(int32_t score, const std::string& name) {
    return StatsServer::GameProgressAddress({{"game_id", AppIdentity::kIdentifier},
                                             {"gaid", _advertisingID},
                                             {name, std::to_string(score)},
                                             {"is_new_record", "true"}},
                                            &_warnedNoServer);
}

// Taken by value: the routine outlives the call that started it, so its frame must own the text.
Routine NetworkStatsSender::SendRequest(std::string requestUri) {
    // Lives in the routine's frame, so it keeps the request, and the response read below, alive
    // across the wait.
    const CancelOnExit transfer{HttpClient::Shared().Get(std::move(requestUri))};
    const HttpRequest* request = transfer.request.get();
    co_await Until([request] { return request->done(); });
    const HttpResponse& response = request->response();
    if (!response.ok()) {
        Log::Warning(LOG_ERROR + StatsServer::LoggedText(response.error));
    } else {
        Log::Info(LOG_RESPONSE + StatsServer::LoggedText(response.body));
    }
}

Routine NetworkStatsSender::RequestAdvertisingID() {
    // Shared with the callback, which may run after this routine is gone; it then fills the answer
    // without touching the sender.
    auto answer = std::make_shared<AsyncAnswer<AdvertisingIdAnswer>>();
    AdvertisingIdentifier::Current().Request(
        [answer](AdvertisingIdAnswer value) { answer->Set(std::move(value)); });
    co_await Until([&answer] { return answer->ready(); });
    // With limited ad tracking the identifier must not leave the device.
    _advertisingID = answer->value().trackingEnabled ? answer->value().advertisingId : "";
}

}  // namespace orb
