#include "tools/PlayTools.h"

#include "field/GameFieldController.h"
#include "persistence/DataManager.h"
#include "platform/core/Scene.h"
#include "platform/device/WallClock.h"
#include "scene/GameScene.h"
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

void PlayTools::BuildScene(Scene& scene, Vector2 screenSize, const AppOptions& options,
                           std::ostream& summaryOut) {
    // First of all, so every component that asks for the time gets the run's. A clock that a caller set
    // (a test's) stays in charge of a headless run.
    const bool systemClock = dynamic_cast<const SystemWallClock*>(&WallClock::Current()) != nullptr;
    if ((options.headless && systemClock) || options.awaySeconds) {
        scene.CreateObject("RunClock")->AddComponent<RunClock>(RunStart(options), options.headless);
    }
    if (options.autoplay) {
        scene.CreateObject("Autoplayer")->AddComponent<Autoplayer>();
        scene.CreateObject("AutoplayExtras")->AddComponent<AutoplayExtras>();
    }
    GameScene::Build(scene, screenSize);
    if (options.summary) {
        scene.CreateObject("RunSummary")->AddComponent<RunSummary>(summaryOut);
    }
    if (!options.timeline.empty()) {
        scene.CreateObject("BalanceTimeline")->AddComponent<BalanceTimeline>(options.timeline);
    }
}

}  // namespace orb
