#include "tools/PlayTools.h"

#include <utility>
#include <variant>

#include "field/GameFieldController.h"
#include "persistence/DataManager.h"
#include "platform/core/Scene.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"
#include "scene/GameScene.h"
#include "scene/SceneContent.h"
#include "tools/AutoplayExtras.h"
#include "tools/Autoplayer.h"
#include "tools/BalanceTimeline.h"
#include "tools/RunClock.h"
#include "tools/RunSummary.h"
#include "tools/TakeScreenshot.h"

namespace orb {
namespace {

// Game seconds before a --screenshots capture: the circles have grown in and the balls are flying.
constexpr float kScreenshotSettleSeconds = 2.0f;

// Now, or --away seconds after the player last left (after now when nothing is stored): a headless run's
// clock races ahead of the system's, so an absence is counted from where the last run's clock stopped.
DateTime AwayStart(const AppOptions& options) {
    const DateTime now = WallClock::UtcNow();
    if (!options.awaySeconds) {
        return now;
    }
    DataManager& store = DataManager::instance();
    const DateTime last =
        store.LoadOrRecover([&] { return store.LoadDateTime(GameFieldController::KEY_DATETIME_LASTVISIT); });
    return (last != DateTime() ? last : now).AddSeconds(*options.awaySeconds);
}

DateTime RunStart(const AppOptions& options) {
    const DateTime start = AwayStart(options);
    if (!options.headless) {
        return start;
    }
    // On a whole second, so what counts the clock's whole seconds (the adverts' pacing) falls on the same
    // game moments in every run of a seed.
    return DateTime(start.ticks() - start.ticks() % DateTime::kTicksPerSecond, DateTimeKind::Utc);
}

}  // namespace

GameScene::Extras PlayTools::Attach(const AppOptions& options, std::ostream& summaryOut) {
    GameScene::Extras extras;
    // A clock that a caller set (a test's) stays in charge of a headless run.
    const bool systemClock = dynamic_cast<const SystemWallClock*>(&WallClock::Current()) != nullptr;
    const bool runClock = (options.headless && systemClock) || options.awaySeconds.has_value();
    if (options.autoplay || runClock) {
        AutoplayerSettings settings;
        settings.waitForSaves = options.waitForSaves;
        extras.before = [options, runClock, settings](Scene& scene) {
            // First of all, so every component that asks for the time gets the run's.
            if (runClock) {
                scene.CreateObject("RunClock")->AddComponent<RunClock>(RunStart(options), options.headless);
            }
            if (options.autoplay) {
                scene.CreateObject("Autoplayer")->AddComponent<Autoplayer>(settings);
                scene.CreateObject("AutoplayExtras")->AddComponent<AutoplayExtras>(options.autoplayBoosters);
            }
        };
    }
    // The store screenshots: K in development builds, one set and quit with --screenshots in any build.
#ifdef NDEBUG
    const bool screenshotKey = false;
#else
    const bool screenshotKey = true;
#endif
    const bool screenshots = options.screenshots || screenshotKey;
    if (options.summary || !options.timeline.empty() || screenshots) {
        extras.after = [summary = options.summary, timeline = options.timeline, screenshots,
                        once = options.screenshots, &summaryOut](Scene& scene) {
            if (summary) {
                scene.CreateObject("RunSummary")->AddComponent<RunSummary>(summaryOut);
            }
            if (!timeline.empty()) {
                scene.CreateObject("BalanceTimeline")->AddComponent<BalanceTimeline>(timeline);
            }
            if (screenshots) {
                auto* tool = scene.CreateObject("TakeScreenshot")->AddComponent<TakeScreenshot>();
                if (once) {
                    tool->CaptureOnceAndQuit(kScreenshotSettleSeconds);
                }
            }
        };
    }
    return extras;
}

GameAds::Options PlayTools::Ads(const AppOptions& options) {
    return GameAds::Options{options.ads.enabled, !options.headless, options.autoplay};
}

std::function<void(Scene&)> PlayTools::GameSceneBuilder(Vector2 screenSize, SceneContent content,
                                                        const AppOptions& options, std::ostream& summaryOut) {
    return [screenSize, content = std::move(content), tools = Attach(options, summaryOut),
            ads = Ads(options)](Scene& scene) { GameScene::Build(scene, screenSize, content, tools, ads); };
}

void PlayTools::BuildScene(Scene& scene, Vector2 screenSize, const AppOptions& options,
                           std::ostream& summaryOut) {
    auto content = SceneContent::Load();
    if (const auto* problem = std::get_if<ContentError>(&content)) {
        Log::Error(problem->message());
        return;
    }
    GameSceneBuilder(screenSize, std::move(std::get<SceneContent>(content)), options, summaryOut)(scene);
}

}  // namespace orb
