#pragma once

#include <iosfwd>

#include "platform/app/AppOptions.h"
#include "platform/core/Vector.h"
#include "scene/GameScene.h"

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

    // The player comes before the game, since its finger must land before the input controller reads the
    // frame's touches; the summary and the timeline come after it, since they read what the game did.
    // The summary line goes to summaryOut. Reads the scene's content files itself (tests, benchmarks).
    static void BuildScene(Scene& scene, Vector2 screenSize, const AppOptions& options,
                           std::ostream& summaryOut);
};

}  // namespace orb
