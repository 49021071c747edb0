/*
 * Checks the data a field is made from: the settings text, the game's own settings, the circle's
 * template and the particle effects. Reading gives a variant that holds either the finished
 * settings or a ContentError naming the file and the field, so each test first asserts which of
 * the two it got. The template tests build real objects in a scene of their own and look at their
 * components, with the pools emptied before and after because they outlive a single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "field/Circle.h"
#include "field/FieldSettings.h"
#include "field/GameFieldController.h"
#include "persistence/PoolManager.h"
#include "persistence/SaveStoreFixture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "scene/CircleTemplate.h"
#include "scene/EffectTemplates.h"
#include "scene/SceneContent.h"
#include "support/SceneHarness.h"

namespace orb::test {
namespace {

// Read gets its text as an argument, so here the path serves to name the source in errors.
constexpr const char* kFile = "settings/Field.json";

// A text that Read accepts. What is passed as extra goes in just before the closing brace, so it
// has to bring its own leading comma.
std::string Valid(const std::string& extra = "") {
    return R"({"circleHealthBase": 4, "circleGrowRules": [{"afterLevel": 0, "growFactor": 2, "isAdd": true}],
               "circleOffset": 0.75, "handPoint": {"x": -0.5, "y": 1})" +
           extra + "}";
}

TEST(FieldSettings, ReadsTheFieldsAndKeepsTheDefaultsOfWhatIsLeftOut) {
    const auto read = FieldSettings::Read(kFile, Valid(R"(, "maxBalls": 16)"));
    // The streamed message is evaluated only when the check fails, so std::get doesn't throw while
    // read holds the settings.
    ASSERT_TRUE(std::holds_alternative<FieldSettings>(read)) << std::get<ContentError>(read).message();
    const auto& settings = std::get<FieldSettings>(read);
    EXPECT_EQ(settings.circleHealthBase, 4);
    ASSERT_EQ(settings.circleGrowRules.size(), 1u);
    EXPECT_TRUE(settings.circleGrowRules[0].isAdd);
    EXPECT_EQ(settings.circleOffset, 0.75f);
    EXPECT_EQ(settings.handPoint, (Vector2{-0.5f, 1.0f}));
    EXPECT_EQ(settings.maxBalls, 16);
    // The text doesn't mention this value or the two below it, so they have to come from the
    // defaults.
    EXPECT_EQ(settings.minBalls, 13);
    EXPECT_EQ(settings.borderOffset, 0.3f);
    EXPECT_EQ(settings.circleSpawnRandomOffset, 0.2f);
}

TEST(FieldSettings, AMalformedFileIsRefusedNamingTheFileAndTheField) {
    struct Case {
        std::string text;
        // The path the error must give: a key exactly as written, or one with an index, such as
        // circleGrowRules[1].afterLevel.
        const char* field;
    };
    // Several cases pin which field takes the blame. A key with a trailing space is refused, not
    // skipped as unknown; a base health of 0 is reported although the rules are empty too; 9 to 8
    // balls blames the maximum, 0 to 0 the minimum; a point without its y is named as a whole.
    const Case cases[] = {
        {R"({"circleGrowRules": [{"afterLevel": 0, "growFactor": 1}], "circleOffset": 1, "handPoint": {"x": 0, "y": 0}})",
         "circleHealthBase"},
        {Valid(R"(, "circleOffset ": 1)"), "circleOffset "},
        {R"({"circleHealthBase": 0, "circleGrowRules": [], "circleOffset": 1, "handPoint": {"x": 0, "y": 0}})",
         "circleHealthBase"},
        {R"({"circleHealthBase": 4, "circleGrowRules": [{"afterLevel": 5, "growFactor": 1}, {"afterLevel": 2, "growFactor": 1}], "circleOffset": 1, "handPoint": {"x": 0, "y": 0}})",
         "circleGrowRules[1].afterLevel"},
        {R"({"circleHealthBase": 4, "circleGrowRules": [{"afterLevel": 0, "growFactor": 1}], "circleOffset": "wide", "handPoint": {"x": 0, "y": 0}})",
         "circleOffset"},
        {R"({"circleHealthBase": 4, "circleGrowRules": [{"afterLevel": 0, "growFactor": 1}], "circleOffset": 1, "handPoint": {"x": 0}})",
         "handPoint"},
        {Valid(R"(, "minBalls": 9, "maxBalls": 8)"), "maxBalls"},
        // Settings that would leave the game stuck on an empty or unplayable level.
        {Valid(R"(, "minBalls": 0, "maxBalls": 0)"), "minBalls"},
        {Valid(R"(, "maxBalls": 500)"), "maxBalls"},
        {Valid(R"(, "borderOffset": 40)"), "borderOffset"},
        {Valid(R"(, "circleSpawnRandomOffset": 30)"), "circleSpawnRandomOffset"},
        {R"({"circleHealthBase": 4, "circleGrowRules": [{"afterLevel": 0, "growFactor": 1}], "circleOffset": 1, "handPoint": {"x": 0, "y": 900}})",
         "handPoint"},
        {R"({"circleHealthBase": 4, "circleGrowRules": [{"afterLevel": 0, "growFactor": -2, "isAdd": true}], "circleOffset": 1, "handPoint": {"x": 0, "y": 0}})",
         "circleGrowRules[0].growFactor"},
        {"{\"circleHealthBase\": 4,", ""},
    };
    for (const Case& c : cases) {
        const auto read = FieldSettings::Read(kFile, c.text);
        ASSERT_TRUE(std::holds_alternative<ContentError>(read)) << c.text;
        const ContentError& error = std::get<ContentError>(read);
        EXPECT_EQ(error.file, kFile);
        EXPECT_EQ(error.field, c.field) << error.message();
        EXPECT_NE(error.message().find(kFile), std::string::npos);
    }
}

TEST(FieldSettings, TheGamesCirclesFallInAFewTapsFirstAndGrowToughEveryLevel) {
    // These are the settings the game ships with, so a change of balance that breaks the curve
    // fails here.
    const auto read = FieldSettings::Load();
    ASSERT_TRUE(std::holds_alternative<FieldSettings>(read)) << std::get<ContentError>(read).message();
    const auto& settings = std::get<FieldSettings>(read);
    const double first =
        GameFieldController::GrowSteps(settings.circleHealthBase, settings.circleGrowRules, 0, 0);
    EXPECT_GE(first, 2.0);
    EXPECT_LE(first, 6.0);
    double previous = first;
    for (int32_t level = 1; level <= 200; ++level) {
        const double health =
            GameFieldController::GrowSteps(settings.circleHealthBase, settings.circleGrowRules, 0, level);
        // Strictly greater, so a rule that stops adding health at some level fails at that level.
        // GrowSteps works each value out from the base again, not from the previous one.
        EXPECT_GT(health, previous) << "level " << level;
        previous = health;
    }
}

class FieldTemplates : public SaveStoreFixture {
  protected:
    void SetUp() override {
        SaveStoreFixture::SetUp();
        // The pools are reached through static calls, so they may still hold objects of an earlier
        // test's scene.
        PoolManager::DisposeAll();
    }
    void TearDown() override {
        // Done while the member h still exists, so no pool is left holding objects of a scene that
        // is gone.
        PoolManager::DisposeAll();
        SaveStoreFixture::TearDown();
    }
    SceneHarness h;
};

TEST_F(FieldTemplates, ACircleIsBuiltSwitchedOffWithEverythingItsComponentNeeds) {
    const CircleTemplate recipe;
    SceneObject* object = h.scene.Instantiate(recipe);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->tag(), "Circle");
    EXPECT_EQ(object->transform().localScale(), recipe.scale());
    const auto* collider = object->GetComponent<CircleCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->radius(), recipe.colliderRadius());
    ASSERT_NE(object->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_TRUE(object->GetComponent<SpriteRenderer>()->sprite().valid());

    auto* circle = object->GetComponent<Circle>();
    ASSERT_NE(circle, nullptr);
    // The circle hasn't been switched on or drawn, yet its text and colour have to follow its
    // health at once.
    circle->SetHealth(1499.0);
    // The true makes the search include inactive objects, which is needed as the circle is still
    // off.
    EXPECT_EQ(object->GetComponentInChildren<TextLabel>(true)->text(), "1.5K");
    // Full health sits at the start of the gradient and no health at its end.
    EXPECT_EQ(object->GetComponent<SpriteRenderer>()->color(), recipe.settings.gradient.Evaluate(0.0f));
    circle->SetHealthCurrent(0.0);
    EXPECT_EQ(object->GetComponent<SpriteRenderer>()->color(), recipe.settings.gradient.Evaluate(1.0f));
}

TEST_F(FieldTemplates, EffectsPlayOnceAndHandThemselvesBackToTheirPool) {
    const auto content = SceneContent::Load();
    ASSERT_TRUE(std::holds_alternative<SceneContent>(content)) << std::get<ContentError>(content).message();
    const ParticleEffectTemplate tap("Tap", std::get<SceneContent>(content).effects.tap);
    const ParticleEffectTemplate destroy("Destroy", std::get<SceneContent>(content).effects.destroy);
    for (const ParticleEffectTemplate* effect : {&tap, &destroy}) {
        SceneObject* object = PoolManager::Get(*effect);
        object->SetActive(true);
        h.Step();
        EXPECT_GT(object->GetComponent<ParticleSystem>()->particleCount(), 0) << effect->name();
        // Gives the effect at most 120 frames, two seconds, to play out and switch itself off.
        const int frames = h.StepUntil([&] { return !object->activeSelf(); }, 120);
        EXPECT_GT(frames, 0) << effect->name();
        // Getting the same object again shows that it went back to the pool and wasn't merely
        // switched off.
        EXPECT_EQ(PoolManager::Get(*effect), object) << effect->name();
    }
}

}  // namespace
}  // namespace orb::test
