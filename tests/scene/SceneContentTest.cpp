/*
 * Checks that the shipped arena and effect settings load with the expected values, and that broken
 * settings are refused with an error naming the file and the exact field. Reading gives a variant
 * holding either the settings or a ContentError. The broken cases are rows of a table, each a JSON
 * text with one fault, run through the reader for its kind and compared with the field path the
 * row expects.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "scene/SceneContent.h"

namespace orb::test {
namespace {

TEST(SceneContent, TheGamesArenaAndEffectsLoad) {
    const auto content = SceneContent::Load();
    // The message after << is evaluated only when the assertion fails, so std::get<ContentError>
    // can't throw on a successful load.
    ASSERT_TRUE(std::holds_alternative<SceneContent>(content)) << std::get<ContentError>(content).message();
    const SceneContent& read = std::get<SceneContent>(content);
    EXPECT_EQ(read.arena.background, Color::FromRgba8(24, 26, 44));
    ASSERT_EQ(read.effects.tap.size(), 2u);
    ASSERT_EQ(read.effects.destroy.size(), 3u);
    EXPECT_FALSE(read.effects.reset.empty());
    // Effects are told apart by position alone: the flash is the last destroy burst and the chips
    // are the first, so reordering them in the content breaks these checks.
    const ParticleBurstSettings& flash = read.effects.destroy.back();
    EXPECT_EQ(flash.main.burstCount, 1);
    EXPECT_NEAR(flash.main.startColor.a, 0.7f, 0.01f);
    // The chips shrink to nothing over their life after a pop above their size.
    const ParticleBurstSettings& chips = read.effects.destroy.front();
    EXPECT_FLOAT_EQ(chips.sizeOverLifetime.Evaluate(0.0f), 1.2f);
    EXPECT_FLOAT_EQ(chips.sizeOverLifetime.Evaluate(1.0f), 0.0f);
}

// One refused text: effects picks the reader, effect settings when true and arena settings when
// false, and field is the full path the error must give. The what text only explains a failure.
struct BrokenScene {
    const char* what;
    bool effects;
    std::string text;
    const char* field;
};

class SceneContentBroken : public testing::TestWithParam<BrokenScene> {};

// Lets one test body handle both settings types by reducing either variant to its error, or to
// nullopt when the text was accepted.
template <class Settings>
std::optional<ContentError> ProblemOf(const std::variant<Settings, ContentError>& read) {
    if (const auto* problem = std::get_if<ContentError>(&read)) {
        return *problem;
    }
    return std::nullopt;
}

// A valid burst without its braces, so that a case can append a field before closing the object,
// as the negative drag does.
const std::string kBurst =
    R"("duration": 0.5, "startLifetime": 0.4, "startSpeed": 3, "startSize": 0.1, "burstCount": 5,
       "startColor": "#FFFFFF", "colorFrom": "#FFFFFF", "colorTo": "#FF0000", "fullUntil": 0.3,
       "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0, "inTangent": -1.6}])";
// Valid arena fields without the background, which the case using it supplies. The plate fits its
// corners here, two radii of 40 making 80 against a size of 256; the corner case writes its own
// text with size 64, less than 80.
const std::string kArena =
    R"("floor": "#262A46", "panel": "#303458", "rim": 0.12, "fieldMargin": 24, "plateSize": 256,
       "plateCornerRadius": 40, "platePixelsPerUnit": 100)";

// List positions in the expected paths count from 0, so the second tap burst is tap[1]. The
// misspelt key is reported as the absent "value", not as the word that was typed. Tests are named
// by index because the descriptions contain spaces, which test names can't have.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneContentBroken,
    testing::Values(
        BrokenScene{"a colour that is no colour", false, "{" + kArena + R"(, "background": "navy"})",
                    "background"},
        BrokenScene{"corners rounder than the plate", false,
                    R"({"background": "#000000", "floor": "#262A46", "panel": "#303458", "rim": 0.1,
                        "fieldMargin": 24, "plateSize": 64, "plateCornerRadius": 40, "platePixelsPerUnit": 100})",
                    "plateCornerRadius"},
        BrokenScene{
            "a second burst with a negative drag", true,
            "{\"tap\": [{" + kBurst + "}, {" + kBurst + ", \"drag\": -1}], \"destroy\": [{" + kBurst + "}]}",
            "tap[1].drag"},
        BrokenScene{"a misspelt field in a size key", true,
                    R"({"tap": [{)" + kBurst + R"(}], "destroy": [{"duration": 0.5, "startLifetime": 0.4,
                        "startSpeed": 3, "startSize": 0.1, "burstCount": 5, "startColor": "#FFFFFF",
                        "colorFrom": "#FFFFFF", "colorTo": "#FF0000", "fullUntil": 0.3,
                        "sizeOverLifetime": [{"time": 0, "valeu": 1}]}]})",
                    "destroy[0].sizeOverLifetime[0].value"},
        BrokenScene{"no destroy effect", true, "{\"tap\": [{" + kBurst + "}]}", "destroy"}),
    [](const testing::TestParamInfo<BrokenScene>& info) { return "case" + std::to_string(info.index); });

// The text comes from the table row; the file name is passed along so that the error can carry it.
TEST_P(SceneContentBroken, IsRefusedNamingTheFileAndTheField) {
    const BrokenScene& c = GetParam();
    const char* file = c.effects ? EffectSettings::FILE : ArenaSettings::FILE;
    const std::optional<ContentError> error = c.effects ? ProblemOf(EffectSettings::Read(file, c.text))
                                                        : ProblemOf(ArenaSettings::Read(file, c.text));
    // Must be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->file, file) << c.what;
    EXPECT_EQ(error->field, c.field) << c.what << ": " << error->message();
}

}  // namespace
}  // namespace orb::test
