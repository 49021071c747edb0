/*
 * Runs a CurrencyController in a stepped scene and compares the amounts it holds in memory with
 * those in the store. It covers loading on creation, the save routine that repeats every three
 * seconds, saving on pause and quit, and the move of income into credits. One test puts a held
 * disk under the store to see the order in which the files land. Amounts are changed through the
 * controller's currencies and read back with Stored(), so a difference between the two means that
 * no save has happened yet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/CurrencyController.h"
#include "economy/EconomyFixture.h"
#include "persistence/CryptographyManager.h"
#include "platform/storage/HeldFileSystem.h"
#include "platform/storage/SaveWriter.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

class CurrencyControllerTest : public EconomyFixture {
  protected:
    CurrencyController& Create() {
        return *_harness.scene.CreateObject("currencies")->AddComponent<CurrencyController>();
    }
    // Steps whole frames until at least seconds of game time have passed.
    void StepSeconds(float seconds) { _harness.Step(static_cast<int>(seconds / _harness.frameTime + 0.5f)); }
    // Reads the store and not the controller; a key that was never saved gives 0.
    static double Stored(const char* key) { return store().LoadDouble(key); }

    SceneHarness _harness;
};

TEST_F(CurrencyControllerTest, CreatedCurrenciesHoldTheirStoredAmounts) {
    // The amounts have to be stored before Create(), because the controller reads them when it is
    // created.
    store().Save(1.5, "income");
    store().Save(200.0, "credits");
    store().Save(3.0, "gems");
    Restart();
    CurrencyController& controller = Create();
    EXPECT_EQ(controller.income().count(), 1.5);
    EXPECT_EQ(controller.credits().count(), 200);
    EXPECT_EQ(controller.gems().count(), 3);
    EXPECT_EQ(CurrencyController::instance(), &controller);
}

TEST_F(CurrencyControllerTest, SavesEveryThreeSecondsOfGameTime) {
    CurrencyController& controller = Create();
    // The first frame gets the save routine going. At 60 frames a second the steps below reach
    // about 2.92 s, 3.12 s and 6.12 s, on either side of the first save and past the second.
    _harness.Step();
    EXPECT_TRUE(controller.isAutoSave());
    controller.credits().Add(5);
    controller.gems().Add(1);
    StepSeconds(2.9f);
    EXPECT_EQ(Stored("credits"), 0) << "not before the first 3 s are up";
    StepSeconds(0.2f);
    EXPECT_EQ(Stored("credits"), 5);
    EXPECT_EQ(Stored("gems"), 1);
    controller.income().Add(7);
    StepSeconds(3.0f);
    EXPECT_EQ(Stored("income"), 7) << "and again, by the same routine";
}

// The periodic save writes only the amounts that moved since the last save; quitting writes them all.
TEST_F(CurrencyControllerTest, ThePeriodicSavePassesOverAmountsThatStandStill) {
    CurrencyController& controller = Create();
    _harness.Step();
    controller.gems().Add(1);
    StepSeconds(3.1f);
    ASSERT_EQ(Stored("gems"), 1);
    store().Save(42.0, "gems");  // so a write of the unchanged amount would show
    controller.credits().Add(5);
    StepSeconds(3.0f);
    EXPECT_EQ(Stored("credits"), 5);
    EXPECT_EQ(Stored("gems"), 42) << "gems stood still";
    // Memory still holds 1, and quitting writes it over the 42.
    _harness.scene.SendApplicationQuit();
    EXPECT_EQ(Stored("gems"), 1);
}

TEST_F(CurrencyControllerTest, PauseAndQuitSaveBeforeTheyReturn) {
    CurrencyController& controller = Create();
    _harness.Step();
    controller.income().Add(4);
    // No frame is stepped between the call and the check, so the save has to be finished when the
    // call returns.
    _harness.scene.SendApplicationPause(true);
    EXPECT_EQ(Stored("income"), 4);
    controller.credits().Add(9);
    _harness.scene.SendApplicationPause(false);
    EXPECT_EQ(Stored("credits"), 0) << "resuming saves nothing";
    _harness.scene.SendApplicationQuit();
    EXPECT_EQ(Stored("credits"), 9);
}

struct CollectCase {
    double income;
    double credits;
};

class CurrencyCollect : public CurrencyControllerTest, public testing::WithParamInterface<CollectCase> {};

// The second case has no income to move, but the events and both saves are expected all the same.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyCollect, testing::Values(CollectCase{12.5, 3}, CollectCase{0, 3}));

TEST_P(CurrencyCollect, MovesAllIncomeIntoCreditsAndTellsBoth) {
    const CollectCase& c = GetParam();
    CurrencyController& controller = Create();
    controller.income().Add(c.income);
    controller.credits().Add(c.credits);
    // The three listeners share this list, so it also records their order: with 12.5 and 3,
    // credits announce 15.5 before income announces 0, and the collection is reported last. They
    // subscribe after the amounts are added, so those events stay out.
    std::vector<std::string> seen;
    auto credits = controller.credits().onChanged.Subscribe(
        [&](double amount) { seen.push_back("credits " + std::to_string(amount)); });
    auto income = controller.income().onChanged.Subscribe(
        [&](double amount) { seen.push_back("income " + std::to_string(amount)); });
    auto collected = controller.onIncomeCollected.Subscribe([&] { seen.push_back("collected"); });

    controller.CollectIncome();

    EXPECT_EQ(seen, (std::vector<std::string>{"credits " + std::to_string(c.income + c.credits),
                                              "income " + std::to_string(0.0), "collected"}));
    EXPECT_EQ(Stored("credits"), c.income + c.credits);
    EXPECT_EQ(Stored("income"), 0);
    // Stored() gives 0 for a missing file too, so this is what shows that the emptied income was
    // really written.
    EXPECT_TRUE(std::filesystem::exists(FileOf("income")));
}

// A kill between a collection's two files must never find the income taken and the credits not yet paid,
// even when a newer save of the credits is queued behind the collection on a slow disk.
TEST_F(CurrencyControllerTest, ACollectionsCreditsLandBeforeItsIncomeIsTaken) {
    HeldFileSystem disk;
    SaveWriter writer(disk);
    DataManager::UseWriter(&writer);
    CurrencyController& controller = Create();
    controller.income().Add(40);
    store().Save(1.0, "gems");  // the writer waits on this one while the rest queues up
    controller.CollectIncome();
    controller.credits().Add(5);
    // Queues credits of 45 behind the collection's own 40. If this save took the place of the
    // earlier one but landed at the back of the queue, the income would be emptied on disk first.
    controller.credits().Save();
    disk.Release();
    store().Flush();

    const std::string credits = CryptographyManager::instance().ToBase64("credits");
    const std::string income = CryptographyManager::instance().ToBase64("income");
    // Names of the files in the order they were replaced; a file is named by the Base64 form of
    // its key. The first entry for credits has to stand before the first for income.
    const std::vector<std::string> replaced = disk.replaced();
    const auto firstCredits = std::find(replaced.begin(), replaced.end(), credits);
    const auto firstIncome = std::find(replaced.begin(), replaced.end(), income);
    ASSERT_NE(firstIncome, replaced.end());
    EXPECT_LT(firstCredits, firstIncome) << "the income was taken on disk before the credits were paid";
    // The writer and the disk are locals, so DataManager has to let go of them before they are
    // destroyed. The amounts below are then read without them.
    DataManager::Dispose();
    DataManager::UseWriter(nullptr);
    EXPECT_EQ(Stored("credits"), 45);
    EXPECT_EQ(Stored("income"), 0);
}

TEST_F(CurrencyControllerTest, IncomeThatCreditsCannotTakeStaysIncome) {
    CurrencyController& controller = Create();
    // The sum of 2.7e308 is beyond the largest double, about 1.8e308, so credits refuse it. Taking
    // the income anyway would lose it.
    controller.credits().Add(1.7e308);
    controller.income().Add(1.0e308);

    controller.CollectIncome();

    EXPECT_EQ(controller.credits().count(), 1.7e308);
    EXPECT_EQ(controller.income().count(), 1.0e308) << "nothing was added, so nothing is consumed";
    // No frame has run, so this amount was saved by CollectIncome itself and not by the periodic
    // save.
    EXPECT_EQ(Stored("income"), 1.0e308);
}

}  // namespace
}  // namespace orb::test
