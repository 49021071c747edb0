#include "tools/PlayTools.h"

#include <variant>

#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "scene/GameScene.h"
#include "scene/SceneContent.h"
#include "tools/Autoplayer.h"
#include "tools/BalanceTimeline.h"
#include "tools/RunSummary.h"
#include "tools/TakeScreenshot.h"

namespace orb {
namespace {

// Game seconds before a --screenshots capture: the circles have grown in and the balls are flying.
constexpr float kScreenshotSettleSeconds = 2.0f;

}  // namespace

GameScene::Extras PlayTools::Attach(const AppOptions& options, std::ostream& summaryOut) {
    GameScene::Extras extras;
    if (options.autoplay) {
        AutoplayerSettings settings;
        settings.waitForSaves = options.waitForSaves;
        extras.before = [settings](Scene& scene) {
            scene.CreateObject("Autoplayer")->AddComponent<Autoplayer>(settings);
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
