/*
 * Checks the audio layer without needing real sound hardware. The first test forces the silent
 * fallback and the second uses SDL's dummy driver, each selected through an environment variable
 * before the system is opened. The audio system is shared by the process, so these tests close it
 * before they start and again when done. The last test examines the generated samples directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// Sets an environment variable for the life of a test and puts the old value back.
class ScopedEnv {
  public:
    // Keeps the name pointer itself, so the name must outlive the object, as a string literal
    // does. The old value is copied because setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
            _had = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // The flag separates a variable that was unset from one set to an empty value, as the two
        // are restored differently.
        if (_had) {
            setenv(_name, _old.c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

  private:
    const char* _name;
    std::string _old;
    bool _had = false;
};

TEST(AudioSystem, WithoutADeviceEveryCallIsHarmlessAndTheFallbackIsLoggedOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "orbsmash-no-such-driver");
    AudioSystem::Close();
    LogCapture log;
    EXPECT_FALSE(AudioSystem::Open());
    EXPECT_TRUE(AudioSystem::silent());
    EXPECT_FALSE(AudioSystem::Open()) << "asking again stays silent";

    SceneHarness h;
    auto* source = h.scene.CreateObject("speaker")->AddComponent<AudioSource>(AudioSynth::Click());
    source->setVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "a silent voice still plays for as long as its clip";
    // A looping clip does not end by itself, so when playing stops below, the deactivation must be
    // the cause.
    source->setLoop(true);
    source->Play();
    source->sceneObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "switching the object off stops it";
    source->sceneObject().SetActive(true);
    AudioSystem::OpenSilent();
    AudioSystem::SetOutput(nullptr);  // another output comes in under a live source
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "the source moves to the new output";
    h.scene.Destroy(&source->sceneObject());
    h.Step();

    // Two failed opens and all the calls on the source may add up to a single warning.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no audio device"));
    AudioSystem::Close();
}

TEST(AudioSystem, TheDummyDriverPlaysClipsThroughTheMixer) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioSystem::Close();
    ASSERT_TRUE(AudioSystem::Open()) << "SDL's dummy driver counts as a device";
    SceneHarness h;
    SceneObject* speaker = h.scene.CreateObject("speaker");
    auto* music = speaker->AddComponent<AudioSource>(AudioSynth::CalmLoop(), true, 0.8f);
    auto* click = speaker->AddComponent<AudioSource>(AudioSynth::Click());
    music->Play();
    click->Play();
    click->Play();  // cuts itself off and starts again
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(click->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    click->setClip(AudioSynth::Click());  // the first click's converted data is released once no one holds it
    click->Play();
    EXPECT_TRUE(click->isPlaying());
    AudioSystem::Close();
    // Sources outlive the closed system and can still be asked; they then report that nothing
    // plays.
    EXPECT_FALSE(click->isPlaying());
}

TEST(AudioSynth, TheClickIsShortAndTheLoopJoinsWithoutAJump) {
    const auto click = AudioSynth::Click();
    ASSERT_FALSE(click->samples().empty());
    EXPECT_LT(click->length(), 0.25f);
    EXPECT_EQ(click->samples().back(), 0) << "the click fades to silence instead of ending on a step";
    int peak = 0;
    for (int16_t s : click->samples()) {
        // Widening to int comes first because the magnitude of -32768 does not fit into 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_LT(peak, 30000) << "headroom, no clipping";

    const auto loop = AudioSynth::CalmLoop();
    // Four bars of four beats at 60/72 of a second each make about 13.33 s.
    EXPECT_NEAR(loop->length(), 4 * 4 * 60.0f / 72.0f, 0.001f) << "four whole bars at 72 beats a minute";
    // The largest step between neighbouring samples inside the loop bounds the step across the loop point.
    const auto& s = loop->samples();
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    // On repeat the last sample is followed by the first, so this difference is the step heard at
    // the join.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

}  // namespace
}  // namespace orb::test
