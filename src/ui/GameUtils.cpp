/*
 * Builds a one-button native dialog from a message and hands it to the platform's dialog service;
 * both of its callbacks only write a log line.
 */
#include "ui/GameUtils.h"

#include "platform/log/Log.h"
#include "platform/services/INativeDialog.h"

namespace orb {

void GameUtils::ShowPopup(const std::string& message) {
    INativeDialog::Request request;
    request.title = NativeDialog::ProductName();
    request.message = message;
    request.actionLabel = "Ok";
    request.onAction = [] { Log::Info("Ok action callback"); };
    request.onDismiss = [] { Log::Info("dismiss listener"); };
    NativeDialog::Current().Show(std::move(request));
}

}  // namespace orb
