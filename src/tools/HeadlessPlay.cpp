/*
 * Runs one whole game inside the calling process and hands back an exit status. Control goes from
 * clearing process-wide state, through applying the options and checking the content, to the app's
 * loop over a scene built by PlayTools, and then to clearing again.
 */
#include "tools/HeadlessPlay.h"

#include <variant>

#include "ads/MedleyMainThreadDispatcher.h"
#include "economy/GameContent.h"
#include "field/FieldSettings.h"
#include "persistence/DataManager.h"
#include "persistence/PoolManager.h"
#include "platform/app/App.h"
#include "platform/app/AppEnvironment.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/device/DeviceId.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/LocalMediationSdk.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/GameScene.h"
#include "tools/PlayTools.h"

namespace orb {
namespace {

// What a new process starts without: the stores and caches of the last run's data folder, its input and its
// content, and the overrides its command line set.
void ForgetTheRun() {
    PoolManager::DisposeAll();
    DataManager::Dispose();
    AdMediationSdk::Local().Reset();
    MedleyMainThreadDispatcher::DiscardQueued();
    PreferenceStore::Reload();
    Input::Reset();
    GameContent::instance().Dispose();
    DeviceId::SetOverride("");
    DataFolder::SetRoot({});
}

}  // namespace

int HeadlessPlay::Run(const AppOptions& given, std::ostream& summaryOut) {
    AppOptions options = given;
    options.headless = true;
    ForgetTheRun();
    if (const auto failure = AppEnvironment::Apply(options)) {
        Log::Error(failure->message);
        return failure->status;
    }
    // ForgetTheRun reloaded the preferences before Apply put the options in force, so they are
    // read again here.
    PreferenceStore::Reload();
    std::optional<ContentError> problem = GameContent::instance().Load();
    if (!problem) {
        // The loaded settings are dropped; the load serves to end the run with kExitBadContent
        // before an app or scene exists.
        const auto field = FieldSettings::Load();
        if (const auto* error = std::get_if<ContentError>(&field)) {
            problem = *error;
        }
    }
    if (problem) {
        Log::Error(problem->message());
        ForgetTheRun();
        return kExitBadContent;
    }
    App app(options);
    AudioSystem::OpenSilent();
    int status = 0;
    {
        // The inner block destroys the scene before the audio closes and the stores are dropped,
        // so both are still there while its components go. The references the builder captures
        // outlive the block.
        Scene scene;
        const Vector2 screen{static_cast<float>(options.width), static_cast<float>(options.height)};
        scene.RegisterScene(GameScene::kName, [screen, &options, &summaryOut](Scene& s) {
            PlayTools::BuildScene(s, screen, options, summaryOut);
        });
        scene.LoadSceneNow(GameScene::kName);
        status = app.Run(scene);
    }
    AudioSystem::Close();
    ForgetTheRun();
    return status;
}

}  // namespace orb
