/*
 * Tests a single Currency against the store: it loads its amount when it is built, changes it in
 * memory with Add() and Consume(), and tells listeners the new amount. Consume() saves at once,
 * while Add() waits for Save(), so the tests build a second Currency of the same name to see what
 * has been stored. Damaged files and amounts that are not finite are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "economy/Currency.h"
#include "economy/EconomyFixture.h"

namespace orb::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ConsumeCase {
    const char* what;
    double amount;
    double consume;
    bool consumed;
};

class CurrencyConsume : public EconomyFixture, public testing::WithParamInterface<ConsumeCase> {};

// A consume needs count >= amount, with no tolerance. That is why taking 0 from -1 fails, and so
// does NaN, which compares false with everything.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyConsume,
                         testing::Values(ConsumeCase{"exactly the whole amount", 25, 25, true},
                                         ConsumeCase{"part of it", 25, 10.5, true},
                                         ConsumeCase{"more by a fraction", 25, 25.000001, false},
                                         ConsumeCase{"nothing from a non-negative amount", 0, 0, true},
                                         ConsumeCase{"nothing from a negative amount", -1, 0, false},
                                         ConsumeCase{"not a number", 25, kNaN, false}));

TEST_P(CurrencyConsume, TakesTheAmountSavesAndTellsOrChangesNothing) {
    const ConsumeCase& c = GetParam();
    store().Save(c.amount, "credits");
    Currency credits("credits");
    std::vector<double> seen;
    auto subscription = credits.onChanged.Subscribe([&](double amount) { seen.push_back(amount); });

    EXPECT_EQ(credits.Consume(c.consume), c.consumed) << c.what;

    const double expected = c.consumed ? c.amount - c.consume : c.amount;
    EXPECT_EQ(credits.count(), expected);
    // A success announces the amount left, 14.5 after taking 10.5 from 25, and does so even when 0
    // is taken from 0. A refusal announces nothing and logs one line.
    EXPECT_EQ(seen, c.consumed ? std::vector<double>{expected} : std::vector<double>{});
    EXPECT_EQ(_log.Count("Not enough currency!"), c.consumed ? 0 : 1);
    Restart();
    EXPECT_EQ(Currency("credits").count(), expected) << "a consume is saved at once";
}

class CurrencyStore : public EconomyFixture {};

TEST_F(CurrencyStore, AddChangesMemoryAndTellsButWaitsForSave) {
    Currency gems("gems");
    EXPECT_EQ(gems.count(), 0) << "nothing stored";
    std::vector<double> seen;
    auto subscription = gems.onChanged.Subscribe([&](double amount) { seen.push_back(amount); });
    gems.Add(2.5);
    // Add() has no floor at zero: 2.5 - 4 leaves -1.5, and that is also what gets saved.
    gems.Add(-4);
    EXPECT_EQ(seen, (std::vector<double>{2.5, -1.5}));
    EXPECT_EQ(Currency("gems").count(), 0);
    gems.Save();
    EXPECT_EQ(Currency("gems").count(), -1.5);
}

TEST_F(CurrencyStore, AStoredTextThatIsNoNumberLoadsAsZero) {
    // The file deciphers normally and only its content is no number, so it is reported in the log.
    // The next test has a file that cannot be deciphered.
    WriteEnciphered("credits", "lots");
    EXPECT_EQ(Currency("credits").count(), 0);
    EXPECT_TRUE(_log.Contains("Can't parse to double: lots"));
}

TEST_F(CurrencyStore, ADamagedFileIsSetAsideAndTheAmountStartsAtZero) {
    WriteEnciphered("credits", "120", "another-device");
    EXPECT_EQ(Currency("credits").count(), 0);
    EXPECT_FALSE(std::filesystem::exists(FileOf("credits")));
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath())) {
        // Matches just the marker within the name, so the rest of the name may vary.
        asideCount += entry.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(asideCount, 1) << "kept beside the data, never deleted";
}

TEST_F(CurrencyStore, AnAmountThatWouldNotBeFiniteIsRefusedInMemoryAndOnDisk) {
    store().Save(std::numeric_limits<double>::max(), "income");
    Currency income("income");
    int events = 0;
    auto subscription = income.onChanged.Subscribe([&](double) { ++events; });
    // The sum would be infinite. This and the two calls below must leave the amount alone and tell
    // nobody.
    income.Add(std::numeric_limits<double>::max());
    income.Add(kNaN);
    income.Add(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(income.count(), std::numeric_limits<double>::max());
    EXPECT_EQ(events, 0);
    income.Save();
    Restart();
    // Compared exactly, so the largest double has to survive being written as text and read back.
    EXPECT_EQ(Currency("income").count(), std::numeric_limits<double>::max());
}

}  // namespace
}  // namespace orb::test
