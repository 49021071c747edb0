/*
 * Asks the consent plugin for the user's choices and turns its text answers into two bool events.
 * One component registers itself in Awake and outlives scene changes. Start then sends the
 * publisher id and the object's name, and the plugin replies through the static SendMessage, which
 * finds the object by that name and calls the matching handler. The rename in Awake has to come
 * before Start, because the name sent is the address for the answers.
 */
#include "ads/GDPRConsent.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/services/LocalConsentPlugin.h"

namespace orb {

IConsentPlugin& GDPRConsent::getDefaultPlugin() {
    return LocalConsentPlugin::Current();
}

void GDPRConsent::Awake() {
    if (_instance && _instance.get() != this) {
        // A duplicate gives way to the component registered first and takes its whole object with
        // it.
        scene().Destroy(&sceneObject());
        return;
    }
    _instance = RefTo(this);
    sceneObject().KeepAcrossScenes();
    // A name of its own, so the plugin's answers find this object.
    sceneObject().setName(sceneObject().name() + "_" + std::to_string(++_objectNumber));
}

void GDPRConsent::Start() {
    if (_instance.get() == this) {
        GetConsent(publisherID, sceneObject().name());
    }
}

void GDPRConsent::OnDestroy() {
    // Only the registered component clears the reference, so the end of a duplicate leaves the
    // first one in place.
    if (_instance.raw() == this) {
        _instance.reset();
    }
}

void GDPRConsent::GetConsent(const std::string& publisherId, const std::string& receiverObjectName) {
    Log::Info("GDPRConsent: called for publisherId:" + publisherId);
    if (GDPRConsent* bridge = instance()) {
        bridge->getConsent(publisherId, receiverObjectName);
    }
}

void GDPRConsent::getConsent(const std::string& publisherId, const std::string& receiverObjectName) {
    Log::Info("GDPRConsent: static getConsent called for plugin");
    Log::Info("GDPRConsent: receiver object " + receiverObjectName);
    getDefaultPlugin().GetUserConsent(publisherId, receiverObjectName, &GDPRConsent::SendMessage);
}

void GDPRConsent::SendMessage(const std::string& objectName, const std::string& method,
                              const std::string& value) {
    // The receiver is looked up when the answer arrives, so an answer for an object that is gone
    // by then is logged and dropped.
    Scene* scene = Scene::current();
    SceneObject* object = scene ? scene->Find(objectName) : nullptr;
    GDPRConsent* receiver = object ? object->GetComponent<GDPRConsent>() : nullptr;
    if (!receiver) {
        Log::Warning("GDPRConsent: no receiver named " + objectName + " for " + method);
        return;
    }
    if (method == "submitUserConsentAnalytics") {
        receiver->submitUserConsentAnalytics(value);
    } else if (method == "submitUserConsentAds") {
        receiver->submitUserConsentAds(value);
    } else {
        Log::Warning("GDPRConsent: unknown message " + method);
    }
}

void GDPRConsent::submitUserConsentAnalytics(const std::string& value) {
    Log::Info("GDPRConsent: submitUserConsentAnalytics called with value:" + value);
    // Only the exact text "true" counts as consent; "True", "1" or an empty value gives false.
    onAnalyticsConsent.Invoke(value == "true");
}

void GDPRConsent::submitUserConsentAds(const std::string& value) {
    Log::Info("GDPRConsent: submitUserConsentAds called with value:" + value);
    onAdsConsent.Invoke(value == "true");
}

}  // namespace orb
