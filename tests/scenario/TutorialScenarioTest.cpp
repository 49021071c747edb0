/*
 * Plays the tutorial through the real game screen and checks the step, the hint on each ball's
 * panel and the pointing hand after every move. The first test goes from a fresh start through
 * unlocking and upgrading two balls, then restarts to see that the tutorial stays finished. The
 * other two cover the explanation panel closing on a tap, and restarts part way through. Progress
 * lives in two stored values, the step and the watched flag, which is how a later Open finds where
 * the last run stopped. Hints change on frames, not inside the click, so a Step comes before most
 * checks.
 */
#include <gtest/gtest.h>

#include "economy/StoredValues.h"
#include "field/Circle.h"
#include "field/GameFieldController.h"
#include "platform/log/Log.h"
#include "scenario/HudFixture.h"
#include "support/LoggedEvents.h"

namespace orb::test {
namespace {

class TutorialScenario : public HudFixture {
  protected:
    // One hand object serves all panels and is moved by reparenting, so being visible isn't
    // enough: its parent must be this panel's own hand position. The checks that the hand is gone
    // use activeSelf instead, which a hidden parent can't satisfy by accident.
    static bool HandIsOn(const BallPanel& panel) {
        const RectTransform* hand = parts().handHelperRect;
        return hand->sceneObject().activeInHierarchy() &&
               hand->sceneObject().parent() == &panel.refs().helperHandPosition->sceneObject();
    }
    static int32_t storedStep() { return StoredValues::GetInt(UIController::KEY_TUTORIAL_STEP, 0); }
    static bool watched() { return StoredValues::GetBool(UIController::KEY_TUTORIAL_WATCHED, false); }
};

TEST_F(TutorialScenario, AFreshGameLeadsThroughTheFirstTwoBalls) {
    LogCapture log;
    Open();
    Step();
    EXPECT_TRUE(hud().isTutorial());
    EXPECT_FALSE(hud().isTutuorialPanelActive()) << "the explanation waits one frame";
    Step();
    EXPECT_TRUE(hud().isTutuorialPanelActive());

    // Step 0 → 1: as soon as the first ball is affordable, its panel points at its button. The money comes
    // as it does in play: income collected with the button once it lights up.
    income().Add(ball(0).spinPrice());
    // The collect button stays grey for this long, so a click any earlier would find it not
    // interactable.
    StepSeconds(UIController::kCollectGreySeconds);
    ASSERT_TRUE(parts().buttonCollect->interactable());
    Click(*parts().buttonCollect);
    Step();
    EXPECT_FALSE(hud().isTutuorialPanelActive());
    BallPanel& first = panelOf(0);
    EXPECT_EQ(first.spriteStateCurrent(), BallPanel::kLookTapHere);
    EXPECT_EQ(first.refs().textPrice->text(), "Tap to unlock");
    EXPECT_TRUE(HandIsOn(first));
    EXPECT_EQ(storedStep(), 1);

    Click(*first.refs().btnUpgrade);
    EXPECT_EQ(ball(0).level(), 1);
    Step();
    EXPECT_EQ(storedStep(), 2);
    EXPECT_EQ(first.spriteStateCurrent(), BallPanel::kLookUnlocked);
    EXPECT_FALSE(parts().handHelperRect->sceneObject().activeSelf());

    // The upgrade hint of the first ball flashes by at once, and the hand goes.
    credits().Add(ball(0).spinPrice());
    // Within these two frames the hint has already come and the hand has gone, so the captured log
    // is what shows that it ran. The price text is its only trace on the panel.
    Step(2);
    EXPECT_TRUE(log.Contains("SetTapToUpgrade"));
    EXPECT_EQ(first.refs().textPrice->text(), "Tap to upgrade") << "until the panel next refreshes";
    EXPECT_FALSE(parts().handHelperRect->sceneObject().activeSelf());

    // The second ball: unlock hint, unlock, upgrade hint, upgrade.
    GameFieldController::instance()->AddLevel(ball(1).requiredLevel());
    // The second ball needs both its required level and its price, so the level is raised first
    // and the credits follow.
    credits().Add(ball(1).spinPrice());
    Step(2);
    BallPanel& second = panelOf(1);
    EXPECT_EQ(second.spriteStateCurrent(), BallPanel::kLookTapHere);
    EXPECT_TRUE(HandIsOn(second));
    Click(*second.refs().btnUpgrade);
    EXPECT_EQ(ball(1).level(), 1);
    credits().Add(ball(1).spinPrice());
    Step(2);
    // The tutorial counts as finished once the last hint is shown, before the player acts on it.
    // The hint itself stays on the panel until the click below brings level 2.
    EXPECT_FALSE(hud().isTutorial());
    EXPECT_TRUE(watched());
    EXPECT_EQ(second.spriteStateCurrent(), BallPanel::kLookTapToUpgrade);
    EXPECT_EQ(second.refs().textPrice->text(), "Tap to upgrade");
    Click(*second.refs().btnUpgrade);
    Step(2);
    EXPECT_EQ(ball(1).level(), 2);
    EXPECT_EQ(second.spriteStateCurrent(), BallPanel::kLookUnlocked);

    Step(30);
    const std::string events = LoggedEvents();
    // Each name is searched for as a substring of the whole event text, so neither order nor
    // repeats are checked.
    for (const char* name : {"first_reach_unlock_minimum", "first_time_enough_coins_to_spin_slot",
                             "first_tap_to_unlock", "first_tap_to_upgradek"}) {
        EXPECT_NE(events.find(name), std::string::npos) << name;
    }

    Close(true);
    Open();
    Step(3);
    EXPECT_FALSE(hud().isTutorial()) << "a watched tutorial never runs again";
    EXPECT_FALSE(hud().isTutuorialPanelActive());
    EXPECT_EQ(ball(0).level(), 1) << "what the tutorial bought was saved";
    EXPECT_EQ(ball(1).level(), 2);
    EXPECT_EQ(panelOf(1).refs().textLevel->text(), "lvl 2");
}

TEST_F(TutorialScenario, TheFirstTapClosesTheExplanation) {
    Open();
    Step(2);
    ASSERT_TRUE(hud().isTutuorialPanelActive());
    Circle* circle = nullptr;
    for (const Ref<SceneObject>& object : GameFieldController::instance()->circlesList()) {
        // The list can hold references to destroyed or inactive circles, so both are ruled out
        // before the component is fetched.
        if (object && object->activeInHierarchy()) {
            circle = object->GetComponent<Circle>();
            break;
        }
    }
    ASSERT_NE(circle, nullptr);
    circle->TapDamage(1);
    EXPECT_FALSE(hud().isTutuorialPanelActive());
    EXPECT_TRUE(hud().isTutorial()) << "the tutorial itself goes on";
}

TEST_F(TutorialScenario, ARestartResumesAtTheStoredStep) {
    Open();
    Step(2);
    credits().Add(ball(0).spinPrice());
    Step(2);
    ASSERT_EQ(storedStep(), 1);
    Close(true);

    Open();
    Step();
    EXPECT_TRUE(hud().isTutorial());
    // No credits are added in this run: the ones saved before the restart still pay for the
    // unlock.
    EXPECT_EQ(panelOf(0).spriteStateCurrent(), BallPanel::kLookTapHere) << "step 1 sends the hint at once";
    EXPECT_FALSE(hud().isTutuorialPanelActive());
    Click(*panelOf(0).refs().btnUpgrade);
    Step();
    EXPECT_EQ(storedStep(), 2);
    Close(true);

    // Resuming at step 2 must neither repeat the unlock hint nor lose the bought level, yet the
    // tutorial is still unfinished.
    Open();
    Step(3);
    EXPECT_TRUE(hud().isTutorial());
    EXPECT_EQ(panelOf(0).spriteStateCurrent(), BallPanel::kLookUnlocked);
    EXPECT_EQ(ball(0).level(), 1);
}

}  // namespace
}  // namespace orb::test
