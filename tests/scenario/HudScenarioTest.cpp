/*
 * Plays the game scene through its screen and checks what a player would read there. Each test
 * opens a scene, steps one or more frames so that it starts, sets up money, income or level
 * directly on the controllers, then presses buttons through injected mouse input and compares
 * labels, button states and counters. Time moves only through stepped frames, so waits are exact
 * counts at 60 fps. Some labels change together with the value and others wait for Draw, so the
 * place of Step and Draw between an action and its check is part of what is tested.
 */
#include <gtest/gtest.h>

#include "field/GameFieldController.h"
#include "persistence/DataManager.h"
#include "platform/log/Log.h"
#include "scenario/HudFixture.h"
#include "settings/SoundController.h"
#include "support/LoggedEvents.h"
#include "ui/PanelTexts.h"

namespace orb::test {
namespace {

class HudScenario : public HudFixture {};

TEST_F(HudScenario, ACollectionCountsUpAfterAPauseAndAnotherChangeMovesItsTarget) {
    Open();
    Step();
    credits().Add(100);
    income().Add(500);
    // Read straight after Add, with no frame or draw between: the credits label is written by the
    // change itself, while the income label waits for a draw.
    ASSERT_EQ(parts().textCredits->text(), "100");
    StepSeconds(UIController::kCollectGreySeconds + 0.1);
    ASSERT_TRUE(parts().buttonCollect->interactable());

    Click(*parts().buttonCollect);
    EXPECT_TRUE(parts().textCreditsAdd->sceneObject().activeSelf());
    EXPECT_EQ(parts().textCreditsAdd->text(), "+500");
    EXPECT_EQ(parts().textCredits->text(), "100") << "the count waits before it starts";
    StepSeconds(1.2);
    // The collected 500 is already in the credits, but 1.2 s after the click the label still rests
    // at its old value, because the count begins after a pause.
    EXPECT_EQ(parts().textCredits->text(), "100");

    // Spending during the count moves its target; a change meanwhile shows no count of its own.
    credits().Consume(50);
    // The collection made 600 and the spending leaves 550, so the running count must end at 550
    // and not at the 600 it set out for. This first wait lands inside the count, the next one
    // beyond its end.
    StepSeconds(0.8);
    const std::string midway = parts().textCredits->text();
    EXPECT_NE(midway, "100");
    StepSeconds(1.0);
    EXPECT_EQ(parts().textCredits->text(), "550");
    EXPECT_FALSE(parts().textCreditsAdd->sceneObject().activeSelf());
    EXPECT_FALSE(hud().isCreditsSetingSmoothNow());

    // With the count over and its flag down, a change is written directly again: 550 becomes 551
    // without a frame.
    credits().Add(1);
    EXPECT_EQ(parts().textCredits->text(), "551") << "a plain change shows at once";
}

TEST_F(HudScenario, TheCollectButtonStaysGreyForItsTimeEvenWithIncomeWaiting) {
    Open();
    Step();
    income().Add(10);
    // Stops 0.2 s short of the grey time, then goes 0.1 s past it, so the two checks bracket the
    // moment the button frees itself. The income is there from the start, so its absence can't be
    // what keeps the button grey.
    StepSeconds(UIController::kCollectGreySeconds - 0.2);
    EXPECT_FALSE(parts().buttonCollect->interactable());
    StepSeconds(0.3);
    EXPECT_TRUE(parts().buttonCollect->interactable());
    Click(*parts().buttonCollect);
    EXPECT_EQ(income().count(), 0.0);
    EXPECT_EQ(credits().count(), 10.0);
    // Collecting starts the grey time anew. New income arrives at once, yet the button must still
    // be grey 0.2 s before the time is up.
    income().Add(5);
    StepSeconds(UIController::kCollectGreySeconds - 0.2);
    EXPECT_FALSE(parts().buttonCollect->interactable());
}

TEST_F(HudScenario, ASavedGameOpensWithItsWaitingIncomeShown) {
    // Saved before Open, which disposes DataManager and then builds the scene, so the amounts have
    // to come back from the save store.
    DataManager::instance().Save(4.0, CurrencyController::KEY_INCOME);
    DataManager::instance().Save(1234.0, CurrencyController::KEY_CREDITS);
    Open();
    Step();
    Draw();
    ASSERT_EQ(income().count(), 4.0);
    EXPECT_EQ(parts().textIncome->text(), "4");
    EXPECT_EQ(parts().textCredits->text(), "1.23K");
}

TEST_F(HudScenario, TheTopPanelFollowsTheGame) {
    Open();
    Step();
    Draw();
    EXPECT_EQ(parts().textLevel->text(), "Level: 0");
    EXPECT_EQ(parts().textIncome->text(), "0");
    EXPECT_EQ(parts().textMultiplierGlobal->text(), "");
    // Two additions make 1234, shown as 1.23K. A stepped frame alone leaves the label at 0; the
    // draw writes the sum in one go.
    income().Add(1000);
    income().Add(234);
    Step();
    EXPECT_EQ(parts().textIncome->text(), "0") << "written when the screen is next drawn";
    Draw();
    EXPECT_EQ(parts().textIncome->text(), "1.23K");
    CurrencyController::instance()->gems().Add(12);
    EXPECT_EQ(parts().textCurrencyPrime->text(), "12");
    BallsController::instance()->multiplierGlobal()->UpgradeBy(3);
    EXPECT_EQ(parts().textMultiplierGlobal->text(), "x3");
    GameFieldController::instance()->AddLevel(2);
    EXPECT_EQ(parts().textLevel->text(), "Level: 2");
    Step();
    Draw();
    EXPECT_FLOAT_EQ(parts().sliderLevelProgress->value(), 0.0f);
}

TEST_F(HudScenario, ALockedBallShowsItsLevelAndCannotBeBoughtByClickOrHold) {
    LogCapture log;
    Open();
    Step();
    BallPanel& second = panelOf(1);
    ASSERT_GT(ball(1).requiredLevel(), 0);
    // Far more than the price, so the missing level is the one thing that can hold the purchase
    // back.
    credits().Add(1e9);
    Step();
    EXPECT_EQ(second.refs().textPrice->text(), std::to_string(ball(1).requiredLevel()) + " lvl");
    EXPECT_FALSE(second.refs().btnUpgrade->interactable());
    // The mouse is injected whether or not the button is interactable. Two seconds reach well past
    // the 0.6 s at which a hold starts repeating, so both the repeats and the click on release get
    // their chance to buy.
    Press(*second.refs().btnUpgrade, 2.0);
    EXPECT_EQ(ball(1).level(), 0) << "holding never unlocks below the ball's level";
    EXPECT_EQ(log.Count("UNLOCK Grin"), 0);
    EXPECT_EQ(GameFieldController::instance()->unlocksCount(), 0);
}

TEST_F(HudScenario, ReachingALockedBallsLevelFreesItsButtonAtOnceAndItsPriceAtTheNextDraw) {
    Open();
    Step();
    BallPanel& second = panelOf(1);
    const int32_t required = ball(1).requiredLevel();
    ASSERT_GT(required, 0);
    credits().Add(1e9);
    Step();
    Draw();
    ASSERT_EQ(second.refs().textPrice->text(), std::to_string(required) + " lvl");

    // AddLevel takes a difference, so this lands exactly on the required level, the lowest that
    // frees the button.
    GameFieldController::instance()->AddLevel(required - GameFieldController::instance()->levelCurrent());

    EXPECT_TRUE(second.refs().btnUpgrade->interactable()) << "a press before the next draw already buys";
    EXPECT_EQ(second.refs().textPrice->text(), std::to_string(required) + " lvl")
        << "written when the screen is next drawn";
    Draw();
    EXPECT_EQ(second.refs().textPrice->text(), PanelTexts::BallPrice(ball(1), required, false));
    EXPECT_NE(second.refs().textPrice->text(), std::to_string(required) + " lvl");
}

TEST_F(HudScenario, HoldingBuysUntilTheMoneyRunsOut) {
    LogCapture log;
    Open();
    Step();
    BallPanel& first = panelOf(0);
    // Enough for the unlock and a few levels, not for many.
    double budget = 0.0;
    {
        // Sums four prices, each 12% above the last: for a first price of 1 that is 1 + 1.12 +
        // 1.2544 + 1.404928, about 4.78.
        double price = ball(0).spinPrice();
        for (int i = 0; i < 4; ++i) {
            budget += price;
            price *= 1.0 + 0.12;
        }
    }
    credits().Add(budget);
    Step();
    Press(*first.refs().btnUpgrade, 3.0);
    const int32_t level = ball(0).level();
    EXPECT_GE(level, 3);
    EXPECT_LT(level, 10);
    // What is left doesn't cover the next price, so the hold ended for want of money and not
    // because the three seconds were up.
    EXPECT_LT(credits().count(), ball(0).spinPrice());
    EXPECT_EQ(log.Count("Not enough credits"), 0) << "a repeat asks the button's rule first";
    EXPECT_EQ(log.Count("UNLOCK Smiley"), 1);
    EXPECT_EQ(GameFieldController::instance()->unlocksCount(), 1)
        << "the levels bought after it are no unlocks";
    EXPECT_EQ(log.Count("Unlock"), 1);
}

TEST_F(HudScenario, ASecondHoldRepeatsAgainAndNothingRepeatsBetween) {
    Open();
    Step();
    credits().Add(1e9);
    Step();
    const Button& button = *panelOf(0).refs().btnUpgrade;
    Press(button, 1.0);
    // Repeats have the last 0.4 s of the hold, and the release adds one more purchase. The level
    // is kept as the baseline for the pause and for the second hold.
    const int32_t afterFirst = ball(0).level();
    ASSERT_GE(afterFirst, 4) << "repeats from 0.6 s on, and the click on release";
    StepSeconds(2.0);
    EXPECT_EQ(ball(0).level(), afterFirst) << "no repeat once released";
    Press(button, 1.0);
    EXPECT_GE(ball(0).level(), afterFirst + 4);
}

TEST_F(HudScenario, TheTapStaysLockedThroughTheFirstThreeSpins) {
    Open();
    Step();
    credits().Add(1e6);
    Step();
    TouchPanel& touch = touchPanel();
    EXPECT_FALSE(touch.refs().btnUpgrade->interactable());
    Press(*touch.refs().btnUpgrade, 1.0);
    EXPECT_EQ(touch.touchAssigned()->level(), 0);
    // Each click buys one spin of the first ball, and three of them bring the tutorial counter to
    // 3, where the tap unlocks.
    for (int i = 0; i < 3; ++i) {
        Click(*panelOf(0).refs().btnUpgrade);
    }
    ASSERT_EQ(SlotsController::instance()->tutorialCounter(), 3);
    credits().Add(1);
    EXPECT_TRUE(touch.refs().btnUpgrade->interactable());
    Click(*touch.refs().btnUpgrade);
    EXPECT_EQ(touch.touchAssigned()->level(), 1);
    // The label reads one above the stored level: level 1 shows as "lvl 2".
    EXPECT_EQ(touch.refs().textLevel->text(), "lvl 2");
}

TEST_F(HudScenario, HoldingTheTapsButtonKeepsBuyingOnceItIsUnlocked) {
    Open();
    Step();
    credits().Add(1e6);
    Step();
    for (int i = 0; i < 3; ++i) {
        Click(*panelOf(0).refs().btnUpgrade);
    }
    credits().Add(1e6);
    TouchPanel& touch = touchPanel();
    Press(*touch.refs().btnUpgrade, 1.0);
    EXPECT_GE(touch.touchAssigned()->level(), 3) << "repeats from 0.6 s on, and the click on release";
    EXPECT_FALSE(touch.isPressed());
}

TEST_F(HudScenario, ASpinOpensTheSlotPanelWhichClosesAfterTheSeries) {
    Open();
    Step();
    credits().Add(1e6);
    Step();
    Click(*panelOf(0).refs().btnUpgrade);
    EXPECT_TRUE(hud().isSlotsActive());
    EXPECT_TRUE(parts().panelSlots->activeSelf());
    // Closing has two stages: the slots first stop being active, then the panel object stays on
    // until the closing animation has run, which the second wait covers.
    StepSeconds(UIController::kSlotsShowSeconds + 0.1);
    EXPECT_FALSE(hud().isSlotsActive());
    EXPECT_TRUE(parts().panelSlots->activeSelf()) << "the closing animation still plays";
    StepSeconds(hud().slotsCloseAnimationDelay() + 0.05);
    EXPECT_FALSE(parts().panelSlots->activeSelf());
}

TEST_F(HudScenario, TabsAndTheSoundSwitchAnswerTheMouse) {
    Open();
    Step(2);
    SceneObject* tabPrestige = scene->Find("TabPrestige");
    SceneObject* tabBalls = scene->Find("TabBalls");
    ASSERT_TRUE(tabPrestige && tabBalls);
    // The tabs switch the pages, which are the parents of the objects holding the ball panels, so
    // the checks go one level up.
    const SceneObject* normalPage = parts().parentBallsPanels->sceneObject().parent();
    const SceneObject* prestigePage = parts().parentBallsPrestigePanels->sceneObject().parent();
    EXPECT_TRUE(normalPage->activeInHierarchy());
    EXPECT_FALSE(prestigePage->activeInHierarchy());

    Click(*tabPrestige->GetComponent<RectTransform>());
    EXPECT_FALSE(normalPage->activeInHierarchy());
    EXPECT_TRUE(prestigePage->activeInHierarchy());
    Click(*tabBalls->GetComponent<RectTransform>());
    EXPECT_TRUE(normalPage->activeInHierarchy());
    Step(30);
    const std::string events = LoggedEvents();
    EXPECT_NE(events.find("user_clicked_tab"), std::string::npos) << events;
    EXPECT_NE(events.find("TabPrestige"), std::string::npos);

    SceneObject* sound = scene->Find("SoundToggle");
    ASSERT_NE(sound, nullptr);
    // Looks through the toggle's direct children, so an "On" or "Off" elsewhere in the scene can't
    // be taken for the switch's own picture.
    const auto child = [sound](const char* name) -> const SceneObject& {
        for (const Transform* t : sound->transform().children()) {
            if (t->sceneObject().name() == name) {
                return t->sceneObject();
            }
        }
        return *sound;
    };
    ASSERT_TRUE(SoundController::instance()->isSoundAllowed());
    Click(*sound->GetComponent<RectTransform>());
    EXPECT_FALSE(SoundController::instance()->isSoundAllowed());
    EXPECT_TRUE(child("Off").activeInHierarchy());
    EXPECT_FALSE(child("On").activeInHierarchy());
    Click(*sound->GetComponent<RectTransform>());
    EXPECT_TRUE(SoundController::instance()->isSoundAllowed());
    EXPECT_TRUE(child("On").activeInHierarchy());
    EXPECT_FALSE(child("Off").activeInHierarchy());
}

}  // namespace
}  // namespace orb::test
