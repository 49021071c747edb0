#include "tools/PlayTools.h"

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

namespace orb {
namespace {

// Now, or --away seconds after the player last left (after now when nothing is stored): a headless run's
// clock races ahead of the system's, so an absence is counted from where the last run's clock stopped.
DateTime RunStart(const AppOptions& options) {
    DateTime start = WallClock::UtcNow();
    if (!options.awaySeconds) {
        return start;
    }
    DataManager& store = DataManager::instance();
    const DateTime last =
        store.LoadOrRecover([&] { return store.LoadDateTime(GameFieldController::KEY_DATETIME_LASTVISIT); });
    if (last != DateTime()) {
        start = last;
    }
    return start.AddSeconds(*options.awaySeconds);
}

}  // namespace

GameScene::Extras PlayTools::Attach(const AppOptions& options, std::ostream& summaryOut) {
    GameScene::Extras extras;
    // A clock that a caller set (a test's) stays in charge of a headless run.
    const bool systemClock = dynamic_cast<const SystemWallClock*>(&WallClock::Current()) != nullptr;
    const bool runClock = (options.headless && systemClock) || options.awaySeconds.has_value();
    if (options.autoplay || runClock) {
        extras.before = [options, runClock](Scene& scene) {
            // First of all, so every component that asks for the time gets the run's.
            if (runClock) {
                scene.CreateObject("RunClock")->AddComponent<RunClock>(RunStart(options), options.headless);
            }
            if (options.autoplay) {
                scene.CreateObject("Autoplayer")->AddComponent<Autoplayer>();
                scene.CreateObject("AutoplayExtras")->AddComponent<AutoplayExtras>(options.autoplayBoosters);
            }
        };
    }
    if (options.summary || !options.timeline.empty()) {
        extras.after = [summary = options.summary, timeline = options.timeline, &summaryOut](Scene& scene) {
            if (summary) {
                scene.CreateObject("RunSummary")->AddComponent<RunSummary>(summaryOut);
            }
            if (!timeline.empty()) {
                scene.CreateObject("BalanceTimeline")->AddComponent<BalanceTimeline>(timeline);
            }
        };
    }
    return extras;
}

void PlayTools::BuildScene(Scene& scene, Vector2 screenSize, const AppOptions& options,
                           std::ostream& summaryOut) {
    const auto content = SceneContent::Load();
    if (const auto* problem = std::get_if<ContentError>(&content)) {
        Log::Error(problem->message());
        return;
    }
    GameScene::Build(scene, screenSize, std::get<SceneContent>(content), Attach(options, summaryOut),
                     GameAds::Options{options.ads.enabled, !options.headless, options.autoplay});
}

}  // namespace orb
