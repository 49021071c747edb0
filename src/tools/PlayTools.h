#pragma once

#include <iosfwd>

#include "platform/app/AppOptions.h"
#include "platform/core/Vector.h"

namespace orb {

class Scene;

// Builds the game scene together with the tools the command line asks for: the built-in player, the run
// summary and the balance timeline.
class PlayTools {
  public:
    PlayTools() = delete;

    // The player comes before the game, since its finger must land before the input controller reads the
    // frame's touches; the summary and the timeline come after it, since they read what the game did.
    // The summary line goes to summaryOut.
    static void BuildScene(Scene& scene, Vector2 screenSize, const AppOptions& options,
                           std::ostream& summaryOut);
};

}  // namespace orb
