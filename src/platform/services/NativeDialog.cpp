/*
 * Answers dialog requests where no native dialog is in place: the request goes to the log and
 * counts as dismissed at once, unless SetCurrent has supplied another dialog.
 */
#include "platform/log/Log.h"
#include "platform/services/INativeDialog.h"

namespace orb {
namespace {
INativeDialog* g_current = nullptr;
}  // namespace

void LoggedNativeDialog::Show(Request request) {
    Log::Info("Dialog \"" + request.title + "\": " + request.message + " [" + request.actionLabel +
              "], dismissed without a screen");
    // Runs before Show returns, so the caller must be ready for it.
    if (request.onDismiss) {
        request.onDismiss();
    }
}

INativeDialog& NativeDialog::Current() {
    static LoggedNativeDialog logged;
    return g_current ? *g_current : logged;
}

void NativeDialog::SetCurrent(INativeDialog* dialog) {
    g_current = dialog;
}

const std::string& NativeDialog::ProductName() {
    static const std::string name = "Orbsmash";
    return name;
}

}  // namespace orb
