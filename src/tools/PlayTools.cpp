#include "tools/PlayTools.h"

#include "platform/core/Scene.h"
#include "scene/GameScene.h"
#include "tools/Autoplayer.h"
#include "tools/BalanceTimeline.h"
#include "tools/RunSummary.h"
#include "tools/TakeScreenshot.h"

namespace orb {
namespace {

// Game seconds before a --screenshots capture: the circles have grown in and the balls are flying.
constexpr float kScreenshotSettleSeconds = 2.0f;

}  // namespace

void PlayTools::BuildScene(Scene& scene, Vector2 screenSize, const AppOptions& options,
                           std::ostream& summaryOut) {
    if (options.autoplay) {
        scene.CreateObject("Autoplayer")->AddComponent<Autoplayer>();
    }
    GameScene::Build(scene, screenSize);
    if (options.summary) {
        scene.CreateObject("RunSummary")->AddComponent<RunSummary>(summaryOut);
    }
    if (!options.timeline.empty()) {
        scene.CreateObject("BalanceTimeline")->AddComponent<BalanceTimeline>(options.timeline);
    }
    // The store screenshots: K in development builds, one set and quit with --screenshots in any build.
#ifdef NDEBUG
    const bool screenshotKey = false;
#else
    const bool screenshotKey = true;
#endif
    if (options.screenshots || screenshotKey) {
        auto* screenshots = scene.CreateObject("TakeScreenshot")->AddComponent<TakeScreenshot>();
        if (options.screenshots) {
            screenshots->CaptureOnceAndQuit(kScreenshotSettleSeconds);
        }
    }
}

}  // namespace orb
