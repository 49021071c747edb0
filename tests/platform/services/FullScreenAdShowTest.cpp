/*
 * Follows one full-screen advert from begin to close, using made-up clock times. The reward and
 * the close callback must each run once however often they are asked for, and the close callback
 * may begin the next show on the same object.
 */
#include <gtest/gtest.h>

#include "platform/services/FullScreenAdShow.h"

namespace orb::test {
namespace {

TEST(FullScreenAdShow, PaysOnceClosesOnceAndLetsTheCloseStartTheNextShow) {
    FullScreenAdShow show;
    int rewards = 0;
    int closes = 0;
    show.Begin(FullScreenAdKind::Rewarded, {[&] { ++rewards; },
                                            [&] {
                                                ++closes;
                                                // The network shows the next advert from the close.
                                                show.Begin(FullScreenAdKind::Interstitial, {});
                                            }});
    EXPECT_EQ(show.SecondsShown(5.0), 0.0) << "the clock waits for the first frame";
    EXPECT_TRUE(show.StartClock(5.0));
    EXPECT_FALSE(show.StartClock(6.0));
    // The refused second start did not move the clock: 7.5 - 5.0 = 2.5.
    EXPECT_EQ(show.SecondsShown(7.5), 2.5);
    show.PayReward();
    show.PayReward();
    EXPECT_EQ(rewards, 1);
    show.Close();
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(show.active()) << "the show begun by the close is kept";
    EXPECT_EQ(show.kind(), FullScreenAdKind::Interstitial);
    EXPECT_FALSE(show.rewardPaid());
    show.Close();
    show.Close();
    // The second show has no callbacks, so closing it leaves the count alone.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(show.active());
}

}  // namespace
}  // namespace orb::test
