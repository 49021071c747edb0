/*
 * Checks that ball types and tap settings are read from JSON, filled in with initial values and
 * refused when they are wrong. One test loads the content the game ships; the others point
 * Resources at a temporary folder with one valid ball type and valid tap settings, then add,
 * overwrite or remove files before calling Load. Load hands back an error with a file and a field,
 * or nothing on success. The broken files form a table run through a single test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/GameContent.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"

namespace orb::test {
namespace {

TEST(GameContentAssets, TheGamesOwnContentLoadsAndUnfolds) {
    GameContent content;
    const auto error = content.Load();
    ASSERT_FALSE(error) << error->message();

    const std::vector<BallUpgradeable*> all = content.LoadAll(GameContent::FOLDER_BALLS);
    const std::vector<BallUpgradeable*> normal = content.LoadAll(GameContent::FOLDER_NORMAL_BALLS);
    EXPECT_GE(normal.size(), 8u);
    EXPECT_TRUE(std::none_of(normal.begin(), normal.end(), [](auto* ball) { return ball->isPrestige(); }));
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](auto* ball) { return ball->isPrestige(); }));
    // The lists are compared by pointer, so a type that was loaded twice would fail here even with
    // equal settings.
    for (BallUpgradeable* ball : normal) {
        EXPECT_NE(std::find(all.begin(), all.end(), ball), all.end()) << "one object per type in both lists";
    }

    // In the order of unlocking (by base damage, as the balls are sorted), each type is stronger, dearer and
    // asks for a higher level than the one before, and the prestige type comes last.
    std::vector<BallUpgradeable*> sorted = all;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return a->damageBase() < b->damageBase(); });
    // Starts at 1 because each ball is compared with the one before. The comparisons are strict,
    // so two types with the same price or the same required level fail.
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        EXPECT_GT(sorted[i]->costSpinBase(), sorted[i - 1]->costSpinBase()) << sorted[i]->name();
        EXPECT_GT(sorted[i]->requiredLevel(), sorted[i - 1]->requiredLevel()) << sorted[i]->name();
    }
    EXPECT_TRUE(sorted.back()->isPrestige());
    EXPECT_EQ(sorted.front()->requiredLevel(), 0);
    // The first ball after a few dozen taps at the tap's first damage.
    EXPECT_LE(sorted.front()->costSpinBase(), 50.0 * content.touchSettings().damageBase);
    EXPECT_FALSE(content.touchSettings().damageGrowRules.empty());
}

// A content folder of its own, with one valid ball type and valid tap settings to start from.
class GameContentFiles : public testing::Test {
  protected:
    void SetUp() override {
        Resources::SetRoot(_folder.path());
        Write("FaceOrbs/Normal/01-Smiley.json", kBall);
        Write("settings/Touch.json",
              R"({"face": "t", "damageGrowRules": [{"afterLevel": 0, "growFactor": 1}]})");
    }
    // Runs before _folder is destroyed, so Resources no longer points into the temporary folder
    // when that goes.
    void TearDown() override { Resources::SetRoot({}); }
    // Creates missing parent folders first, because an ofstream doesn't. An existing file is
    // replaced, and the temporary stream closes at the end of the statement, so the text is
    // written before anything reads it.
    void Write(const std::string& path, const std::string& text) {
        const auto file = _folder.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Leaves out speed, priceScalingFactor, boosterPowerTime and isPrestige, and the second rule
    // leaves out isAdd. The test of the initial values depends on these gaps.
    static constexpr const char* kBall =
        R"({"name": "Smiley", "face": "s", "damageBase": 1, "costSpinBase": 25,
            "damageGrowRules": [{"afterLevel": 0, "growFactor": 1, "isAdd": true},
                                {"afterLevel": 10, "growFactor": 0.1}]})";
    TempFolder _folder;
};

// The order goes by path part, not by plain characters: '-' comes before '/' in ASCII, so
// comparing whole strings would put Normal-Old.json ahead of Normal/00-Tiny.json. By parts, Normal
// is a prefix of Normal-Old.json and comes first. Names starting with a dot, files under such
// folders and files that aren't JSON are left out.
TEST_F(GameContentFiles, ResourcesAreListedInPathOrderWithSubfolders) {
    Write("FaceOrbs/Prestige/Crown.json", "{}");
    Write("FaceOrbs/Normal/00-Tiny.json", "{}");
    Write("FaceOrbs/Normal/Extra/Zed.json", "{}");
    Write("FaceOrbs/Normal-Old.json", "{}");
    Write("FaceOrbs/Normal/notes.txt", "");
    Write("FaceOrbs/Normal/.hidden.json", "{}");
    Write("FaceOrbs/.backup/Smiley.json", "{}");
    EXPECT_EQ(Resources::List("FaceOrbs"),
              (std::vector<std::string>{"FaceOrbs/Normal/00-Tiny.json", "FaceOrbs/Normal/01-Smiley.json",
                                        "FaceOrbs/Normal/Extra/Zed.json", "FaceOrbs/Normal-Old.json",
                                        "FaceOrbs/Prestige/Crown.json"}));
    EXPECT_TRUE(Resources::List("Nowhere").empty());
}

TEST_F(GameContentFiles, SettingsLeftOutKeepTheirInitialValues) {
    GameContent content;
    ASSERT_FALSE(content.Load());
    const BallTypeSettings& smiley = content.LoadAll("FaceOrbs/Normal").at(0)->settings();
    EXPECT_EQ(smiley.costSpinBase, 25);
    EXPECT_EQ(smiley.speed, 10.0f);
    EXPECT_EQ(smiley.priceScalingFactor, 1.15f);
    EXPECT_EQ(smiley.boosterPowerTime, 60);
    EXPECT_FALSE(smiley.isPrestige);
    ASSERT_EQ(smiley.damageGrowRules.size(), 2u);
    // Compared with a float literal, because the double 0.1 is a different number from the float
    // nearest to it.
    EXPECT_EQ(smiley.damageGrowRules[1].growFactor, 0.1f);
    EXPECT_FALSE(smiley.damageGrowRules[1].isAdd);
    EXPECT_EQ(content.touchSettings().costSpinBase, 10);
}

constexpr const char* kGrinFile = "FaceOrbs/Normal/02-Grin.json";
constexpr const char* kOneRule = R"({"afterLevel": 0, "growFactor": 1})";

// A content file: the fields given, then the growth rules.
std::string ContentJson(const std::string& fields, const std::string& rules = kOneRule) {
    // The comma follows the fields unconditionally, so empty fields would give invalid JSON.
    return "{" + fields + R"(, "damageGrowRules": [)" + rules + "]}";
}

// The ball type Grin with more fields, or other growth rules, than a valid type needs.
std::string Grin(const std::string& fields, const std::string& rules = kOneRule) {
    // Adds the separator only when there are more fields, since a second comma would make the JSON
    // itself the error instead of the rule under test.
    return ContentJson(R"("name": "Grin", "face": "g")" + (fields.empty() ? "" : ", " + fields), rules);
}

// An empty field means the error concerns the file as a whole.
struct BrokenCase {
    const char* what;
    const char* file;
    std::string text;
    const char* field;
};

class GameContentBroken : public GameContentFiles, public testing::WithParamInterface<BrokenCase> {};

// Rules are reported by an index from 0: in the row with afterLevel 5 and then 2, the second
// breaks the order and is named damageGrowRules[1].afterLevel. Test names are built from the row's
// index, because GoogleTest allows no spaces in them and the descriptions have some.
INSTANTIATE_TEST_SUITE_P(
    Table, GameContentBroken,
    testing::Values(
        BrokenCase{"not JSON", kGrinFile, R"({"name": "Grin",)", ""},
        BrokenCase{"not an object", kGrinFile, "[1, 2]", ""},
        BrokenCase{"no name", kGrinFile, ContentJson(R"("face": "g")"), "name"},
        BrokenCase{"no growth rules", kGrinFile, R"({"name": "Grin", "face": "g"})", "damageGrowRules"},
        BrokenCase{"a speed that is no number", kGrinFile, Grin(R"("speed": "fast")"), "speed"},
        BrokenCase{"a misspelt field", kGrinFile, Grin(R"("damagBase": 5)"), "damagBase"},
        BrokenCase{"a rule without its factor", kGrinFile,
                   Grin("", R"({"afterLevel": 0, "growFactor": 1}, {"afterLevel": 4})"),
                   "damageGrowRules[1].growFactor"},
        BrokenCase{"rules out of order", kGrinFile,
                   Grin("", R"({"afterLevel": 5, "growFactor": 1}, {"afterLevel": 2, "growFactor": 1})"),
                   "damageGrowRules[1].afterLevel"},
        BrokenCase{"a fractional required level", kGrinFile, Grin(R"("levelRequired": 2.5)"),
                   "levelRequired"},
        BrokenCase{"a name taken by another type", "FaceOrbs/Prestige/Crown.json",
                   ContentJson(R"("name": "Smiley", "face": "c", "isPrestige": true)"), "name"},
        BrokenCase{"a prestige type among the normal ones", "FaceOrbs/Normal/09-Crown.json",
                   ContentJson(R"("name": "Crown", "face": "c", "isPrestige": true)"), "isPrestige"},
        BrokenCase{"a growth that shrinks the damage", kGrinFile,
                   Grin("", R"({"afterLevel": 0, "growFactor": 1}, {"afterLevel": 3, "growFactor": -1.5})"),
                   "damageGrowRules[1].growFactor"},
        BrokenCase{"a damage that floods the income", kGrinFile, Grin(R"("damageBase": 1e308)"),
                   "damageBase"},
        BrokenCase{"a price beyond any income", kGrinFile, Grin(R"("costSpinBase": 1e300)"), "costSpinBase"},
        BrokenCase{"a speed the physics can't follow", kGrinFile, Grin(R"("speed": 3e38)"), "speed"},
        BrokenCase{"a tap growth that shrinks", "settings/Touch.json",
                   ContentJson(R"("face": "t")", R"({"afterLevel": 0, "growFactor": -0.5})"),
                   "damageGrowRules[0].growFactor"},
        BrokenCase{"tap settings without a picture", "settings/Touch.json",
                   R"({"damageGrowRules": [{"afterLevel": 0, "growFactor": 1}]})", "face"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return "case" + std::to_string(info.index); });

TEST_P(GameContentBroken, StopsTheStartWithAMessageNamingFileAndField) {
    const BrokenCase& c = GetParam();
    Write(c.file, c.text);
    GameContent content;
    const auto error = content.Load();
    // An assertion, not an expectation, because the next lines dereference the error.
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->file, c.file);
    EXPECT_EQ(error->field, c.field);
    const std::string message = error->message();
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
    // Finding an empty string succeeds at position 0, so this check passes by itself for rows
    // without a field.
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
    EXPECT_FALSE(content.loaded());
}

TEST_F(GameContentFiles, AFolderWithoutBallTypesStopsTheStart) {
    // The tap settings stay, so the missing ball types are the one cause, and the error names the
    // folder in place of a file.
    std::filesystem::remove_all(_folder.path() / "FaceOrbs");
    const auto error = GameContent().Load();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "FaceOrbs");
}

}  // namespace
}  // namespace orb::test
