#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "combat/BallView.h"
#include "combat/BallsController.h"
#include "economy/BallUpgradeable.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenario/GameSceneFixture.h"

namespace orb::test {
namespace {

// Balls among the circles of many layouts: none may sit pinned in a gap between circles.
class UnpinnedBalls : public GameSceneFixture, public testing::WithParamInterface<uint32_t> {};

INSTANTIATE_TEST_SUITE_P(Seeds, UnpinnedBalls, testing::Values(1u, 2u, 3u, 4u, 5u));

// A ball is held when its path stays within kHold of the point where the spell began: at speed 1 it would
// leave that disc within a second or two, at its flying speed within a tenth. Speed alone can't tell: a
// pinned ball is relaunched every second and its speed read in the next frame is the relaunch's.
TEST_P(UnpinnedBalls, NoFlyingBallIsSlowOrHeldInOnePlaceForMoreThanTwoSeconds) {
    constexpr int kMinutes = 10;
    constexpr float kHold = 1.0f;
    constexpr float kLongestHold = 2.0f;
    Random::Seed(GetParam());
    AppOptions options = Autoplay();
    // Played as when this was measured: without the boosters' videos, whose start depends on when the ad
    // network's worker delivers a video, so the run stays the seed's own.
    options.autoplayBoosters = false;
    Open(options);
    const BallsController& balls = *BallsController::instance();

    struct Spell {
        Vector2 from;
        float seconds = -1.0f;
        // Seconds slower than 1 without a break.
        float slow = 0.0f;
    };
    constexpr float kSlowSpeed = 1.0f;
    float longestSlow = 0.0f;
    std::map<const BallView*, Spell> spells;
    float longest = 0.0f;
    std::string longestBall;
    Vector2 longestAt;
    for (int frame = 1; frame <= kMinutes * 60 * kFramesPerSecond; ++frame) {
        Step();
        for (const BallView* view : balls.ballViews()) {
            Spell& spell = spells[view];
            // Growing in or parked for a reset, a ball stands still on purpose.
            if (!view->sceneObject().activeInHierarchy() || !view->isCheckStuck()) {
                spell.seconds = -1.0f;
                spell.slow = 0.0f;
                continue;
            }
            spell.slow = view->rb()->velocity().magnitude() < kSlowSpeed ? spell.slow + kFrameTime : 0.0f;
            longestSlow = std::max(longestSlow, spell.slow);
            const Vector2 at = view->transform().position().xy();
            if (spell.seconds < 0.0f || Vector2::Distance(at, spell.from) > kHold) {
                spell = {at, 0.0f};
                continue;
            }
            spell.seconds += kFrameTime;
            if (spell.seconds > longest) {
                longest = spell.seconds;
                longestBall = view->ballAssigned()->name();
                longestAt = spell.from;
            }
        }
    }
    EXPECT_LE(longestSlow, kLongestHold) << "a ball stayed slower than 1 for " << longestSlow << " s";
    EXPECT_LE(longest, kLongestHold) << longestBall << " was held for " << longest << " s near ("
                                     << longestAt.x << ", " << longestAt.y << ")";
}

}  // namespace
}  // namespace orb::test
