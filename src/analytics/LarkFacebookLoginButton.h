#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace orb {

class Scene;
class SceneObject;
struct SocialLoginResult;

// The social login button: the player logs in with the social network once; the first login that goes
// through is reported to the statistics server and the button hides itself for good on this installation.
class LarkFacebookLoginButton : public Component {
  public:
    static constexpr const char* KEY_LOGINS_COUNT = "facebook_logins_count";
    static constexpr const char* PERMISSION_PUBLIC_PROFILE = "public_profile";
    static constexpr const char* PERMISSION_EMAIL = "email";

    // Logins that went through on this installation, from the preference store (0 when never set).
    static int32_t successfullLoginsCount();
    static void setSuccessfullLoginsCount(int32_t count);

    // Builds the button into parent (an element of a canvas, such as the settings area): a holder that
    // fills parent, carrying this component, and a pill button over it whose click is Login.
    static LarkFacebookLoginButton* Attach(Scene& scene, SceneObject* parent);

    // Bound to the button's click. A second click while a login is open does nothing.
    void Login();

    const std::string& advertisingID() const { return _advertisingID; }
    bool loginInProgress() const { return _loginInProgress; }

  protected:
    // Starts the social SDK's initialisation.
    void Awake() override;
    // Hidden at once after a login on this installation.
    void OnEnable() override;
    void Start() override;

  private:
    void InitCallback();
    Routine RequestAdvertisingID();
    void OnLoginResult(const SocialLoginResult& result);
    Routine ReportLoginSuccess();
    // Switches off the first button in this object or below it, inactive ones included.
    void Hide();

    std::string _advertisingID;
    bool _loginInProgress = false;
    bool _warnedNoServer = false;
};

}  // namespace orb
