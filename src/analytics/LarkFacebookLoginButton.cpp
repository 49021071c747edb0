/*
 * Runs a one-time social login from a button and reports it to the statistics server. Start
 * fetches the advertising identifier ahead of time, so the report can carry it. A click leads
 * through Login to OnLoginResult, which raises the stored count, starts the report and hides the
 * button. That count, kept in the preference store, is what hides the button on later starts. SDK
 * callbacks hold references that are checked before use, since the component may be gone when they
 * arrive.
 */
#include "analytics/LarkFacebookLoginButton.h"

#include <memory>
#include <vector>

#include "analytics/StatsServer.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AdvertisingIdentifier.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/AsyncAnswer.h"
#include "platform/device/HttpClient.h"
#include "platform/log/Log.h"
#include "platform/services/SocialSdk.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UiFactory.h"

namespace orb {
namespace {

// The social network's own blue, so the player knows the button at a glance.
const Color kFace = Color::FromRgba8(24, 119, 242);

}  // namespace

int32_t LarkFacebookLoginButton::successfullLoginsCount() {
    return PreferenceStore::GetInt(KEY_LOGINS_COUNT, 0);
}

void LarkFacebookLoginButton::setSuccessfullLoginsCount(int32_t count) {
    PreferenceStore::SetInt(KEY_LOGINS_COUNT, count);
}

void LarkFacebookLoginButton::Awake() {
    SocialSdk::Current().Init([self = RefTo(this)] {
        if (LarkFacebookLoginButton* button = self.get()) {
            button->InitCallback();
        }
    });
}

void LarkFacebookLoginButton::InitCallback() {
    // The callback alone doesn't prove success, so the SDK's state is asked before the app is
    // activated.
    if (SocialSdk::Current().isInitialized()) {
        SocialSdk::Current().ActivateApp();
    } else {
        Log::Warning("Failed to Initialize the Facebook SDK");
    }
}

void LarkFacebookLoginButton::OnEnable() {
    if (successfullLoginsCount() > 0) {
        Hide();
    }
}

void LarkFacebookLoginButton::Start() {
    if (successfullLoginsCount() > 0) {
        Hide();
    }
    // Runs for a hidden button as well; hiding doesn't end Start.
    StartRoutine(RequestAdvertisingID());
}

Routine LarkFacebookLoginButton::RequestAdvertisingID() {
    if (!_advertisingID.empty()) {
        co_return;
    }
    // Shared between this routine and the callback, so an answer that comes after the routine has
    // ended still has a live object to write to.
    auto answer = std::make_shared<AsyncAnswer<AdvertisingIdAnswer>>();
    AdvertisingIdentifier::Current().Request(
        [answer](AdvertisingIdAnswer value) { answer->Set(std::move(value)); });
    // The routine gives way until the answer is set. Capturing by reference works because the
    // local lives in the coroutine's frame while it is suspended.
    co_await Until([&answer] { return answer->ready(); });
    // With limited ad tracking the identifier must not leave the device.
    _advertisingID = answer->value().trackingEnabled ? answer->value().advertisingId : "";
}

void LarkFacebookLoginButton::Login() {
    if (_loginInProgress) {
        return;
    }
    // Set before the SDK call, so an answer given during the call itself would still clear it
    // afterwards in OnLoginResult and not be overwritten.
    _loginInProgress = true;
    SocialSdk::Current().LogInWithReadPermissions({PERMISSION_PUBLIC_PROFILE, PERMISSION_EMAIL},
                                                  [self = RefTo(this)](const SocialLoginResult& result) {
                                                      if (LarkFacebookLoginButton* button = self.get()) {
                                                          button->OnLoginResult(result);
                                                      }
                                                  });
}

void LarkFacebookLoginButton::OnLoginResult(const SocialLoginResult& result) {
    // Cleared before the token check, so a login that was cancelled or failed can be tried again
    // with another click.
    _loginInProgress = false;
    // Only whether a token came matters; the token itself goes nowhere.
    if (result.accessToken.empty()) {
        return;
    }
    // Stored before hiding, because OnEnable and Start read this count to decide whether the
    // button stays hidden.
    setSuccessfullLoginsCount(successfullLoginsCount() + 1);
    if (isActiveAndEnabled()) {
        // Hide below doesn't switch off the routine's owner in the layout Attach builds: the
        // component sits on the holder and the button on a child object.
        StartRoutine(ReportLoginSuccess());
    }
    Hide();
}

Routine LarkFacebookLoginButton::ReportLoginSuccess() {
    // The gaid is empty when tracking is limited or the identifier hasn't arrived yet; the report
    // is still sent.
    const auto address = StatsServer::GameProgressAddress(
        {{"game_id", AppIdentity::kIdentifier}, {"gaid", _advertisingID}, {"type", "fb_login"}},
        &_warnedNoServer);
    if (!address) {
        // Without an address nothing is sent; the login still counts and the button still hides.
        co_return;
    }
    // The report goes out even if this button is gone before it ends; its answer isn't examined.
    const std::shared_ptr<HttpRequest> request = HttpClient::Shared().Get(*address);
    co_await Until([&request] { return request->done(); });
}

void LarkFacebookLoginButton::Hide() {
    // The search includes inactive objects, so calling this again finds the same button and
    // changes nothing. It may also find none, as when the component wakes before Attach has added
    // the button.
    if (Button* button = sceneObject().GetComponentInChildren<Button>(true)) {
        button->sceneObject().SetActive(false);
    }
}

LarkFacebookLoginButton* LarkFacebookLoginButton::Attach(Scene& scene, SceneObject* parent) {
    RectTransform* holder = UiFactory::Element(scene, "FacebookLogin", parent);
    UiFactory::Stretch(*holder);
    auto* login = holder->sceneObject().AddComponent<LarkFacebookLoginButton>();
    // Made as a child of the holder, which is where Hide looks for it.
    Button* button = UiFactory::PillButton(scene, "FacebookLoginButton", &holder->sceneObject(), kFace,
                                           "Log in with Facebook", 36.0f);
    UiFactory::Stretch(*button->sceneObject().GetComponent<RectTransform>());
    // The click holds a checked reference, so a click after the component is gone does nothing.
    button->AddListener([self = login->RefTo(login)] {
        if (LarkFacebookLoginButton* target = self.get()) {
            target->Login();
        }
    });
    // The first Start came before the button existed.
    if (successfullLoginsCount() > 0) {
        login->Hide();
    }
    return login;
}

}  // namespace orb
