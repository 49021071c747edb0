#pragma once

#include <functional>
#include <iosfwd>

#include "platform/app/AppOptions.h"
#include "platform/core/Vector.h"
#include "scene/GameAds.h"
#include "scene/GameScene.h"
#include "scene/SceneContent.h"

namespace orb {

class Scene;

// The tools the command line asks for, attached to the game scene: the built-in player (--autoplay), the
// run summary and the balance timeline.
class PlayTools {
  public:
    PlayTools() = delete;

    // What the options add to the game scene; nothing when they ask for no tool. The summary line goes to
    // summaryOut, which must outlive the scene.
    static GameScene::Extras Attach(const AppOptions& options, std::ostream& summaryOut);

    // How the run's adverts come to the player: drawn over the game in the window, played unseen headless;
    // the built-in player closes them as soon as it may.
    static GameAds::Options Ads(const AppOptions& options);

    // Builds the game scene each time it loads, with the tools attached once. The app and the headless runs
    // both build through it, so what a window shows is what the tests build.
    static std::function<void(Scene&)> GameSceneBuilder(Vector2 screenSize, SceneContent content,
                                                        const AppOptions& options, std::ostream& summaryOut);

    // The player comes before the game, since its finger must land before the input controller reads the
    // frame's touches; the summary and the timeline come after it, since they read what the game did.
    // The summary line goes to summaryOut. Reads the scene's content files itself (tests, benchmarks).
    static void BuildScene(Scene& scene, Vector2 screenSize, const AppOptions& options,
                           std::ostream& summaryOut);
};

}  // namespace orb
