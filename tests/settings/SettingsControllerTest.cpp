/*
 * Checks the settings kept in the preference store and the events raised when they change. The
 * getters and setters are static and work without a controller object, so most tests call them
 * directly on the fixture's preferences. The last test alone builds a scene, to see which of two
 * controllers remains the instance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/PreferencesFixture.h"
#include "settings/SettingsController.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

class SettingsControllerTest : public PreferencesFixture {};

TEST_F(SettingsControllerTest, AFreshInstallHasFullVolumeAndEverythingOn) {
    EXPECT_EQ(SettingsController::soundVolume(), 1.0f);
    EXPECT_TRUE(SettingsController::isSound());
    EXPECT_TRUE(SettingsController::isMusic());
    EXPECT_TRUE(SettingsController::isNotification());
}

TEST_F(SettingsControllerTest, OnlyAStoredOneReadsAsOn) {
    struct Case {
        const char* key;
        bool (*read)();
    };
    const Case cases[] = {{SettingsController::KEY_SOUND, &SettingsController::isSound},
                          {SettingsController::KEY_MUSIC, &SettingsController::isMusic},
                          {SettingsController::KEY_NOTIFICATION, &SettingsController::isNotification}};
    for (const Case& c : cases) {
        // 2 and -1 are not zero, so a plain truth test would read them as on. As an unset switch
        // reads as on, a false result also proves that the getter looks at this key.
        for (int32_t stored : {2, 0, -1}) {
            PreferenceStore::SetInt(c.key, stored);
            EXPECT_FALSE(c.read()) << c.key << " = " << stored;
        }
        PreferenceStore::SetInt(c.key, 1);
        EXPECT_TRUE(c.read()) << c.key;
    }
}

TEST_F(SettingsControllerTest, SettersStoreTheValueThenRaiseTheEventEvenWhenUnchanged) {
    std::vector<bool> music;
    std::vector<float> volumes;
    // Each handler reads the store back, so it sees whether the value was written before the event.
    auto onMusic = SettingsController::onMusicChanged.Subscribe([&](bool state) {
        EXPECT_EQ(SettingsController::isMusic(), state);
        music.push_back(state);
    });
    auto onVolume = SettingsController::onVolumeChanged.Subscribe([&](float v) {
        EXPECT_EQ(SettingsController::soundVolume(), v);
        volumes.push_back(v);
    });
    SettingsController::setIsMusic(false);
    // Repeats the stored value on purpose: the handler must run again, which gives false, false,
    // true below and not false, true.
    SettingsController::setIsMusic(false);
    SettingsController::setIsMusic(true);
    // 0.25 has an exact float form, so the comparisons here can use plain equality.
    SettingsController::setSoundVolume(0.25f);
    EXPECT_EQ(music, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(volumes, (std::vector<float>{0.25f}));
    // The fallback of -1 is neither on nor off, so a missing key would fail here instead of
    // passing for a stored value.
    EXPECT_EQ(PreferenceStore::GetInt(SettingsController::KEY_MUSIC, -1), 1) << "stored as 1 or 0";

    PreferenceStore::Reload();
    EXPECT_EQ(SettingsController::soundVolume(), 0.25f) << "kept in the preference file";

    // The count must stay at the three events above although the setter runs once more.
    onMusic.Unsubscribe();
    SettingsController::setIsMusic(false);
    EXPECT_EQ(music.size(), 3u);
}

TEST_F(SettingsControllerTest, TheNewestControllerWinsAndDestroysTheOlderObject) {
    SceneHarness h;
    auto* first = h.scene.CreateObject("settings")->AddComponent<SettingsController>();
    EXPECT_EQ(SettingsController::instance(), first);
    // Taken while the first object still exists. After the step the raw pointer may dangle,
    // whereas this reference can still be asked whether its object is alive.
    const auto firstObject = first->sceneObject().ref();
    auto* second = h.scene.CreateObject("settings again")->AddComponent<SettingsController>();
    h.Step();
    EXPECT_FALSE(firstObject.alive());
    EXPECT_EQ(SettingsController::instance(), second);
}

}  // namespace
}  // namespace orb::test
