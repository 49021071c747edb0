/*
 * Checks DataManager through the files it writes: the text stored for each kind of value, how it
 * reads back, and what happens when a file can't be read. The fixture supplies the store, its
 * folder, a test clock and helpers that decipher a file or plant enciphered or raw content.
 * store() works again after DataManager::Dispose, so disposing in mid-test makes the next read
 * start from disk. The damaged-file cases throw SaveFileDamaged with the key, and the file stays
 * in place until it is set aside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <unordered_map>

#include "persistence/DataManager.h"
#include "persistence/SaveStoreFixture.h"
#include "platform/log/Log.h"

namespace orb {
namespace {

// A small struct with a JSON mapping, used to save and load a caller's own type. Its zero defaults
// are also what a recovered load of a record has to return.
struct CircleRecord {
    float x = 0;
    double hp = 0;
    bool operator==(const CircleRecord&) const = default;
};
// Maps the fields by name for nlohmann::json. Reading throws when a field is absent or has the
// wrong type, and the "not a number" case further down depends on that.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CircleRecord, x, hp)

using DataManagerTest = test::SaveStoreFixture;

TEST_F(DataManagerTest, EveryFamilyComesBackAsSaved) {
    // The floats are exact in binary, so they can be compared for equality after a trip through
    // text; 3.5e20 is beyond the range of a 64-bit integer.
    const std::vector<CircleRecord> circles{{1.5f, 100}, {-2.25f, 3.5e20}};
    const std::unordered_map<std::string, double> prices{{"red", 1.5}, {"blue", 2e20}};
    store().Save(true, "wasShowingAdLastVisit");
    store().Save(-42, "int");
    store().Save("Orbsmash", "text");
    store().Save(CircleRecord{4.0f, 9}, "record");
    store().Save(1234.5678, "credits");
    // The trailing zeros matter: the value has to come back as -1234.500, not as -1234.5.
    store().Save(*Decimal::Parse("-1234.500"), "decimal");
    store().Save(*DateTime::FromParts(2026, 12, 22, 21, 5, 7), "datetimeLastVisited");
    store().SaveArray(circles, "levelCirclesMap");
    store().SaveArray(std::array{CircleRecord{7, 8}}, "fixed");
    store().SaveArray(std::vector<int>{}, "empty");
    store().SaveDictionary(prices, "prices");

    // A fresh instance reads everything from the files.
    DataManager::Dispose();
    EXPECT_TRUE(store().Load<bool>("wasShowingAdLastVisit"));
    EXPECT_EQ(store().Load<int>("int"), -42);
    EXPECT_EQ(store().Load<std::string>("text"), "Orbsmash");
    EXPECT_EQ(store().Load<CircleRecord>("record"), (CircleRecord{4.0f, 9}));
    EXPECT_EQ(store().LoadDouble("credits"), 1234.5678);
    EXPECT_EQ(store().LoadDecimal("decimal").ToString(), "-1234.500");
    EXPECT_EQ(store().Load<Decimal>("decimal").ToString(), "-1234.500");
    EXPECT_EQ(store().LoadDateTime("datetimeLastVisited").ToGeneralString(), "12/22/2026 9:05:07 PM");
    EXPECT_EQ(store().Load<DateTime>("datetimeLastVisited").ToGeneralString(), "12/22/2026 9:05:07 PM");
    EXPECT_EQ(store().LoadArray<CircleRecord>("levelCirclesMap"), circles);
    EXPECT_EQ(store().LoadList<CircleRecord>("fixed"), (std::vector<CircleRecord>{{7, 8}}));
    EXPECT_TRUE(store().LoadList<int>("empty").empty());
    // Loading gives an ordered map, so the unordered source is copied into one before the two are
    // compared.
    EXPECT_EQ((store().LoadDictionary<std::string, double>("prices")),
              (std::map<std::string, double>(prices.begin(), prices.end())));
}

TEST_F(DataManagerTest, MissingFilesGiveDefaultsAndReadingCreatesTheFolder) {
    EXPECT_FALSE(std::filesystem::exists(DataPath()));
    // This load finds no file but still creates the folder. The last check shows that no load
    // leaves a file behind, so a default is never written back.
    EXPECT_FALSE(store().Load<bool>("never"));
    EXPECT_TRUE(std::filesystem::is_directory(DataPath()));
    EXPECT_EQ(store().Load<std::string>("never"), "");
    EXPECT_EQ(store().LoadDouble("never"), 0.0);
    EXPECT_EQ(store().LoadDecimal("never"), Decimal());
    EXPECT_EQ(store().LoadDateTime("never").ticks(), 0);
    EXPECT_TRUE(store().LoadArray<CircleRecord>("never").empty());
    EXPECT_TRUE((store().LoadDictionary<std::string, int>("never").empty()));
    EXPECT_TRUE(std::filesystem::is_empty(DataPath()));
}

// Pins the plain text inside the files. Single values here sit under "value", lists under "array",
// and a dictionary is a list of keys and a list of values joined by "-dict-", matched by position.
// Changing any of these strings changes the save format.
TEST_F(DataManagerTest, StoredTextsUseTheWrappers) {
    store().Save(true, "flag");
    store().Save(*DateTime::FromParts(2026, 12, 22, 21, 5, 7), "date");
    store().SaveArray(std::vector<int>{1, 2}, "list");
    store().SaveArray(CircleRecord{1, 2}, "object");  // not a list: stored as its own JSON
    store().SaveDictionary(std::map<std::string, int>{{"a", 1}, {"b", 2}}, "dict");
    EXPECT_EQ(Deciphered("flag"), R"({"value":true})");
    EXPECT_EQ(Deciphered("date"), R"({"value":"12/22/2026 9:05:07 PM"})");
    EXPECT_EQ(Deciphered("list"), R"({"array":[1,2]})");
    // The keys come out in alphabetical order, hp before x, whatever the order in the struct, and
    // whole numbers in floating-point fields keep their ".0".
    EXPECT_EQ(Deciphered("object"), R"({"hp":2.0,"x":1.0})");
    EXPECT_EQ(Deciphered("dict"), R"({"array":["a","b"]}-dict-{"array":[1,2]})");
}

TEST_F(DataManagerTest, FileNamesAreTheBase64OfTheKeyWithSlashesAsDashes) {
    // Base64 can contain a slash, which would act as a path separator in a file name. "level?"
    // encodes to bGV2ZWw/ and is stored as bGV2ZWw-, while a plus stays, as in eD9+. The accented
    // key is encoded from its UTF-8 bytes, without the question marks that stored texts get.
    const std::pair<const char*, const char*> names[] = {
        {"credits", "Y3JlZGl0cw=="}, {"level?", "bGV2ZWw-"},       {"<<?>>", "PDw-Pj4="}, {"x?~", "eD9+"},
        {"Caf\xc3\xa9", "Q2Fmw6k="}, {"_dictInt", "X2RpY3RJbnQ="},
    };
    for (const auto& [key, name] : names) {
        store().Save(1, key);
        EXPECT_TRUE(std::filesystem::exists(DataPath() / name)) << key;
        EXPECT_EQ(store().Load<int>(key), 1) << key;
    }
}

// Decrypting this with `openssl enc -d -aes-256-cbc -K <sha256 of the id> -iv
// 4f7262736d6173682e736176652e6976 -base64 -A` gives "123.456" (the value was produced with that tool, see
// docs/save-format.md).
TEST_F(DataManagerTest, FileContentMatchesTheOpensslCommandLine) {
    // The whole content can be compared with a constant because the key and the initialisation
    // vector are the same on each run, so equal text gives equal bytes.
    store().Save(123.456, "credits");
    EXPECT_EQ(TextFile::Read(DataPath() / "Y3JlZGl0cw=="), "swLg4gT1HOU8qvSDe9hiuA==");
}

TEST_F(DataManagerTest, SavesAreKeyedByTheDeviceIdentifierOfTheMomentTheyAreMade) {
    store().Save(1.5, "credits");
    EXPECT_EQ(Deciphered("credits"), "1.5");
    DeviceId::SetOverride("another-device");
    // The file is rewritten under the identifier now in force, so from here on only that one
    // deciphers it.
    store().Save(2.5, "credits");
    EXPECT_EQ(store().LoadDouble("credits"), 2.5);
    EXPECT_EQ(CryptographyManager::instance().DecryptString(TextFile::Read(FileOf("credits")).value_or(""),
                                                            "another-device"),
              "2.5");
    // Asked again after the value has been seen in the file itself; the earlier load may have been
    // answered from a save still waiting for the writer.
    EXPECT_EQ(store().LoadDouble("credits"), 2.5);
}

TEST_F(DataManagerTest, IntegerTableLivesInOneFile) {
    // A default is returned but not stored: after these three reads the table's file still doesn't
    // exist.
    EXPECT_EQ(store().GetInt("levelCurrent", 7), 7);
    EXPECT_FALSE(store().GetBool("firstStarted"));
    EXPECT_TRUE(store().GetBool("firstStarted", true));
    EXPECT_FALSE(std::filesystem::exists(FileOf(DataManager::KEY_DICT_INT)));

    store().SetInt("levelCurrent", 12);
    EXPECT_EQ(Deciphered("_dictInt"), R"({"array":["levelCurrent"]}-dict-{"array":[12]})");
    store().SetBool("firstStarted", true);
    store().SetInt("levelCurrent", 13);
    // Booleans share the table as 1 or 0 under a "bool_" prefix. Keys are written in sorted order,
    // so bool_firstStarted comes before levelCurrent although it was set later, and the values
    // follow the same order.
    EXPECT_EQ(Deciphered("_dictInt"),
              R"({"array":["bool_firstStarted","levelCurrent"]}-dict-{"array":[1,13]})");

    DataManager::Dispose();
    EXPECT_EQ(store().GetInt("levelCurrent"), 13);
    EXPECT_TRUE(store().GetBool("firstStarted"));
    EXPECT_EQ(store().GetInt("bool_firstStarted"), 1);
    store().SetBool("firstStarted", false);
    // A stored false wins over a default of true; the default is for absent keys only.
    EXPECT_FALSE(store().GetBool("firstStarted", true));

    // Quotes and backslashes in keys are escaped as in any JSON string, and read back.
    store().SetInt(R"(say "hi" \o/)", -2147483647 - 1);
    EXPECT_EQ(Deciphered("_dictInt"), R"({"array":["bool_firstStarted","levelCurrent","say \"hi\" \\o/"]})"
                                      R"(-dict-{"array":[0,13,-2147483648]})");
    DataManager::Dispose();
    // The smallest int is spelled as a subtraction because 2147483648 doesn't fit a 32-bit int, so
    // the literal -2147483648 would have a wider type.
    EXPECT_EQ(store().GetInt(R"(say "hi" \o/)"), -2147483647 - 1);
}

TEST_F(DataManagerTest, ABatchHoldsItsSavesUntilItsOutermostScopeEnds) {
    store().SetInt("levelCurrent", 1);
    store().Save(100.0, "credits");
    {
        // Saves are held back for as long as a batch is open, and the end of the scope closes it.
        // With nested batches only the end of the outer one releases them, so a function that
        // opens its own batch can be called from within another.
        const DataManager::SaveBatch outer;
        store().SetInt("a_spins", 4);
        store().Save(90.0, "credits");
        {
            const DataManager::SaveBatch inner;
            store().SetInt("a_level", 5);
            store().Save(80.0, "credits");
        }
        // The inner batch has ended, yet both files still hold what was saved before the outer one
        // began.
        EXPECT_EQ(Deciphered("_dictInt"), R"({"array":["levelCurrent"]}-dict-{"array":[1]})");
        EXPECT_EQ(Deciphered("credits"), "100");
        EXPECT_EQ(store().GetInt("a_level"), 5) << "the table in memory is current";
        EXPECT_EQ(store().LoadDouble("credits"), 80.0) << "a held file reads as saved";
    }
    EXPECT_EQ(Deciphered("_dictInt"),
              R"({"array":["a_level","a_spins","levelCurrent"]}-dict-{"array":[5,4,1]})");
    // The last held save of a key wins: 80, not the 90 saved before it.
    EXPECT_EQ(Deciphered("credits"), "80");
}

TEST_F(DataManagerTest, OnlyAStoredOneReadsAsTrue) {
    // 2 and -1 are non-zero but not 1, so they read as false. The default of true doesn't help
    // them, because their keys are present.
    WriteEnciphered("_dictInt", R"({"array":["bool_a","bool_b","bool_c"]}-dict-{"array":[2,-1,1]})");
    EXPECT_FALSE(store().GetBool("a", true));
    EXPECT_FALSE(store().GetBool("b", true));
    EXPECT_TRUE(store().GetBool("c"));
}

// The value saved, the exact text expected in the file, and the value read back. The last differs
// from the first when digits after the fifteenth are dropped: 0.1 + 0.2 is stored as 0.3 and loads
// as 0.3.
struct DoubleCase {
    double saved;
    std::string text;
    double loaded;
    // GoogleTest finds this function by its name and prints the text in failure messages instead
    // of the bytes of the struct.
    friend void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.text; }
};

class DataManagerDoubles : public test::SaveStoreFixture, public testing::WithParamInterface<DoubleCase> {};

TEST_P(DataManagerDoubles, StoreFifteenSignificantDigitsInGeneralForm) {
    const DoubleCase& c = GetParam();
    ASSERT_TRUE(store().Save(c.saved, "credits"));
    EXPECT_EQ(Deciphered("credits"), c.text);
    EXPECT_EQ(store().LoadDouble("credits"), c.loaded);
}

// The values sit on both sides of the points where the notation changes: 0.0001 stays plain but
// 0.00001 becomes 1E-05, and 999999999999999 stays plain but 1e15 becomes 1E+15. Exponents have a
// sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Values, DataManagerDoubles,
    testing::Values(
        DoubleCase{123.456, "123.456", 123.456}, DoubleCase{0.0001, "0.0001", 0.0001},
        DoubleCase{0.00001, "1E-05", 0.00001}, DoubleCase{-2.5, "-2.5", -2.5}, DoubleCase{0.0, "0", 0.0},
        DoubleCase{999999999999999.0, "999999999999999", 999999999999999.0}, DoubleCase{1e15, "1E+15", 1e15},
        DoubleCase{1234567890123456.0, "1.23456789012346E+15", 1.23456789012346e15},
        DoubleCase{0.1 + 0.2, "0.3", 0.3}, DoubleCase{1.0 / 3.0, "0.333333333333333", 0.333333333333333},
        DoubleCase{7.77e123, "7.77E+123", 7.77e123},
        // Rounding the largest double gives a text just above it, which reads back as the largest.
        DoubleCase{std::numeric_limits<double>::max(), "1.79769313486232E+308",
                   std::numeric_limits<double>::max()},
        DoubleCase{-std::numeric_limits<double>::max(), "-1.79769313486232E+308",
                   -std::numeric_limits<double>::max()}));

TEST_F(DataManagerTest, DoubleTextsParseInTheEnUsCulture) {
    // Group commas, outer spaces, a leading plus and a bare point at either end are accepted. A
    // number too small for a double becomes 0, whereas one too large, 1e999 below, is refused.
    const std::pair<const char*, double> accepted[] = {{"1,234,567.5", 1234567.5},
                                                       {" 12 ", 12},
                                                       {"+1.5E3", 1500},
                                                       {"1e-2", 0.01},
                                                       {".5", 0.5},
                                                       {"-7.", -7},
                                                       {"1e-400", 0}};
    for (const auto& [text, value] : accepted) {
        WriteEnciphered("credits", text);
        EXPECT_EQ(store().LoadDouble("credits"), value) << text;
    }
    for (const char* text :
         {"abc", "1.2.3", ",5", "1,5e", "NaN", "Infinity", "1e999", "12 34", "1.5 coins"}) {
        WriteEnciphered("credits", text);
        // A fresh capture for each text, so a line logged for an earlier one can't satisfy the
        // check.
        LogCapture log;
        // Damaged, not 0: a zero would be saved over the player's real balance.
        EXPECT_THROW(store().LoadDouble("credits"), SaveFileDamaged) << text;
        EXPECT_TRUE(log.Contains(std::string("Can't parse to double: ") + text)) << text;
    }
}

TEST_F(DataManagerTest, NonFiniteDoublesAreRefusedAndTheLastGoodValueStays) {
    store().Save(1.5, "credits");
    // NaN and both infinities. A refusal returns false and logs exactly one error naming the key,
    // and the 1.5 saved before must survive all three.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        LogCapture log;
        EXPECT_FALSE(store().Save(bad, "credits"));
        EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("'credits'"));
    }
    EXPECT_EQ(store().LoadDouble("credits"), 1.5);
}

TEST_F(DataManagerTest, DecimalsKeepTheirDigitsAndLogWhenUnreadable) {
    // The largest decimal, 2^96 - 1, has 29 digits. A double holds about 17, so an exact match
    // shows that the value didn't pass through one.
    store().Save(*Decimal::Parse("79228162514264337593543950335"), "big");
    EXPECT_EQ(store().LoadDecimal("big").ToString(), "79228162514264337593543950335");
    WriteEnciphered("big", "1,234.50");
    EXPECT_EQ(store().LoadDecimal("big").ToString(), "1234.50");
    // Decimals refuse an exponent, although the same notation is accepted for doubles.
    WriteEnciphered("big", "1E+5");
    LogCapture log;
    EXPECT_THROW(store().LoadDecimal("big"), SaveFileDamaged);
    EXPECT_TRUE(log.Contains("Can't parse to decimal: 1E+5"));
}

TEST_F(DataManagerTest, DatesLoseTheirFractionAndKind) {
    const DateTime saved = DateTime::FromParts(2026, 12, 22, 21, 5, 7, DateTimeKind::Utc)->AddSeconds(0.75);
    store().Save(saved, "datetimeLastVisited");
    const DateTime loaded = store().LoadDateTime("datetimeLastVisited");
    // A tick is 100 nanoseconds, so the 0.75 seconds that the text can't hold are 7,500,000 ticks.
    EXPECT_EQ(loaded.ticks(), saved.ticks() - 7'500'000);
    // The stored text doesn't say whether the time was UTC, so a caller has to remember which kind
    // it saved.
    EXPECT_EQ(loaded.kind(), DateTimeKind::Unspecified);

    // An unreadable date is treated differently from an unreadable number: it gives the zero date,
    // with no exception and no log line.
    WriteEnciphered("datetimeLastVisited", R"({"value":"yesterday"})");
    LogCapture log;
    EXPECT_EQ(store().LoadDateTime("datetimeLastVisited").ticks(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataManagerTest, CharactersOutsideAsciiComeBackAsQuestionMarks) {
    // One question mark per character and not per byte: the two-byte letter, the three-byte
    // symbol, the four-byte emoji and the stray byte 0xff each become a single one.
    store().Save(std::string("Caf\xc3\xa9 \xe2\x98\x95 \xf0\x9f\x98\x80 \xff!"), "text");
    // The same while the save waits for the writer and once it is on disk.
    EXPECT_EQ(store().Load<std::string>("text"), "Caf? ? ? ?!");
    EXPECT_EQ(Deciphered("text"), "{\"value\":\"Caf? ? ? ?!\"}");
    EXPECT_EQ(store().Load<std::string>("text"), "Caf? ? ? ?!");
}

TEST_F(DataManagerTest, DictionaryEdgeCases) {
    // The values contain the divider's own text. The load still has to split at the divider
    // between the two lists and not at one inside a string.
    const std::map<std::string, std::string> withDivider{{"k", "x-dict-y"}, {"l", "-dict-"}};
    store().SaveDictionary(withDivider, "d");
    EXPECT_EQ((store().LoadDictionary<std::string, std::string>("d")), withDivider);

    // No divider, a key twice, or lists of different length (what a flipped bit can decipher into).
    for (const char* text :
         {R"({"array":["a"]}{"array":[1]})", R"({"array":["a","a"]}-dict-{"array":[1,2]})",
          R"({"array":["a","b"]}-dict-{"array":[1]})", R"({"array":["a"]}-dict-{"array":[1,2]})"}) {
        WriteEnciphered("d", text);
        // Caught by hand rather than with EXPECT_THROW, so that the key inside the exception can
        // be checked; set-aside works by that key. ADD_FAILURE lets the loop go on to the
        // remaining texts.
        try {
            store().LoadDictionary<std::string, int>("d");
            ADD_FAILURE() << "no error for " << text;
        } catch (const SaveFileDamaged& damaged) {
            EXPECT_EQ(damaged.key(), "d");
        }
    }
}

// One way for a file to be unreadable: either raw content that isn't a valid cipher text, or
// properly enciphered text that has the wrong content or was made for another device.
struct DamageCase {
    const char* name;
    std::string raw;               // the file's content as it is, when not empty
    std::string text;              // else this text, enciphered
    const char* device = nullptr;  // with this device identifier instead of the fixture's
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DataManagerDamagedFiles : public test::SaveStoreFixture,
                                public testing::WithParamInterface<DamageCase> {
  protected:
    // The key is a parameter so that the same damage can be tried on a single value and on the
    // integer table.
    void PutDamagedFile(const std::string& key) {
        const DamageCase& c = GetParam();
        if (c.raw.empty()) {
            WriteEnciphered(key, c.text, c.device ? c.device : kDevice);
        } else {
            WriteRaw(key, c.raw);
        }
    }
};

TEST_P(DataManagerDamagedFiles, ThrowNamingTheKeyUntilSetAside) {
    PutDamagedFile("credits");
    // Kept to show that neither the failed load nor setting the file aside changes its content.
    const std::string original = *TextFile::Read(FileOf("credits"));
    try {
        store().Load<std::string>("credits");
        FAIL() << "no error";
    } catch (const SaveFileDamaged& damaged) {
        EXPECT_EQ(damaged.key(), "credits");
    }
    EXPECT_EQ(*TextFile::Read(FileOf("credits")), original);  // the store never repairs on its own

    LogCapture log;
    ASSERT_TRUE(store().SetAsideDamaged("credits"));
    // The new name is the encoded key followed by the UTC time of the test clock, 21:05:07 on 22
    // December 2026, which makes it predictable here.
    EXPECT_TRUE(log.Contains(
        "Save file for key 'credits' is damaged; set aside as Y3JlZGl0cw==.damaged-20261222T210507Z"));
    EXPECT_EQ(TextFile::Read(DataPath() / "Y3JlZGl0cw==.damaged-20261222T210507Z"), original);
    // With the damaged file out of the way the key counts as never saved, so the load gives its
    // default.
    EXPECT_EQ(store().Load<std::string>("credits"), "");
}

TEST_P(DataManagerDamagedFiles, IntegerTableStaysUnloadedAndRecovers) {
    PutDamagedFile("_dictInt");
    EXPECT_THROW(store().GetInt("levelCurrent", 1), SaveFileDamaged);
    EXPECT_THROW(store().SetInt("levelCurrent", 2),
                 SaveFileDamaged);  // never overwrites what it couldn't read

    // Each call reads the file again, so a repaired file is picked up without a restart.
    const std::string good = R"({"array":["levelCurrent"]}-dict-{"array":[5]})";
    WriteEnciphered("_dictInt", good);
    EXPECT_EQ(store().GetInt("levelCurrent", 1), 5);

    PutDamagedFile("_dictInt");
    // Drops the table read from the good file; otherwise GetInt would be answered from memory and
    // not meet the damage.
    DataManager::Dispose();
    // The load throws, the file is set aside and the load runs again. It then finds no table and
    // returns its own default of 1.
    EXPECT_EQ(store().LoadOrRecover([] { return store().GetInt("levelCurrent", 1); }), 1);
    EXPECT_TRUE(std::filesystem::exists(DataPath() / "X2RpY3RJbnQ=.damaged-20261222T210507Z"));
    store().SetInt("levelCurrent", 3);
    // The recovered table started out empty, so the new file holds just this entry and nothing
    // from the damaged one.
    EXPECT_EQ(Deciphered("_dictInt"), R"({"array":["levelCurrent"]}-dict-{"array":[3]})");
}

// "Truncated" decodes to 15 bytes, one short of an AES block of 16. "OtherDevice" holds a
// well-formed table, so only its device identifier is wrong. "WrongShape" has valid lists on both
// sides of the divider but lacks the "array" wrapper.
INSTANTIATE_TEST_SUITE_P(Kinds, DataManagerDamagedFiles,
                         testing::Values(DamageCase{"NotBase64", "this is not base64!", ""},
                                         DamageCase{"Truncated", "swLg4gT1HOU8qvSDe9hi", ""},
                                         DamageCase{"OtherDevice", "",
                                                    R"({"array":["a"]}-dict-{"array":[1]})", "another-phone"},
                                         DamageCase{"BadJson", "", R"({"array":["a"]-dict-{"value":tru})"},
                                         DamageCase{"WrongShape", "", R"(["a"]-dict-[1])"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, LoadOrRecoverGivesTheLoadsDefaultAndKeepsGoodFiles) {
    store().Save(9.5, "gems");
    WriteRaw("credits", "garbage");
    WriteEnciphered("record", R"({"value":{"x":"not a number"}})");
    // Moves the time in the set-aside name from 210507 to 210508, which shows that it is taken at
    // the moment of recovery.
    _clock.Advance(1);
    auto& dm = store();
    // The first run throws at credits, before the sum exists. After that file is set aside the
    // whole function runs again and gives 0 + 9.5, so a function passed here must bear being
    // repeated.
    EXPECT_EQ(dm.LoadOrRecover([&] { return dm.LoadDouble("credits") + dm.LoadDouble("gems"); }), 9.5);
    // This file deciphers and parses, but its text can't become a float, which counts as damage
    // just as broken encoding does.
    EXPECT_EQ(dm.LoadOrRecover([&] { return dm.Load<CircleRecord>("record"); }), CircleRecord{});
    EXPECT_TRUE(std::filesystem::exists(DataPath() / "Y3JlZGl0cw==.damaged-20261222T210508Z"));
    EXPECT_EQ(dm.LoadDouble("gems"), 9.5);
    // With no file under the key there is nothing to set aside, and the result is false.
    EXPECT_FALSE(dm.SetAsideDamaged("never-saved"));
}

TEST_F(DataManagerTest, InterruptedWriteLeavesTheOldValueAndIsCleanedUp) {
    store().Save(250.0, "credits");
    // What a crash between writing the temporary file and renaming it leaves behind.
    const std::filesystem::path leftover = TextFile::TemporaryPathOf(FileOf("credits"));
    { std::ofstream(leftover) << "half-written garb"; }

    EXPECT_EQ(store().LoadDouble("credits"), 250.0);
    // A fresh instance stands for the next start of the game. By the time it has answered one
    // load, the leftover must be gone and the old value intact.
    DataManager::Dispose();
    EXPECT_EQ(store().LoadDouble("credits"), 250.0);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    // Saving has to work as usual after the clean-up, replacing the old value.
    store().Save(300.0, "credits");
    EXPECT_EQ(store().LoadDouble("credits"), 300.0);
}

}  // namespace
}  // namespace orb
