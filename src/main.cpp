#include "platform/app/App.h"
#include "platform/app/AppEnvironment.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Scene.h"

namespace {

// Builds nothing yet; src/scene/ will assemble the real game scene from the assets.
void BuildGameScene(orb::Scene& /*scene*/) {}

}  // namespace

int main(int argc, char** argv) {
    const orb::ParsedOptions parsed = orb::ParseAppOptions(argc, argv);
    if (!parsed.options) {
        return orb::ReportEarlyExit(parsed.exit);
    }
    if (const auto failure = orb::AppEnvironment::Apply(*parsed.options)) {
        return orb::ReportEarlyExit(*failure);
    }
    orb::App app(*parsed.options);
    // The window comes first so that the scene's renderers find it while the scene is built.
    if (!app.Open()) {
        return orb::App::kExitNoWindow;
    }
    orb::Scene scene;
    scene.RegisterScene("Game", BuildGameScene);
    scene.LoadSceneNow("Game");
    return app.Run(scene);
}
