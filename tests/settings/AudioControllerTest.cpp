/*
 * Tests how music, one-shot sounds and clicks follow the player's settings, using a small scene
 * whose sources play into a recorder. Build creates the two controllers and runs one frame, after
 * which tests change settings through SettingsController or the sound controller and look at the
 * sources and recorded voices. Preferences that should apply from the start must be set before
 * Build. Music and sound settings come from the preference store, while the click switch goes
 * through DataManager into the save store, so each is prepared and checked in its own place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "persistence/SaveStoreFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/storage/PreferenceStore.h"
#include "settings/AudioController.h"
#include "settings/SettingsController.h"
#include "settings/SoundController.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// Each call makes a separate clip object, which VoiceOf relies on because it compares clips by
// pointer.
std::shared_ptr<const AudioClip> Tone(const char* name) {
    return std::make_shared<const AudioClip>(name, 8000, std::vector<int16_t>(800, 1000));
}

// A scene with the audio controller's two sources and the sound controller's own, playing into a recorder.
class AudioControllerTest : public SaveStoreFixture {
  protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        PreferenceStore::Reload();
        auto output = std::make_unique<RecordingAudioOutput>();
        _output = output.get();
        AudioSystem::SetOutput(std::move(output));
    }
    void TearDown() override {
        // The scene goes first, so its sources are destroyed while the output they play into still
        // exists.
        _harness.reset();
        AudioSystem::Close();
        PreferenceStore::Reload();
        SaveStoreFixture::TearDown();
    }

    // Builds the scene and runs its first frame, in which the controllers start.
    void Build() {
        // Without this the assignment below would construct the new scene before destroying the
        // old one, and two sets of controllers would briefly share the static instances and
        // setting events.
        _harness.reset();
        _harness = std::make_unique<SceneHarness>();
        Scene& scene = _harness->scene;
        SceneObject* audio = scene.CreateObject("Audio");
        music = audio->AddComponent<AudioSource>();
        sound = audio->AddComponent<AudioSource>();
        sound->setLoop(true);  // the controller makes it non-looping
        // The clip is handed over here, so a test that changes musicClip must do so before calling
        // Build.
        controller = audio->AddComponent<AudioController>(music, sound, musicClip);
        clicks = scene.CreateObject("Sound")->AddComponent<AudioSource>();
        soundController = clicks->sceneObject().AddComponent<SoundController>(clicks, clickClip);
        _harness->Step();
    }
    // Finds a source's voice through the clip they share. It gives null if no voice has that clip,
    // and the first test on voice.clip keeps a voice without a clip from matching a source without
    // one. Two sources playing the same clip can't be told apart.
    const RecordingAudioOutput::Voice* VoiceOf(const AudioSource* source) const {
        for (const auto& [id, voice] : _output->voices) {
            if (voice.clip && voice.clip == source->clip()) {
                return &voice;
            }
        }
        return nullptr;
    }

    std::shared_ptr<const AudioClip> musicClip = Tone("music");
    std::shared_ptr<const AudioClip> clickClip = Tone("click");
    std::shared_ptr<const AudioClip> chime = Tone("chime");
    AudioSource* music = nullptr;
    AudioSource* sound = nullptr;
    AudioSource* clicks = nullptr;
    AudioController* controller = nullptr;
    SoundController* soundController = nullptr;
    // Owned by AudioSystem from SetUp on, and not to be used after TearDown closes it.
    RecordingAudioOutput* _output = nullptr;
    std::unique_ptr<SceneHarness> _harness;
};

TEST_F(AudioControllerTest, MusicStartsLoopingAtTheStoredVolumeAndRestartsWhenSwitchedOnAgain) {
    PreferenceStore::SetFloat(SettingsController::KEY_SOUNDVOLUME, 0.4f);
    Build();
    ASSERT_TRUE(music->isPlaying());
    const auto* voice = VoiceOf(music);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->clip, musicClip);
    EXPECT_TRUE(voice->loop);
    EXPECT_EQ(voice->volume, 0.4f);
    EXPECT_EQ(voice->starts, 1);

    // Music is on already, so this shows that setting the same value again still reaches the
    // controller.
    SettingsController::setIsMusic(true);
    EXPECT_EQ(voice->starts, 2) << "music that plays starts again from the beginning";
    SettingsController::setIsMusic(false);
    EXPECT_FALSE(music->isPlaying());

    // The music is stopped at this point; the new volume must reach both sources all the same.
    SettingsController::setSoundVolume(0.7f);
    EXPECT_EQ(music->volume(), 0.7f);
    EXPECT_EQ(sound->volume(), 0.7f);
    EXPECT_FALSE(sound->loop());
}

TEST_F(AudioControllerTest, MusicSwitchedOffOrMissingPlaysNothing) {
    PreferenceStore::SetInt(SettingsController::KEY_MUSIC, 0);
    Build();
    EXPECT_FALSE(music->isPlaying());

    // Now the setting is on but there is no clip, so both the start in Build and the later switch
    // have to cope with a null clip.
    musicClip = nullptr;
    PreferenceStore::SetInt(SettingsController::KEY_MUSIC, 1);
    Build();
    EXPECT_FALSE(music->isPlaying());
    SettingsController::setIsMusic(true);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioControllerTest, OneShotSoundsFollowTheSoundSetting) {
    Build();
    controller->PlaySound(chime);
    EXPECT_TRUE(sound->isPlaying());
    SettingsController::setIsSound(false);
    EXPECT_FALSE(sound->isPlaying()) << "turning sound off cuts the sound that plays";
    // Being off must also refuse new sounds, not just cut the current one.
    controller->PlaySound(chime);
    EXPECT_FALSE(sound->isPlaying());
    SettingsController::setIsSound(true);
    controller->PlaySound(chime);
    EXPECT_TRUE(sound->isPlaying());
}

TEST_F(AudioControllerTest, ASecondControllerTakesOverAndTheFirstStopsListening) {
    Build();
    // Taken now because the controller pointer dangles once its object is destroyed; the reference
    // can still be asked whether the object is alive.
    const auto firstObject = controller->sceneObject().ref();
    SceneObject* other = _harness->scene.CreateObject("Audio 2");
    auto* otherMusic = other->AddComponent<AudioSource>();
    auto* second =
        other->AddComponent<AudioController>(otherMusic, other->AddComponent<AudioSource>(), musicClip);
    // The second controller starts in this frame and the first one's whole object goes, so the
    // fixture's music, sound and controller pointers must not be used after it.
    _harness->Step();
    EXPECT_FALSE(firstObject.alive());
    EXPECT_EQ(AudioController::instance(), second);
    // Exactly one subscriber means that the first left and the second joined.
    EXPECT_EQ(SettingsController::onMusicChanged.subscriberCount(), 1u);
    SettingsController::setIsMusic(false);  // would touch the destroyed sources if still subscribed
    EXPECT_FALSE(otherMusic->isPlaying());
}

TEST_F(AudioControllerTest, ClicksPlayOnlyWhileAllowedAndTheSwitchIsKeptInTheSaveStore) {
    Build();
    EXPECT_TRUE(soundController->isSoundAllowed()) << "allowed on a fresh install";
    soundController->PlaySound(SoundType::CLICK);
    ASSERT_TRUE(clicks->isPlaying());
    EXPECT_EQ(clicks->clip(), clickClip);

    soundController->PlaySound(SoundType::NONE);
    EXPECT_FALSE(clicks->isPlaying()) << "other types stop the sound";

    soundController->setIsSoundAllowed(false);
    // Drops the values held in memory, so the next read has to come from the store.
    DataManager::Dispose();
    EXPECT_FALSE(soundController->isSoundAllowed()) << "read back from the save store";
    // The fallback of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(store().GetInt("bool_isSoundAllowed", -1), 0);
    soundController->PlaySound(SoundType::CLICK);
    // Both forms of PlaySound, by type and by clip, must respect the switch.
    soundController->PlaySound(chime);
    EXPECT_FALSE(clicks->isPlaying());

    soundController->setIsSoundAllowed(true);
    soundController->PlaySound(chime);
    EXPECT_EQ(clicks->clip(), chime);
    EXPECT_TRUE(clicks->isPlaying());
    EXPECT_EQ(SoundController::instance(), soundController);
}

TEST_F(AudioControllerTest, ADamagedSaveTableAllowsClicksAgain) {
    Build();
    // Stored as off first, so that reading true afterwards can only be the default and not the
    // earlier value.
    soundController->setIsSoundAllowed(false);
    WriteRaw(DataManager::KEY_DICT_INT, "not enciphered at all");
    // Needed after the raw write, or the switch could still be answered from memory without
    // touching the damaged table.
    DataManager::Dispose();
    EXPECT_TRUE(soundController->isSoundAllowed())
        << "the damaged table is set aside and the default returns";
}

}  // namespace
}  // namespace orb::test
