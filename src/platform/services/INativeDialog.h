#pragma once

#include <functional>
#include <string>

namespace orb {

// A message dialog as the platform shows it: a title, a text, one action button, and a notification when
// it goes away without the button. Phone ports put the system's own dialog behind this.
class INativeDialog {
  public:
    struct Request {
        std::string title;
        std::string message;
        std::string actionLabel = "Ok";
        std::function<void()> onAction;
        std::function<void()> onDismiss;
    };

    virtual ~INativeDialog() = default;
    // Returns at once; the answer arrives through the request's callbacks on the main thread.
    virtual void Show(Request request) = 0;
};

// Without a screen: the dialog is written to the log and dismissed at once.
class LoggedNativeDialog : public INativeDialog {
  public:
    void Show(Request request) override;
};

// The process-wide dialog: the logged one unless the app (an in-game dialog) or a test puts another in place.
class NativeDialog {
  public:
    NativeDialog() = delete;

    static INativeDialog& Current();
    // The caller keeps dialog alive while it is current; nullptr restores the logged one.
    static void SetCurrent(INativeDialog* dialog);
    // The product's name, as dialogs show it for their title.
    static const std::string& ProductName();
};

}  // namespace orb
