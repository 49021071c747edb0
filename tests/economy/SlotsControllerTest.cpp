/*
 * Runs spins of the slot machine in a small scene and checks the order of events, the prices, the
 * store and the log. As called here, OpenSlots completes the spin before it returns: it takes the
 * price or a free spin, raises the level and closes the machine, or just closes it when the
 * credits don't suffice. Record has to come after credits and free spins are handed out, or their
 * events would land among those of the spin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "analytics/EventTracker.h"
#include "economy/CurrencyController.h"
#include "economy/EconomyFixture.h"
#include "economy/SlotsController.h"
#include "platform/storage/FaultyFileSystem.h"
#include "platform/storage/SaveWriter.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// A scene with the currencies, the slot machine and the event tracker, and one ball type at its first price
// of 10.
class SlotsFixture : public EconomyFixture {
  protected:
    // The base comes first so that the store is ready before the components and the ball use it.
    void SetUp() override {
        EconomyFixture::SetUp();
        _harness = std::make_unique<SceneHarness>();
        _currencies = _harness->scene.CreateObject("currencies")->AddComponent<CurrencyController>();
        _slots = _harness->scene.CreateObject("slots")->AddComponent<SlotsController>();
        _tracker = _harness->scene.CreateObject("tracker")->AddComponent<EventTracker>();
        _ball = LoadedBall(BallSettings("Smiley"));
        _harness->Step();
    }
    // The scene goes before the store is taken down. From here _currencies, _slots and _tracker
    // dangle, as they point into the scene.
    void TearDown() override {
        _harness.reset();
        EconomyFixture::TearDown();
    }
    // Everything a subscriber sees during spins, in order.
    void Record() {
        _subscriptions.push_back(_currencies->credits().onChanged.Subscribe([this](double amount) {
            _seen.push_back("credits " + std::to_string(static_cast<int>(amount)));
        }));
        _subscriptions.push_back(_ball->onStatsChanged.Subscribe([this] {
            _seen.push_back("stats level " + std::to_string(_ball->level()) + " spins " +
                            std::to_string(_ball->spinCount()) + " free " +
                            std::to_string(_ball->freeSpins()));
        }));
        _subscriptions.push_back(_ball->onUpgraded.Subscribe([this] { _seen.push_back("upgraded"); }));
        _subscriptions.push_back(_slots->onClosed.Subscribe(
            [this] { _seen.push_back("closed, tutorial " + std::to_string(_slots->tutorialCounter())); }));
    }
    // Gives the first line whose whole text matches, or -1 when there is none.
    int LogIndex(const std::string& text) const {
        const auto& lines = _log.lines();
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const LogCapture::Line& line) { return line.text == text; });
        return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
    }

    std::unique_ptr<SceneHarness> _harness;
    CurrencyController* _currencies = nullptr;
    SlotsController* _slots = nullptr;
    EventTracker* _tracker = nullptr;
    std::unique_ptr<BallUpgradeable> _ball;
    std::vector<Subscription> _subscriptions;
    std::vector<std::string> _seen;
};

struct SpinCase {
    const char* what;
    double credits;
    int32_t freeSpins;
    std::vector<std::string> seen;
    double creditsAfter;
    double nextPrice;
    const char* costLogged;
};

class SlotsSpin : public SlotsFixture, public testing::WithParamInterface<SpinCase> {};

// In the paid row the next price is 21, which agrees with 10 times (1 + 1.15), or 21.5, cut to a
// whole number. In the free row the credits event still fires, with the amount unchanged at 5. The
// refused row has 9.5 against a price of 10 and sees just the closing, with the tutorial counter
// still at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotsSpin,
    testing::Values(SpinCase{"paid with exactly the price",
                             10,
                             0,
                             {"credits 0", "stats level 0 spins 1 free 0", "stats level 1 spins 1 free 0",
                              "upgraded", "closed, tutorial 1"},
                             0,
                             21,
                             "10"},
                    SpinCase{"free: costs nothing and leaves the price",
                             5,
                             1,
                             {"credits 5", "stats level 0 spins 0 free 0", "stats level 1 spins 0 free 0",
                              "upgraded", "closed, tutorial 1"},
                             5,
                             10,
                             "0"},
                    SpinCase{"refused: short by a half", 9.5, 0, {"closed, tutorial 0"}, 9.5, 10, "10"}));

TEST_P(SlotsSpin, BuysOneLevelInTheDocumentedOrder) {
    const SpinCase& c = GetParam();
    _currencies->credits().Add(c.credits);
    if (c.freeSpins > 0) {
        _ball->AddFreeSpin(c.freeSpins);
    }
    Record();

    _slots->OpenSlots(*_ball, false);

    EXPECT_EQ(_seen, c.seen) << c.what;
    EXPECT_EQ(_currencies->credits().count(), c.creditsAfter);
    EXPECT_EQ(_ball->spinPrice(), c.nextPrice);
    EXPECT_EQ(_slots->upgradeableCurrent(), nullptr);
    EXPECT_GE(LogIndex(c.costLogged), 0) << "the cost is logged";
    const bool spun = c.seen.size() > 1;
    EXPECT_EQ(_tracker->machinesSpinCounts().count("Smiley"), spun ? 1u : 0u);
    if (spun) {
        EXPECT_EQ(store().LoadDouble("credits"), c.creditsAfter) << "the credits are saved by the spin";
    } else {
        EXPECT_EQ(_ball->level(), 0);
        EXPECT_LT(LogIndex("Not enough currency!"), LogIndex("Not enough credits"));
        // Needed beside the comparison above, which would also hold if this line were missing and
        // its index were -1.
        EXPECT_GE(LogIndex("Not enough currency!"), 0);
    }
}

// The two free spins go first and leave the price at 10; the third spin pays it, so 100 becomes 90
// and the price rises once, to 21. Level and tracker count three spins, spinCount just the paid
// one.
TEST_F(SlotsFixture, FreeSpinsComeFirstAndOnlyPaidSpinsRaiseThePrice) {
    _currencies->credits().Add(100);
    _ball->AddFreeSpin(2);
    for (int i = 0; i < 3; ++i) {
        _slots->OpenSlots(*_ball, false);
    }
    EXPECT_EQ(_ball->level(), 3);
    EXPECT_EQ(_ball->spinCount(), 1);
    EXPECT_EQ(_ball->freeSpins(), 0);
    EXPECT_EQ(_ball->spinPrice(), 21);
    EXPECT_EQ(_currencies->credits().count(), 90);
    EXPECT_EQ(_tracker->machinesSpinCounts().at("Smiley"), 3);
    Restart();
    EXPECT_EQ(_slots->tutorialCounter(), 3) << "stored at once";
    EXPECT_EQ(store().LoadDouble("credits"), 90);
}

TEST_F(SlotsFixture, ASpinWhoseLevelCantBeSavedIsUndoneAndItsPriceIsNeverStored) {
    _currencies->credits().Add(100);
    _slots->OpenSlots(*_ball, false);
    FaultyFileSystem disk;
    SaveWriter writer(disk);
    DataManager::UseWriter(&writer);
    bool warned = false;
    auto subscription = store().onSavingChanged.Subscribe([&](bool ok) { warned = !ok; });

    // The first spin ran before the faulty disk was put in. Now renaming the file of integers,
    // which holds the level, fails as on a full disk.
    disk.Fail(FaultyFileSystem::Call::Rename, ENOSPC, FileOf(DataManager::KEY_DICT_INT).filename().string());
    _slots->OpenSlots(*_ball, false);
    store().Flush();
    EXPECT_TRUE(warned) << "the screen can show that the game is not saving";
    // A second spin that went through would have given level 2 and taken 21 credits, down to 69.
    // The values after the first spin must be back instead.
    EXPECT_EQ(_ball->level(), 1);
    EXPECT_EQ(_ball->spinCount(), 1);
    EXPECT_EQ(_slots->tutorialCounter(), 1);
    EXPECT_EQ(_currencies->credits().count(), 90);

    disk.Heal();
    _currencies->SaveCurrency();
    store().Flush();
    EXPECT_FALSE(warned);
    // The writer and the disk are locals, so the store must let go of them before the test ends.
    // An ASSERT above that returned early would skip this.
    DataManager::UseWriter(nullptr);
    Restart();
    EXPECT_EQ(store().LoadDouble("credits"), 90);
    EXPECT_EQ(store().GetInt("Smiley_level"), 1);
}

TEST_F(SlotsFixture, TheMachineStaysEmptyBetweenSpins) {
    EXPECT_FALSE(_slots->isFreeSpin());
    EXPECT_FALSE(_slots->isSlotsActive());
    EXPECT_EQ(_slots->currentUpgradeableId(), -1);
    Record();
    _slots->CloseSlots();
    EXPECT_EQ(_seen, std::vector<std::string>{"closed, tutorial 0"});
}

}  // namespace
}  // namespace orb::test
