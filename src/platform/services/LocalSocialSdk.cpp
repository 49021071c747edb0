#include "platform/services/LocalSocialSdk.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SaveWriter.h"

namespace orb {

// Drives the SDK's callbacks from the frame loop.
class SocialSdkPump final : public Component {
  public:
    explicit SocialSdkPump(LocalSocialSdk& sdk) : _sdk(&sdk) {}
    void Detach() { _sdk = nullptr; }

  protected:
    // On only while an answer is pending: the SDK switches it on when it queues one.
    void Update() override {
        if (_sdk) {
            _sdk->Update(scene().clock().frameCount(), scene().clock().unscaledTime());
        }
        if (!_sdk || !_sdk->hasPending()) {
            setEnabled(false);
        }
    }

  private:
    LocalSocialSdk* _sdk;
};

namespace {

std::string Dump(const nlohmann::json& json) {
    // Text that isn't UTF-8 is kept readable instead of failing the whole line.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Writes value's last `width` digits ending just before `end`, zeros in front.
void PutDigits(char* end, int value, int width) {
    for (int i = 0; i < width; ++i) {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// 2027-01-02T03:04:05Z. Filled in by hand: printf's machinery, cold by the time an event comes, took a
// quarter of an event's time on the frame. Every field of a date is non-negative and the year has four
// digits.
std::string IsoTime(const DateTime& time) {
    std::string text = "0000-00-00T00:00:00Z";
    char* const at = text.data();
    PutDigits(at + 4, time.year(), 4);
    PutDigits(at + 7, time.month(), 2);
    PutDigits(at + 10, time.day(), 2);
    PutDigits(at + 13, time.hour(), 2);
    PutDigits(at + 16, time.minute(), 2);
    PutDigits(at + 19, time.second(), 2);
    return text;
}

// Appends text as a JSON string. Plain printable ASCII, what events almost always hold, needs no escaping
// and no JSON document; anything else goes through the JSON library.
void AppendString(std::string& line, std::string_view text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
            line += Dump(text);
            return;
        }
    }
    line += '"';
    line += text;
    line += '"';
}

void AppendValue(std::string& line, const AppEventValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        AppendString(line, *text);
    } else if (const auto* number = std::get_if<int64_t>(&value)) {
        line += std::to_string(*number);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        line += *flag ? "true" : "false";
    } else {
        line += Dump(std::get<double>(value));
    }
}

}  // namespace

LocalSocialSdk::~LocalSocialSdk() {
    if (SocialSdkPump* pump = _pump.get()) {
        pump->Detach();
    }
}

void LocalSocialSdk::Init(InitCallback onInitComplete) {
    Schedule(std::move(onInitComplete), _initialized ? 0.0f : _initDelay, true);
}

void LocalSocialSdk::ActivateApp() {
    ++_activationCount;
    Log::Info("LocalSocialSdk: app activated");
}

void LocalSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                              LoginCallback callback) {
    ++_loginCount;
    _lastPermissions = permissions;
    std::string list;
    for (const std::string& permission : permissions) {
        list += (list.empty() ? "" : ", ") + permission;
    }
    Log::Info("LocalSocialSdk: login asked with " + list);
    SocialLoginResult result;
    switch (_loginOutcome) {
        case LoginOutcome::Accept: {
            std::random_device device;
            result.accessToken = "local-" + std::to_string(device()) + std::to_string(device());
            result.userId = "local-user";
            break;
        }
        case LoginOutcome::Cancel:
            result.cancelled = true;
            break;
        case LoginOutcome::Fail:
            result.error = "the local login failed";
            break;
    }
    Schedule(
        [callback = std::move(callback), result = std::move(result)] {
            if (callback) {
                callback(result);
            }
        },
        _loginDelay, false);
}

void LocalSocialSdk::Schedule(InitCallback callback, float delay, bool initializes) {
    Scene* scene = Scene::current();
    if (!scene) {
        Log::Warning("LocalSocialSdk: no scene delivers the answer; call Update every frame");
    }
    const int64_t frame = scene ? scene->clock().frameCount() : 0;
    const double now = scene ? scene->clock().unscaledTime() : 0.0;
    _pending.push_back({std::move(callback), frame, now + delay, initializes});
    if (scene) {
        EnsurePump(*scene);
    }
}

void LocalSocialSdk::Update(int64_t frame, double unscaledTime) {
    // Callbacks may call Init again; those wait for a later frame.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (frame > it->askedInFrame && unscaledTime >= it->dueAt) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) {
        return;
    }
    for (const Pending& pending : due) {
        if (pending.initializes && !_initialized) {
            _initialized = true;
            Log::Info("LocalSocialSdk: initialised");
        }
    }
    for (Pending& pending : due) {
        if (pending.callback) {
            pending.callback();
        }
    }
}

void LocalSocialSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                 const AppEventParameters& parameters) {
    if (!_initialized) {
        Log::Warning("LocalSocialSdk: app event \"" + name + "\" logged before initialisation");
    }
    // Built member by member in this order, the parameters in the order of their names.
    std::string text = "{\"time\":\"" + IsoTime(WallClock::UtcNow()) + "\",\"name\":";
    AppendString(text, name);
    text += ",\"valueToSum\":";
    text += valueToSum && std::isfinite(*valueToSum) ? Dump(*valueToSum) : "null";
    text += ",\"parameters\":{";
    for (const auto& [key, value] : parameters) {
        if (text.back() != '{') {
            text += ',';
        }
        AppendString(text, key);
        text += ':';
        AppendValue(text, value);
    }
    text += "}}\n";
    SaveWriter::Shared().Append(EventsFilePath(), std::move(text), kEventsFileCap);
}

std::filesystem::path LocalSocialSdk::EventsFilePath() {
    return DataFolder::Root() / kEventsFileName;
}

void LocalSocialSdk::EnsurePump(Scene& scene) {
    if (SocialSdkPump* pump = _pump.get()) {
        if (&pump->scene() == &scene) {
            pump->setEnabled(true);
            return;
        }
        // Frame numbers of another scene's clock would deliver callbacks too early.
        pump->Detach();
    }
    SceneObject* host = scene.CreateObject("LocalSocialSdk");
    host->KeepAcrossScenes();
    auto* pump = host->AddComponent<SocialSdkPump>(*this);
    _pump = pump->RefTo(pump);
}

}  // namespace orb
