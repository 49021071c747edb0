#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/services/ISocialSdk.h"

namespace orb {

class Scene;
class SocialSdkPump;

// Our own social SDK for desktop and tests: it becomes ready a moment after Init, appends every app event
// as one JSON line to "analytics-events.jsonl" in the data folder (never through a symbolic link), and
// answers logins as its knob says.
//
// Callbacks are delivered by a small component it puts into the current scene (kept across scenes), so they
// always run on the main thread, in a frame after the one that asked.
class LocalSocialSdk final : public ISocialSdk {
  public:
    static constexpr const char* kEventsFileName = "analytics-events.jsonl";
    // Past this size the file becomes "analytics-events.jsonl.1" (replacing the one before) and a new one
    // starts, so the events never fill the disk.
    static constexpr long long kEventsFileCap = 1 << 20;
    static constexpr float kDefaultInitDelay = 0.25f;

    LocalSocialSdk() = default;
    ~LocalSocialSdk() override;
    LocalSocialSdk(const LocalSocialSdk&) = delete;
    LocalSocialSdk& operator=(const LocalSocialSdk&) = delete;

    void Init(InitCallback onInitComplete) override;
    bool isInitialized() const override { return _initialized; }
    // One line: {"time":"<UTC ISO 8601>","name":...,"valueToSum":<number or null>,"parameters":{...}}.
    // Added by the save writer's thread, in order, with a single append each; a line that can't be written
    // is logged and the event dropped. SaveWriter::Shared().Flush() waits until they are on disk.
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const AppEventParameters& parameters) override;

    // Logged, no file written.
    void ActivateApp() override;
    // Answers after loginDelay with the knob's outcome; a login that goes through gets a fresh random token.
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback callback) override;

    // Knob: how the next logins end (default Accept), and the seconds of unscaled frame time they take.
    enum class LoginOutcome { Accept, Cancel, Fail };
    void setLoginOutcome(LoginOutcome outcome) { _loginOutcome = outcome; }
    void setLoginDelay(float seconds) { _loginDelay = seconds < 0.0f ? 0.0f : seconds; }
    // The permissions of the last login asked for.
    const std::vector<std::string>& lastPermissions() const { return _lastPermissions; }
    int loginCount() const { return _loginCount; }
    int activationCount() const { return _activationCount; }

    // Knob: seconds of unscaled frame time from Init to ready (default kDefaultInitDelay). An infinite delay
    // never gets ready, for runs that test the waiting.
    void setInitDelay(float seconds) { _initDelay = seconds < 0.0f ? 0.0f : seconds; }
    float initDelay() const { return _initDelay; }

    // Runs the callbacks that are due. The scene component calls it every frame while any is pending; a
    // loop without a scene can call it itself.
    void Update(int64_t frame, double unscaledTime);
    bool hasPending() const { return !_pending.empty(); }

    static std::filesystem::path EventsFilePath();

  private:
    struct Pending {
        InitCallback callback;
        int64_t askedInFrame;
        double dueAt;
        // An initialisation's answer makes the SDK ready; a login's doesn't.
        bool initializes = true;
    };

    void Schedule(InitCallback callback, float delay, bool initializes);
    void EnsurePump(Scene& scene);

    bool _initialized = false;
    float _initDelay = kDefaultInitDelay;
    float _loginDelay = kDefaultInitDelay;
    LoginOutcome _loginOutcome = LoginOutcome::Accept;
    std::vector<std::string> _lastPermissions;
    int _loginCount = 0;
    int _activationCount = 0;
    std::vector<Pending> _pending;
    Ref<SocialSdkPump> _pump;
};

}  // namespace orb
