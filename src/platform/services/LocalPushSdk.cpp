/*
 * Stands in for a push service by logging each step and handing notifications on locally. Setup
 * runs StartInit, then EndInit, and until EndInit is called Deliver drops what arrives. Deliver
 * decides how a notification appears, while Open reports a tap to the registered handler; the two
 * don't depend on each other. PushSdk chooses which implementation callers get.
 */
#include "platform/services/LocalPushSdk.h"

#include "platform/log/Log.h"
#include "platform/services/DesktopNotifications.h"

namespace orb {
namespace {

const char* DisplayName(PushDisplay display) {
    switch (display) {
        case PushDisplay::None:
            return "None";
        case PushDisplay::InAppAlert:
            return "InAppAlert";
        case PushDisplay::Notification:
            return "Notification";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

IPushSdk*& Override() {
    static IPushSdk* sdk = nullptr;
    return sdk;
}

}  // namespace

void LocalPushSdk::StartInit(const std::string& appId) {
    // Just keeps the id; EndInit is what lets notifications through.
    _appId = appId;
    Log::Info("LocalPushSdk: initialisation started for app \"" + appId + "\"");
}

void LocalPushSdk::HandleNotificationOpened(OpenedHandler handler) {
    // Replaces an earlier handler, and an empty one turns the report in Open off.
    _opened = std::move(handler);
    Log::Info("LocalPushSdk: opened-notification handler registered");
}

void LocalPushSdk::EndInit() {
    _initialized = true;
    Log::Info("LocalPushSdk: initialisation ended");
}

void LocalPushSdk::SetInFocusDisplaying(PushDisplay display) {
    _display = display;
    Log::Info(std::string("LocalPushSdk: foreground display ") + DisplayName(display));
}

void LocalPushSdk::Deliver(const PushNotification& notification, bool appInForeground) {
    if (!_initialized) {
        Log::Warning("LocalPushSdk: notification " + notification.id + " arrived before initialisation");
        // The notification is not kept, so it doesn't appear after EndInit either.
        return;
    }
    // The display setting matters only in the foreground: in the background even None leads to a
    // desktop notification, while in the foreground None shows and logs nothing.
    if (!appInForeground || _display == PushDisplay::Notification) {
        DesktopNotifications::Current().ShowNow(notification.title, notification.text);
    } else if (_display == PushDisplay::InAppAlert) {
        Log::Info("LocalPushSdk: in-app alert: " + notification.title);
    }
}

void LocalPushSdk::Open(const PushNotification& notification) {
    Log::Info("LocalPushSdk: notification " + notification.id + " opened");
    if (_opened) {
        _opened(notification);
    }
}

IPushSdk& PushSdk::Current() {
    // An installed replacement wins until SetCurrent is given nullptr. Just the pointer is held,
    // so the replacement must outlive its use here.
    if (IPushSdk* sdk = Override()) {
        return *sdk;
    }
    return Local();
}

LocalPushSdk& PushSdk::Local() {
    static LocalPushSdk local;
    return local;
}

void PushSdk::SetCurrent(IPushSdk* sdk) {
    Override() = sdk;
}

}  // namespace orb
