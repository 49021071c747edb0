#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "analytics/StatsServer.h"
#include "economy/GameContent.h"
#include "platform/app/App.h"
#include "platform/app/AppEnvironment.h"
#include "platform/app/AppOptions.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/WorldRenderer.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/InGameDialog.h"
#include "platform/widgets/UiRenderer.h"
#include "scene/GameScene.h"
#include "scene/SceneContent.h"
#include "tools/PlayTools.h"
#include "tools/TakeScreenshot.h"

namespace {
// The game can't start: its own content files are broken.
constexpr int kExitBadContent = 3;
// --screenshots couldn't write its set.
constexpr int kExitScreenshotsFailed = 4;
}  // namespace

int main(int argc, char** argv) {
    const orb::ParsedOptions parsed = orb::ParseAppOptions(argc, argv);
    if (!parsed.options) {
        return orb::ReportEarlyExit(parsed.exit);
    }
    const orb::AppOptions& options = *parsed.options;
    if (const auto failure = orb::AppEnvironment::Apply(options)) {
        return orb::ReportEarlyExit(*failure);
    }
    // Every content file is read here, once; the scene is built from what was read.
    std::optional<orb::ContentError> problem = orb::GameContent::instance().Load();
    std::variant<orb::SceneContent, orb::ContentError> content = orb::ContentError{};
    if (!problem) {
        content = orb::SceneContent::Load();
        if (const auto* error = std::get_if<orb::ContentError>(&content)) {
            problem = *error;
        }
    }
    if (problem) {
        std::fprintf(stderr, "orbsmash: %s\n", problem->message().c_str());
        orb::Log::Error(problem->message());
        return kExitBadContent;
    }
    std::string statsProblem;
    std::optional<orb::StatsServer::Settings> stats = orb::StatsServer::Load(&statsProblem);
    if (!stats) {
        const std::string message =
            std::string("Content file '") + orb::StatsServer::FILE + "': " + statsProblem;
        std::fprintf(stderr, "orbsmash: %s\n", message.c_str());
        orb::Log::Error(message);
        return kExitBadContent;
    }
    if (options.statsEndpoint) {
        stats->endpoint = *options.statsEndpoint;
    }
    if (!options.caBundle.empty()) {
        stats->caBundle = options.caBundle.string();
    }
    orb::StatsServer::SetCurrent(std::move(*stats));
    // Booster reminders reach the desktop only from a window; headless runs log them.
    orb::DesktopNotifications::UseDesktop(!options.headless);
    orb::App app(options);
    // The window comes first so that the scene's renderers find it while the scene is built.
    if (!app.Open()) {
        return orb::App::kExitNoWindow;
    }
    if (options.headless) {
        orb::AudioSystem::OpenSilent();
    } else {
        orb::AudioSystem::Open();
    }
    int status = 0;
    {
        orb::Scene scene;
        const orb::Vector2 screen{static_cast<float>(options.width), static_cast<float>(options.height)};
        scene.RegisterScene(orb::GameScene::kName,
                            orb::PlayTools::GameSceneBuilder(
                                screen, std::move(std::get<orb::SceneContent>(content)), options, std::cout));
        scene.LoadSceneNow(orb::GameScene::kName);
        std::unique_ptr<orb::WorldRenderer> renderer;
        std::unique_ptr<orb::UiRenderer> interface;
        if (app.window()) {
            orb::WorldRenderer::Settings world;
            world.fontPath = orb::UiRenderer::DefaultFontPath(true);
            renderer = std::make_unique<orb::WorldRenderer>(scene, app.window()->renderer(), world);
            interface = std::make_unique<orb::UiRenderer>(scene, app.window()->renderer());
            interface->Install(renderer.get());
            // Messages for the player come up in the game's own dialog, which lets the frame loop run on.
            orb::SceneObject* dialogs = scene.CreateObject("NativeDialog");
            dialogs->KeepAcrossScenes();
            dialogs->AddComponent<orb::InGameDialog>()->Install();
        }
        const orb::TakeScreenshot* screenshots = scene.FindObjectOfType<orb::TakeScreenshot>();
        const auto report = screenshots ? screenshots->report() : nullptr;
        status = app.Run(scene);
        if (status == orb::App::kExitOk && options.screenshots &&
            (!report || report->setsTaken == 0 || report->filesFailed > 0)) {
            std::fprintf(stderr, "orbsmash: the screenshots were not all written; see the log\n");
            status = kExitScreenshotsFailed;
        }
    }
    orb::AudioSystem::Close();
    // The ball types hold textures; they go now, while the textures' registry (a static) still exists.
    orb::GameContent::instance().Dispose();
    return status;
}
