/*
 * Gets the player's two consent answers and passes them to a receiver object as text messages.
 * GetUserConsent replays stored answers if it can; otherwise a preset answer or the asker feeds
 * one shared closure that stores first and delivers second.
 */
#include "platform/services/LocalConsentPlugin.h"

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace orb {
namespace {

IConsentPlugin*& Override() {
    static IConsentPlugin* plugin = nullptr;
    return plugin;
}

}  // namespace

LocalConsentPlugin& LocalConsentPlugin::Local() {
    static LocalConsentPlugin local;
    return local;
}

IConsentPlugin& LocalConsentPlugin::Current() {
    if (IConsentPlugin* plugin = Override()) {
        return *plugin;
    }
    return Local();
}

void LocalConsentPlugin::SetCurrent(IConsentPlugin* plugin) {
    Override() = plugin;
}

void LocalConsentPlugin::GetUserConsent(const std::string& /*publisherId*/,
                                        const std::string& receiverObjectName, SendMessage send) {
    // Both keys must exist; with just one stored, the question is put again and both are written.
    if (PreferenceStore::HasKey(KEY_ADS) && PreferenceStore::HasKey(KEY_ANALYTICS)) {
        Deliver(receiverObjectName, send,
                {PreferenceStore::GetInt(KEY_ADS) == 1, PreferenceStore::GetInt(KEY_ANALYTICS) == 1});
        return;
    }
    // Captures copies and not this, because the asker may answer long after this call has
    // returned.
    auto store = [receiverObjectName, send](Answer answer) {
        PreferenceStore::SetInt(KEY_ADS, answer.ads ? 1 : 0);
        PreferenceStore::SetInt(KEY_ANALYTICS, answer.analytics ? 1 : 0);
        Deliver(receiverObjectName, send, answer);
    };
    if (_answer) {
        // The preset answer is stored too, so later calls replay it even if the preset has
        // changed.
        store(*_answer);
    } else if (_asker) {
        _asker(store);
    } else {
        Log::Info("LocalConsentPlugin: nobody to ask; no answer this run");
    }
}

void LocalConsentPlugin::Deliver(const std::string& receiver, const SendMessage& send, Answer answer) {
    // With no send function the answer is still stored, just not reported.
    if (send) {
        send(receiver, "submitUserConsentAnalytics", answer.analytics ? "true" : "false");
        send(receiver, "submitUserConsentAds", answer.ads ? "true" : "false");
    }
}

}  // namespace orb
