/*
 * Checks what the gem shop sells and how its offers are read. The buying tests hand GemShop a gem
 * count, a multiplier and a field, then look at what changed in them; FakeField plays the field
 * and can refuse a time warp. The reading tests pass JSON text to GemShopSettings::Read, which
 * gives either the settings or an error, and the last test loads the shop's own file.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "economy/Currency.h"
#include "economy/EconomyFixture.h"
#include "economy/GameContent.h"
#include "economy/GemShop.h"
#include "economy/Multiplier.h"

namespace orb::test {
namespace {

// A field that pays a fixed amount per hour, when it pays at all.
class FakeField final : public TimeWarpTarget {
  public:
    bool pays = true;
    int32_t hoursWarped = 0;
    bool CanTimeWarp() const override { return pays; }
    // Pays 100 per hour, so a warp of 2 hours returns 200. The hours are summed so that a test can
    // tell whether a warp ran and for how long.
    double TimeWarp(int32_t hours) override {
        hoursWarped += hours;
        return hours * 100.0;
    }
};

class GemShopTest : public EconomyFixture {
  protected:
    GemOffer Offer(BuyingType type, int32_t price, int32_t value) const {
        return GemOffer{type, price, value};
    }
};

TEST_F(GemShopTest, AnOfferIsBuyableFromItsPriceAndTakesTheGemsOnlyWhenItGives) {
    Currency gems("gems");
    Multiplier multiplier("multiplierGlobal");
    FakeField field;
    const GemOffer warp = Offer(BuyingType::timewarp, 10, 2);
    // 9 gems are one short of the price of 10; the gem added below makes it exactly enough, which
    // must do.
    gems.Add(9.0);
    EXPECT_FALSE(GemShop::CanBuy(warp, gems, field));
    EXPECT_FALSE(GemShop::Buy(warp, gems, multiplier, field));
    gems.Add(1.0);
    EXPECT_TRUE(GemShop::CanBuy(warp, gems, field));

    // The gems suffice here, so the refusal comes from the field alone.
    field.pays = false;
    EXPECT_FALSE(GemShop::CanBuy(warp, gems, field));
    EXPECT_FALSE(GemShop::Buy(warp, gems, multiplier, field));
    EXPECT_EQ(gems.count(), 10.0) << "no gems for a warp that pays nothing";

    field.pays = true;
    EXPECT_TRUE(GemShop::Buy(warp, gems, multiplier, field));
    EXPECT_EQ(field.hoursWarped, 2);
    EXPECT_EQ(gems.count(), 0.0);
    Restart();
    EXPECT_EQ(Currency("gems").count(), 0.0) << "the price is stored at once";
}

// The first purchase of 2 gives 2, the second gives 4, and two prices of 25 take 100 gems down to
// 50.
TEST_F(GemShopTest, MultiplierOffersReplaceTheNeutralFactorThenAdd) {
    Currency gems("gems");
    Multiplier multiplier("multiplierGlobal");
    FakeField field;
    gems.Add(100.0);
    const GemOffer plusTwo = Offer(BuyingType::multiplier, 25, 2);
    ASSERT_TRUE(GemShop::Buy(plusTwo, gems, multiplier, field));
    EXPECT_EQ(multiplier.value(), 2);
    ASSERT_TRUE(GemShop::Buy(plusTwo, gems, multiplier, field));
    EXPECT_EQ(multiplier.value(), 4);
    EXPECT_EQ(gems.count(), 50.0);
    EXPECT_EQ(field.hoursWarped, 0);
}

struct ShopFileCase {
    const char* name;
    const char* text;
    // Empty: the file reads.
    const char* badField;
};

class GemShopFile : public testing::TestWithParam<ShopFileCase> {};

TEST_P(GemShopFile, ReadsTheOffersAndRefusesWhatCantBeSold) {
    const auto read = GemShopSettings::Read("settings/GemShop.json", GetParam().text);
    if (std::string(GetParam().badField).empty()) {
        // The text after << is evaluated only when the assertion fails, which is when the variant
        // holds the error, so std::get doesn't throw on a good file.
        ASSERT_TRUE(std::holds_alternative<GemShopSettings>(read)) << std::get<ContentError>(read).message();
        const GemShopSettings& shop = std::get<GemShopSettings>(read);
        EXPECT_EQ(shop.gemsEveryLevels, 10);
        ASSERT_EQ(shop.offers.size(), 2u);
        EXPECT_EQ(shop.offers[1].type, BuyingType::multiplier);
        EXPECT_EQ(shop.offers[1].value, 3);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<ContentError>(read));
    EXPECT_NE(std::get<ContentError>(read).message().find(GetParam().badField), std::string::npos)
        << std::get<ContentError>(read).message();
}

// Each refused text departs from a well-formed shop in a single point. The names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, GemShopFile,
    testing::Values(ShopFileCase{"Good",
                                 R"({"gemsEveryLevels": 10, "gemsPerMilestone": 2, "offers": [
                         {"type": "timewarp", "price": 10, "value": 2},
                         {"type": "multiplier", "price": 60, "value": 3}]})",
                                 ""},
                    ShopFileCase{"UnknownType",
                                 R"({"gemsEveryLevels": 10, "gemsPerMilestone": 2, "offers": [
                         {"type": "coins", "price": 10, "value": 2}]})",
                                 "type"},
                    ShopFileCase{"FreeOffer",
                                 R"({"gemsEveryLevels": 10, "gemsPerMilestone": 2, "offers": [
                         {"type": "timewarp", "price": 0, "value": 2}]})",
                                 "price"},
                    ShopFileCase{"NoOffers",
                                 R"({"gemsEveryLevels": 10, "gemsPerMilestone": 2, "offers": []})", "offers"},
                    ShopFileCase{"MisspeltField",
                                 R"({"gemsEveryLevels": 10, "gemsPerMilestone": 2, "offers": [
                         {"type": "timewarp", "price": 10, "value": 2, "hours": 2}]})",
                                 "hours"}),
    [](const auto& info) { return std::string(info.param.name); });

// With 10 levels per milestone and 2 gems for each, as in the table's good text, 50 levels make 5
// milestones and 10 gems, so a first price up to 10 would pass.
TEST(GemShopContent, TheShippedShopSellsItsFirstOfferForTheGemsOfFiftyLevels) {
    const auto shop = GemShopSettings::Load();
    ASSERT_TRUE(std::holds_alternative<GemShopSettings>(shop));
    const GemShopSettings& settings = std::get<GemShopSettings>(shop);
    // Comes before front(), which is undefined on an empty vector.
    ASSERT_FALSE(settings.offers.empty());
    EXPECT_LE(settings.offers.front().price, 50 / settings.gemsEveryLevels * settings.gemsPerMilestone);
}

}  // namespace
}  // namespace orb::test
