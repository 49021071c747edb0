/*
 * Checks how the balls controller loads and sorts ball types, turns damage into income, applies
 * boosters and resets the balls for prestige. AddController builds it together with the currencies
 * and slots it works with; the views appear only in the first stepped frame, so tests that use
 * ballViews() call Step() first. Levels and multipliers are written to StoredValues before the
 * controller is added, because it reads them while starting up. Loops over cases rebuild the
 * harness, and boosters are ended by moving _clock rather than by stepping frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "combat/BallView.h"
#include "combat/BallsController.h"
#include "combat/CombatFixture.h"
#include "combat/InputController.h"
#include "economy/CurrencyController.h"
#include "economy/SlotsController.h"
#include "economy/TouchUpgradeable.h"
#include "field/GameFieldController.h"
#include "platform/storage/TempFolder.h"

namespace orb::test {
namespace {

class BallsControllerFixture : public CombatFixture {
  protected:
    // The controller as the game scene makes it: currencies and slots first, views from the content.
    BallsController* AddController() {
        currencies = scene().CreateObject("CurrencyController")->AddComponent<CurrencyController>();
        slots = scene().CreateObject("SlotsController")->AddComponent<SlotsController>();
        auto* balls = scene().CreateObject("BallsController")->AddComponent<BallsController>();
        // The views are made when the controller starts, in the first frame.
        _contentTemplates =
            BallViewTemplate::ForBalls(GameContent::instance().LoadAll(GameContent::FOLDER_BALLS));
        return balls;
    }
    double income() const { return currencies->income().count(); }

    CurrencyController* currencies = nullptr;
    SlotsController* slots = nullptr;
    // Owned by the fixture because the controller makes its views only in the first frame, after
    // AddController has returned.
    std::vector<std::unique_ptr<BallViewTemplate>> _contentTemplates;
};

TEST_F(BallsControllerFixture, TheReturnVisitIsCheckedAfterEveryBallHasLoadedItsLevel) {
    // A stored level gives the type a damage per second above zero, which is how the check below
    // can tell loaded levels from levels not yet loaded.
    StoredValues::SetInt("Smiley_level", 3);
    // The field is made first, so it starts before the balls controller.
    auto* field = scene().CreateObject("GameField")->AddComponent<GameFieldController>();
    BallsController* balls = AddController();
    std::vector<double> dpsAtCheck;
    auto checked = field->onLastVisitChecked.Subscribe([&] { dpsAtCheck.push_back(balls->dpsTotal()); });

    Step();

    // Fatal on purpose: front() below must not be called on an empty vector.
    ASSERT_EQ(dpsAtCheck.size(), 1u);
    EXPECT_GT(dpsAtCheck.front(), 0.0) << "the time away is paid from the loaded levels";
    Step(3);
    EXPECT_EQ(dpsAtCheck.size(), 1u) << "once at start-up";
}

TEST_F(BallsControllerFixture, DamageBecomesIncomeTimesTheIncomeBoosterAndTheGlobalMultiplier) {
    struct Case {
        const char* name;
        bool incomeBoosted;
        int32_t storedMultiplier;
        int32_t multiplierUpgrade;
        double circleHp;
        double expected;
    };
    // Expected income is 10 damage times 2 with the income booster, times the multiplier: 10 × 2 ×
    // 3 = 60, and 10 × 5 = 50 without the booster. An upgrade adds to the stored number, so 0 and
    // 3 make 3; only a multiplier that is still 0 when it is applied counts as 1.
    const Case cases[] = {
        {"booster 2, multiplier 3", true, 0, 3, 0.0, 60.0},
        {"booster 2, stored multiplier 0 counts as 1", true, 0, 0, 0.0, 20.0},
        {"no booster, multiplier 5", false, 5, 0, 0.0, 50.0},
        // Through a circle with 4 health left: only what it had becomes income.
        {"overkill of a circle", true, 0, 3, 4.0, 24.0},
    };
    for (const Case& c : cases) {
        // The old scene goes before the data it worked with, and the files go before a new scene
        // can read them. Each case has to start from zero income, since the total is compared and
        // not a difference.
        harness.reset();
        DataManager::Dispose();
        std::filesystem::remove_all(DataPath());
        harness.emplace();
        StoredValues::SetInt(BallsController::NAME_MULTIPLIER_GLOBAL, c.storedMultiplier);
        BallsController* balls = AddController();
        if (c.incomeBoosted) {
            balls->incomeBooster()->RenewTime(60);
        }
        if (c.multiplierUpgrade != 0) {
            balls->multiplierGlobal()->UpgradeBy(c.multiplierUpgrade);
        }
        if (c.circleHp > 0.0) {
            // GetDamage answers with what the circle really lost, 4 of the 10, and PayFor turns
            // that into income: 4 × 2 × 3 = 24.
            BallsController::PayFor(AddCircle({3.0f, 3.0f}, 0.5f, c.circleHp)->GetDamage(10.0));
        } else {
            balls->HandleDamage(10.0);
        }
        EXPECT_DOUBLE_EQ(income(), c.expected) << c.name;
    }
}

// The hits of a frame share one clock reading: a booster bought after it still counts at once, and one that
// ran out stops counting in the next frame.
TEST_F(BallsControllerFixture, TheIncomeBoosterCountsFromItsStartAndStopsTheFrameAfterItsEnd) {
    BallsController* balls = AddController();
    Step();
    // Income adds up over the whole test, so each payment is measured as a difference.
    const auto paid = [&] {
        const double before = income();
        balls->HandleDamage(10.0);
        return income() - before;
    };
    EXPECT_DOUBLE_EQ(paid(), 10.0);
    // No frame follows, so the clock reading shared by this frame is 5 s older than the booster's
    // start. A check of that reading against the start alone would take the booster for not yet
    // begun.
    _clock.Advance(5.0);
    balls->incomeBooster()->RenewTime(60);
    EXPECT_DOUBLE_EQ(paid(), 20.0) << "started after this frame read the clock";
    Step();
    EXPECT_DOUBLE_EQ(paid(), 20.0);
    // One second more than the 60 bought; the step after it lets the new frame read the clock
    // again.
    _clock.Advance(61.0);
    Step();
    EXPECT_DOUBLE_EQ(paid(), 10.0) << "over";
}

// A ball keeps its speed between contacts while neither speed booster starts or ends; each change still
// counts at once, and a clock set back into a period counts it again.
TEST_F(BallsControllerFixture, ABallsSpeedFollowsBothSpeedBoostersAsTheyStartAndEnd) {
    StoredValues::SetInt("Smiley_level", 1);
    BallsController* balls = AddController();
    Step();
    ASSERT_FALSE(balls->ballViews().empty());
    BallView* view = balls->ballViews().front();
    TimeBonus* own = view->ballAssigned()->boosterSpeed();
    const float plain = view->speed();
    const float global = balls->speedBooster()->multiplierBonus();
    // The two boosters multiply each other rather than add up. The order of the factors matters as
    // well, because the speeds are compared exactly.
    const float both = plain * global * own->multiplierBonus();
    EXPECT_EQ(view->speedCurrent(), plain);

    _clock.Advance(5.0);
    balls->speedBooster()->RenewTime(60);
    EXPECT_EQ(view->speedCurrent(), plain * global) << "started after this frame read the clock";
    // Shorter than the 60 s of the shared booster, so that the two end at different times and each
    // end can be seen alone.
    own->AddTime(30);
    EXPECT_EQ(view->speedCurrent(), both);
    Step();
    EXPECT_EQ(view->speedCurrent(), both);
    // One second past the type's own 30 s; the shared booster still has 29 s left.
    _clock.Advance(31.0);
    Step();
    EXPECT_EQ(view->speedCurrent(), plain * global) << "the type's booster is over";
    // Now 61 s after both began, so the shared booster has ended too.
    _clock.Advance(30.0);
    Step();
    EXPECT_EQ(view->speedCurrent(), plain) << "both are over";
    // An hour back puts the clock before the start of both boosters, not between start and end,
    // and they are still expected to count.
    _clock.Advance(-3600.0);
    Step();
    EXPECT_EQ(view->speedCurrent(), both) << "a clock set back shows both periods again";
}

TEST_F(BallsControllerFixture, BuyingATypeAtTheSlotMachineShowsItsViewAndAnnouncesTheUpgrade) {
    BallsController* balls = AddController();
    Step();
    BallUpgradeable* first = balls->ballFirst();
    ASSERT_NE(first, nullptr);
    const std::vector<BallView*> views = balls->ballViews();
    // The view is looked up by its type, so the test does not depend on views and types being
    // listed in the same order.
    const auto view =
        std::find_if(views.begin(), views.end(), [&](BallView* v) { return v->ballAssigned() == first; });
    ASSERT_NE(view, views.end());
    EXPECT_FALSE((*view)->sceneObject().activeSelf()) << "locked on a fresh store";
    int upgrades = 0;
    const Subscription counting = balls->onBallUpgraded.Subscribe([&] { ++upgrades; });
    // Credits for one spin. The purchase goes through the slot machine and not straight to
    // Upgrade, and no frame is stepped before the checks, so the view has to follow within the
    // call.
    currencies->credits().Add(first->spinPrice());

    slots->OpenSlots(*first, false);

    EXPECT_EQ(first->level(), 1);
    EXPECT_EQ(upgrades, 1);
    EXPECT_TRUE((*view)->sceneObject().activeSelf());
    EXPECT_DOUBLE_EQ((*view)->_damageCurrent(), first->damageCurrent());
}

TEST_F(BallsControllerFixture, TapDamageFollowsTheGlobalTapBoosterWhicheverControllerWakesFirst) {
    // Both orders of creation are tried because the tap's stats and the booster belong to
    // different controllers, and the link between them must form whichever comes first.
    for (const bool ballsFirst : {true, false}) {
        harness.reset();
        harness.emplace();
        BallsController* balls = nullptr;
        InputController* input = nullptr;
        if (ballsFirst) {
            balls = AddController();
            input = scene().CreateObject("Input")->AddComponent<InputController>();
        } else {
            input = scene().CreateObject("Input")->AddComponent<InputController>();
            balls = AddController();
        }
        balls->touchBooster()->RenewTime(60);
        EXPECT_DOUBLE_EQ(input->touchStats()->damageCurrent(), 6.0)
            << (ballsFirst ? "balls first" : "input first");
        // No frame is stepped here, unlike for the income booster: the tap damage has to notice
        // the end of the booster when it is asked.
        _clock.Advance(61.0);
        EXPECT_DOUBLE_EQ(input->touchStats()->damageCurrent(), 1.0);
    }
}

// A content folder of its own: types of equal base damage, a prestige type, the tap.
class BallsControllerContent : public BallsControllerFixture {
  protected:
    void SetUp() override {
        BallsControllerFixture::SetUp();
        // Has to happen before a controller is added, so that it finds its types in this folder.
        Resources::SetRoot(_content.path());
        Write("settings/Touch.json",
              R"({"face": "t", "damageGrowRules": [{"afterLevel": 0, "growFactor": 1}]})");
        // Only Blue has a lower base damage. Amber, Coral and Prince tie at 5, which lets the
        // tests see how equal types are ordered.
        WriteType("FaceOrbs/Normal/a.json", "Amber", 5, false);
        WriteType("FaceOrbs/Normal/b.json", "Blue", 1, false);
        WriteType("FaceOrbs/Normal/c.json", "Coral", 5, false);
        WriteType("FaceOrbs/Prestige/p.json", "Prince", 5, true);
    }
    void Write(const std::string& path, const std::string& text) {
        const auto file = _content.path() / path;
        // A file stream does not create folders, so they are made first. The temporary stream
        // below closes at the end of its statement, and the file is complete when Write returns.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void WriteType(const std::string& path, const std::string& name, int damageBase, bool isPrestige) {
        // The name is pasted into the JSON without escaping, so it must not contain quotes or
        // backslashes.
        Write(path, R"({"name": ")" + name + R"(", "face": "x", "damageBase": )" +
                        std::to_string(damageBase) + R"(, "isPrestige": )" + (isPrestige ? "true" : "false") +
                        R"(, "damageGrowRules": [{"afterLevel": 0, "growFactor": 1, "isAdd": true}]})");
    }
    static std::vector<std::string> Names(const std::vector<BallUpgradeable*>& balls) {
        std::vector<std::string> names;
        for (const BallUpgradeable* ball : balls) {
            names.push_back(ball->name());
        }
        return names;
    }

    TempFolder _content;
};

TEST_F(BallsControllerContent, TypesAreSortedByBaseDamageKeepingTheContentOrderOfEqualOnes) {
    BallsController* balls = AddController();
    EXPECT_EQ(Names(balls->balls()), (std::vector<std::string>{"Blue", "Amber", "Coral", "Prince"}));
    EXPECT_EQ(Names(balls->normalBalls()), (std::vector<std::string>{"Blue", "Amber", "Coral"}));
    EXPECT_EQ(balls->ballFirst()->name(), "Blue");
    EXPECT_EQ(balls->normalBalls()[1], balls->balls()[1]) << "one object per type in both lists";
}

TEST_F(BallsControllerContent, QueriesAnswerForTheLastUnlockedTypeAndTheDamagePerSecond) {
    struct Case {
        std::vector<std::string> unlocked;
        int32_t last;
        int32_t lastNormal;
    };
    // The ids are positions in the sorted list: Blue 0, Amber 1, Coral 2, Prince 3. Blue and Coral
    // give 2 although Amber between them is locked; Amber and Prince give 3, but 1 among normal
    // types. With nothing unlocked the answer is 0, the same as for Blue alone.
    const Case cases[] = {
        {{}, 0, 0},
        {{"Blue"}, 0, 0},
        {{"Blue", "Coral"}, 2, 2},
        {{"Amber", "Prince"}, 3, 1},
    };
    for (const Case& c : cases) {
        harness.reset();
        // The stored data, its files and the loaded content are all dropped, so that levels
        // unlocked in one case do not show up in the next.
        DataManager::Dispose();
        std::filesystem::remove_all(DataPath());
        GameContent::instance().Dispose();
        harness.emplace();
        for (const std::string& name : c.unlocked) {
            StoredValues::SetInt(name + "_level", 1);
        }
        BallsController* balls = AddController();
        Step();
        EXPECT_EQ(balls->GetBallIdLastUnlocked(), c.last);
        EXPECT_EQ(balls->GetNormalBallIdLastUnlocked(), c.lastNormal);
    }
    // The scene of the last case is still alive, with Amber (1) and Prince (3) unlocked, and the
    // checks below rely on that.
    BallsController* balls = BallsController::instance();
    ASSERT_GT(balls->GetBall(3)->dps(), 0.0);
    EXPECT_DOUBLE_EQ(balls->dpsTotal(), balls->GetBall(1)->dps() + balls->GetBall(3)->dps())
        << "the prestige type counts towards the damage per second";
    // Ids just outside 0 to 3 give null, so callers can tell that there is no such type.
    EXPECT_EQ(balls->GetBall(4), nullptr);
    EXPECT_EQ(balls->GetBall(-1), nullptr);
}

TEST_F(BallsControllerContent, PrestigeResetParksThenHidesTheNormalBallsAndLeavesThePrestigeBall) {
    for (const char* name : {"Blue", "Amber", "Prince"}) {
        StoredValues::SetInt(std::string(name) + "_level", 1);
    }
    BallsController* balls = AddController();
    Step(150);
    const std::vector<BallView*> views = balls->ballViews();
    // Coral was never unlocked but has a view too; it is simply hidden.
    ASSERT_EQ(views.size(), 3u) << "one view per normal type";
    // ballViews() leaves the prestige ball out, so it is taken from the scene. That it comes last
    // is an assumption, which the next line verifies.
    BallView* prestige = scene().FindObjectsOfType<BallView>().back();
    ASSERT_TRUE(prestige->ballAssigned()->isPrestige());
    SceneObject* rotator = scene().CreateObject("rotator");

    // Parking hangs the balls under the rotator, makes them kinematic and stops them. The stuck
    // check has to go off as well, or it would relaunch a ball standing still within a second.
    balls->SetBallsParent(rotator);
    for (BallView* view : views) {
        EXPECT_EQ(view->sceneObject().parent(), rotator);
        EXPECT_TRUE(view->rb()->isKinematic());
        EXPECT_EQ(view->rb()->velocity().magnitude(), 0.0f);
        EXPECT_FALSE(view->isCheckStuck());
    }
    EXPECT_EQ(prestige->sceneObject().parent(), nullptr);
    // A prestige ball that bumps into a parked one does not set it flying.
    Collision2D bump;
    bump.collider = prestige->sceneObject().GetComponent<CircleCollider2D>();
    // Slower than 1 on both axes and far below the nominal speed: on a ball in play, this contact
    // would correct the speed and add a push.
    bump.velocity = {0.2f, 0.1f};
    views[0]->OnCollisionEnter2D(bump);
    EXPECT_EQ(views[0]->rb()->velocity().magnitude(), 0.0f);
    // Turning the parent moves the parked balls in the world, so the reset has to bring them back
    // to the origin and not just detach them.
    rotator->transform().setRotation(90.0f);
    Step(10);

    // Undoes the parking and also takes the levels away, which is why the normal balls end up
    // hidden. The prestige ball was never parked and keeps both its place in play and its level.
    balls->ResetBalls();
    for (BallView* view : views) {
        EXPECT_EQ(view->sceneObject().parent(), nullptr);
        EXPECT_FALSE(view->rb()->isKinematic());
        EXPECT_FALSE(view->sceneObject().activeSelf());
        EXPECT_EQ(view->transform().position(), Vector3());
        EXPECT_EQ(view->ballAssigned()->level(), 0);
    }
    EXPECT_TRUE(prestige->sceneObject().activeSelf());
    EXPECT_EQ(prestige->ballAssigned()->level(), 1);
}

}  // namespace
}  // namespace orb::test
