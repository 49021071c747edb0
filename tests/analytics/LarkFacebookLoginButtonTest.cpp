/*
 * Checks the Facebook login button from the click to the saved count and the report to the
 * statistics server. A scripted SDK holds the callbacks it is given until the test answers them,
 * so a test decides when the start and the login end and with what result. A successful login
 * raises the stored count, hides the button and sends one request, while an unfinished one leaves
 * all three alone. The base fixture supplies the scene, the server and the log, so its SetUp runs
 * first and its TearDown last.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "analytics/LarkFacebookLoginButton.h"
#include "analytics/StatsServerFixture.h"
#include "platform/core/Scene.h"
#include "platform/services/SocialSdk.h"
#include "platform/storage/TextFile.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/UiFactory.h"

namespace orb::test {
namespace {

// A social SDK whose login the test answers by hand.
class ScriptedSocialSdk final : public ISocialSdk {
  public:
    void Init(InitCallback onInitComplete) override { _init = std::move(onInitComplete); }
    bool isInitialized() const override { return initialized; }
    void LogAppEvent(const std::string&, std::optional<double>, const AppEventParameters&) override {}
    void ActivateApp() override { ++activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback callback) override {
        // Records each request before keeping its callback, so the size of this list tells how
        // many logins really reached the SDK.
        asked.push_back(permissions);
        _login = std::move(callback);
    }

    void FinishInit(bool ready) {
        // The state is set before the callback runs, because the callback may ask isInitialized to
        // learn whether the start succeeded.
        initialized = ready;
        if (auto init = std::exchange(_init, {})) {
            init();
        }
    }
    void Answer(const SocialLoginResult& result) {
        // Taking the callback out before calling it means one answer is delivered at most once,
        // and a new login started from inside the callback isn't overwritten. With no login
        // pending, nothing happens.
        if (auto login = std::exchange(_login, {})) {
            login(result);
        }
    }

    bool initialized = false;
    int activations = 0;
    std::vector<std::vector<std::string>> asked;

  private:
    InitCallback _init;
    LoginCallback _login;
};

class LarkFacebookLoginButtonTest : public StatsServerFixture {
  protected:
    void SetUp() override {
        StatsServerFixture::SetUp();
        SocialSdk::SetCurrent(&sdk);
    }
    void TearDown() override {
        SocialSdk::SetCurrent(nullptr);
        StatsServerFixture::TearDown();
    }
    // The two steps give the newly attached component its first frames before a test uses it.
    LarkFacebookLoginButton* MakeButton() {
        Canvas* canvas = UiFactory::ScreenCanvas(h.scene, "Settings");
        auto* login = LarkFacebookLoginButton::Attach(h.scene, &canvas->sceneObject());
        h.Step(2);
        return login;
    }
    // The search includes inactive objects, since tests also ask for the button after it has been
    // hidden.
    static SceneObject& ButtonObject(const LarkFacebookLoginButton& login) {
        return login.sceneObject().GetComponentInChildren<Button>(true)->sceneObject();
    }

    static constexpr const char* kToken = "EAAB-secret-access-token-1234";
    ScriptedSocialSdk sdk;
};

TEST_F(LarkFacebookLoginButtonTest, TheFirstLoginIsCountedReportedAndHidesTheButtonForGood) {
    LarkFacebookLoginButton* button = MakeButton();
    sdk.FinishInit(true);
    EXPECT_EQ(sdk.activations, 1);
    SceneObject& object = ButtonObject(*button);
    ASSERT_TRUE(object.activeSelf());

    object.GetComponent<Button>()->InvokeClick();
    // This second attempt comes while the click's login is still unanswered, so the SDK must have
    // been asked just once.
    button->Login();
    ASSERT_EQ(sdk.asked, (std::vector<std::vector<std::string>>{{"public_profile", "email"}}))
        << "one login at a time, with the read permissions in this order";
    sdk.Answer({kToken, "user-1", false, ""});
    EXPECT_FALSE(object.activeSelf()) << "hidden at once";
    EXPECT_EQ(LarkFacebookLoginButton::successfullLoginsCount(), 1);
    // The request travels on a real connection, so the scene is stepped until the server has seen
    // it rather than checked at once.
    ASSERT_TRUE(StepUntil([&] { return !server.targets().empty(); }));
    EXPECT_EQ(server.targets(),
              std::vector<std::string>{AppQuery() + "38400000-8cf0-11bd-b23e-10b96e40000d&type=fb_login"});

    // The token is a secret: it is in no log line and in no file of the data folder.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder.path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(TextFile::Read(entry.path()).value_or("").find(kToken), std::string::npos)
                << entry.path();
        }
    }

    // A later run: the count is read back and the button is hidden as soon as it is built.
    h.scene.Destroy(&button->sceneObject());
    h.Step();
    // Drops the values held in memory, so the count the new button sees must come from the store.
    PreferenceStore::Reload();
    LarkFacebookLoginButton* again = MakeButton();
    EXPECT_FALSE(ButtonObject(*again).activeSelf());
    // Just the inner button object is hidden. The object that carries the login component stays
    // active.
    EXPECT_TRUE(again->sceneObject().activeSelf());
}

struct UnfinishedLogin {
    const char* name;
    SocialLoginResult result;
};

// GoogleTest calls this to show the case by its name in place of the raw bytes of the struct.
void PrintTo(const UnfinishedLogin& c, std::ostream* os) {
    *os << c.name;
}

class LarkFacebookLoginButtonUnfinished : public LarkFacebookLoginButtonTest,
                                          public testing::WithParamInterface<UnfinishedLogin> {};

TEST_P(LarkFacebookLoginButtonUnfinished, LeavesTheCountAtZeroAndTheButtonShownAndReportsNothing) {
    LarkFacebookLoginButton* button = MakeButton();
    button->Login();
    sdk.Answer(GetParam().result);
    h.Step(5);
    EXPECT_TRUE(ButtonObject(*button).activeSelf());
    EXPECT_EQ(LarkFacebookLoginButton::successfullLoginsCount(), 0);
    // A missing key is stricter than a count of zero: it shows that nothing was written at all.
    EXPECT_FALSE(PreferenceStore::HasKey(LarkFacebookLoginButton::KEY_LOGINS_COUNT));

    button->Login();
    EXPECT_EQ(sdk.asked.size(), 2u) << "the player can try again";
    // An absent request can't be waited for, so a short pause gives a wrongly sent one time to
    // arrive before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(server.targets().empty());
}

// The first result has the cancelled flag set and no error, the second an error text without the
// flag. Both have an empty token.
INSTANTIATE_TEST_SUITE_P(Results, LarkFacebookLoginButtonUnfinished,
                         testing::Values(UnfinishedLogin{"Cancelled", {"", "", true, ""}},
                                         UnfinishedLogin{"Failed", {"", "", false, "network down"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LarkFacebookLoginButtonTest, AnSdkThatFailsToStartIsLoggedAndNotActivated) {
    MakeButton();
    // The start callback runs here but finds isInitialized false, so it must log the failure
    // instead of activating the app.
    sdk.FinishInit(false);
    EXPECT_EQ(sdk.activations, 0);
    EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
}

TEST_F(LarkFacebookLoginButtonTest, ALoginAnsweredAfterTheButtonIsGoneDoesNothing) {
    LarkFacebookLoginButton* button = MakeButton();
    button->Login();
    h.scene.Destroy(&button->sceneObject());
    h.Step();
    // The SDK still holds the callback of the destroyed button, so this answer is a full success
    // delivered too late. It must neither touch the dead component nor raise the count.
    sdk.Answer({kToken, "user-1", false, ""});
    EXPECT_EQ(LarkFacebookLoginButton::successfullLoginsCount(), 0);
}

}  // namespace
}  // namespace orb::test
