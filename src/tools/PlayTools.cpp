#include "tools/PlayTools.h"

#include "platform/core/Scene.h"
#include "scene/GameScene.h"
#include "tools/Autoplayer.h"
#include "tools/BalanceTimeline.h"
#include "tools/RunSummary.h"

namespace orb {

void PlayTools::BuildScene(Scene& scene, Vector2 screenSize, const AppOptions& options,
                           std::ostream& summaryOut) {
    if (options.autoplay) {
        scene.CreateObject("Autoplayer")->AddComponent<Autoplayer>();
    }
    GameScene::Build(scene, screenSize,
                     GameAds::Options{options.ads.enabled, !options.headless, options.autoplay});
    if (options.summary) {
        scene.CreateObject("RunSummary")->AddComponent<RunSummary>(summaryOut);
    }
    if (!options.timeline.empty()) {
        scene.CreateObject("BalanceTimeline")->AddComponent<BalanceTimeline>(options.timeline);
    }
}

}  // namespace orb
