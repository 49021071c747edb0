/*
 * Opens the game scene with a recording audio output and checks that upgrading a ball or the tap
 * starts exactly one sound. The count is taken straight after each Upgrade, with no frame between,
 * so the click has to start within the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/BallsController.h"
#include "combat/InputController.h"
#include "economy/BallUpgradeable.h"
#include "economy/TouchUpgradeable.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "scenario/GameSceneFixture.h"

namespace orb::test {
namespace {

// The upgradeables only announce an upgrade; the game scene's sound side turns each into one click.
class UpgradeClicksInTheGame : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        auto output = std::make_unique<RecordingAudioOutput>();
        // AudioSystem takes ownership below; this raw pointer stays usable until TearDown closes
        // it.
        _output = output.get();
        AudioSystem::SetOutput(std::move(output));
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        AudioSystem::Close();
    }
    // Sums the starts of every voice, whichever sound it plays.
    int Starts() const {
        int starts = 0;
        for (const auto& [id, voice] : _output->voices) {
            starts += voice.starts;
        }
        return starts;
    }

    RecordingAudioOutput* _output = nullptr;
};

TEST_F(UpgradeClicksInTheGame, EveryUpgradeOfABallOrTheTapPlaysOneClick) {
    Open();
    Step();
    // Opening the game may already have started sounds, so only the increase counts.
    const int before = Starts();

    BallsController::instance()->GetBall(0)->Upgrade(1);
    EXPECT_EQ(Starts(), before + 1);
    InputController::instance()->touchStats()->Upgrade(1);
    EXPECT_EQ(Starts(), before + 2);
}

}  // namespace
}  // namespace orb::test
