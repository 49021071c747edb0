// orbsmash_screenshot: plays the game headless to a chosen moment and keeps that frame as a PNG.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>

#include "combat/BallsController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/GameContent.h"
#include "field/FieldSettings.h"
#include "persistence/DataManager.h"
#include "platform/app/AppEnvironment.h"
#include "platform/app/AppOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/OffscreenScreen.h"
#include "platform/render/WorldRenderer.h"
#include "platform/widgets/UiRenderer.h"
#include "scene/GameScene.h"
#include "tools/PlayTools.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// Rounds to the nearest whole frame: 0.5 seconds gives 30 frames, and 2.0 / 60.0 gives 2.
void StepSeconds(orb::Scene& scene, double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        orb::Input::BeginFrame();
        scene.RunFrame(kFrameTime);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays Orbsmash headless to a moment and saves that frame as a PNG."};
    std::string shot = "first-start";
    std::string out = "screenshot.png";
    int width = orb::AppOptions::kDefaultWidth;
    int height = orb::AppOptions::kDefaultHeight;
    double seconds = 150.0;
    uint64_t seed = 7;
    std::string dataDir;
    cli.add_option("--shot", shot,
                   "first-start, tutorial (the hint on the first ball) or mid-game (autoplay)")
        ->check(CLI::IsMember({"first-start", "tutorial", "mid-game"}));
    cli.add_option("--out", out, "the PNG to write");
    cli.add_option("--width", width, "screen width in pixels")->check(CLI::Range(64, 4096));
    cli.add_option("--height", height, "screen height in pixels")->check(CLI::Range(64, 4096));
    cli.add_option("--seconds", seconds, "game seconds of autoplay before a mid-game shot")
        ->check(CLI::Range(1.0, 3600.0));
    cli.add_option("--seed", seed, "seed of the game's random numbers");
    cli.add_option(
        "--data-dir", dataDir,
        "data folder (default: a fresh one of its own, removed at the end, so the game starts new)");
    // The macro returns from main on bad arguments and on --help, before any folder has been made.
    CLI11_PARSE(cli, argc, argv);

    std::filesystem::path folder = dataDir;
    // Remembered because the path is filled in below, and only a folder made here may be deleted
    // at the end.
    const bool freshFolder = folder.empty();
    if (freshFolder) {
        // A folder of its own, so copies of the tool run side by side never play in one another's saves.
        std::string pattern = (std::filesystem::temp_directory_path() / "orbsmash-shot-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so pattern holds the real
        // folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "Can't make a data folder in " << std::filesystem::temp_directory_path() << "\n";
            return 1;
        }
        folder = pattern;
    }
    orb::AppOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.seed = seed;
    options.dataDir = folder;
    // Only the mid-game shot has the game play itself; the other two show a game nobody has
    // touched.
    options.autoplay = shot == "mid-game";
    if (const auto failure = orb::AppEnvironment::Apply(options)) {
        std::cerr << failure->message << "\n";
        return failure->status;
    }
    // Loaded before the scene is built. Its exit status of 3 tells a content problem apart from
    // the status 1 used for folder, screen and saving failures.
    if (const auto problem = orb::GameContent::instance().Load()) {
        std::cerr << problem->message() << "\n";
        return 3;
    }
    orb::OffscreenScreen screen(width, height);
    if (!screen.renderer()) {
        return 1;
    }
    orb::AudioSystem::OpenSilent();
    int status = 0;
    {
        // The inner block makes the scene and both renderers end before the audio is closed and
        // the content disposed of, while the screen they draw to still exists.
        orb::Scene scene;
        orb::Input::SetScreenSize(width, height);
        std::ostringstream summary;
        const orb::Vector2 size{static_cast<float>(width), static_cast<float>(height)};
        // The builder has to be registered under this name before LoadSceneNow can ask for it.
        scene.RegisterScene(orb::GameScene::kName,
                            [&](orb::Scene& s) { orb::PlayTools::BuildScene(s, size, options, summary); });
        scene.LoadSceneNow(orb::GameScene::kName);
        if (shot == "first-start") {
            // Thirty frames let the freshly loaded scene settle before the picture.
            StepSeconds(scene, 0.5);
        } else if (shot == "tutorial") {
            StepSeconds(scene, 0.5);
            // As if the first taps had earned the first ball's price.
            orb::CurrencyController::instance()->credits().Add(
                orb::BallsController::instance()->ballFirst()->spinPrice());
            // Another 30 frames give the game time to react to the credits, so the hint can
            // appear.
            StepSeconds(scene, 0.5);
        } else {
            // The option check leaves mid-game as the only remaining value. The default of 150
            // seconds runs 9000 frames, each with the same fixed step however long it takes to
            // compute.
            StepSeconds(scene, seconds);
        }
        // Drawn only now: the frames before it run as headless play does.
        orb::WorldRenderer::Settings world;
        world.fontPath = orb::UiRenderer::DefaultFontPath(true);
        orb::WorldRenderer worldRenderer(scene, screen.renderer(), world);
        orb::UiRenderer interface(scene, screen.renderer());
        interface.Install(&worldRenderer);
        // These two frames run with the renderers in place, so the screen has something drawn on
        // it when it is saved.
        StepSeconds(scene, 2.0 / 60.0);
        // Kept in status instead of returning at once, so that the cleanup below also runs after a
        // failed save.
        status = screen.SavePng(out) ? 0 : 1;
        if (status == 0) {
            // The path goes to standard output only on success, while this function's own messages
            // go to standard error, so a script can read the output as the file name.
            std::printf("%s\n", out.c_str());
        }
    }
    orb::AudioSystem::Close();
    orb::GameContent::instance().Dispose();
    // A folder given with --data-dir belongs to the caller and stays.
    if (freshFolder) {
        // Every save is on disk before its folder goes.
        orb::DataManager::Dispose();
        std::error_code error;
        // The error_code overload doesn't throw on a file system error, and the result is ignored:
        // a leftover folder doesn't turn a saved picture into a failure.
        std::filesystem::remove_all(folder, error);
    }
    return status;
}
