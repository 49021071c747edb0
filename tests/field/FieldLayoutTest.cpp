/*
 * Checks where a field puts its circles, how many it places, how far a layout advances the random
 * generator, and how walls and camera fit the field. A layout walks rings of candidates around the
 * origin, moves each by a random jitter and refuses those too near a wall or another circle. The
 * tests repeat that arithmetic on their own, so a change to the bounds, the ring step or the order
 * of draws must be made here too. Seeding comes right before the layout under test, as each random
 * draw in between would shift the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "field/CameraController.h"
#include "field/FieldFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"

namespace orb::test {
namespace {

// How many circles every layout of a case places.
enum class Count { ExactlyTheMinimum, FewerThanTheMinimum, InTheRange };

// One field and the count it should give. The tests that use it as a parameter share the type but
// not the list of cases.
struct LayoutCase {
    const char* what;
    FieldOptions options;
    Count count;

    // GoogleTest finds this by argument lookup and prints the description instead of the raw bytes
    // of the struct.
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }
};

// The corners are passed on as given, in either order; one case swaps them on purpose.
FieldOptions Field(Vector2 bottomLeft, Vector2 topRight, int32_t minBalls, int32_t maxBalls) {
    FieldOptions options;
    options.bottomLeft = bottomLeft;
    options.topRight = topRight;
    options.minBalls = minBalls;
    options.maxBalls = maxBalls;
    return options;
}

// Works on its own copy, so it can wrap the result of Field inside a case.
FieldOptions Offset(FieldOptions options, float circleOffset, float jitter) {
    options.circleOffset = circleOffset;
    options.jitter = jitter;
    return options;
}

class Layout : public FieldFixture, public testing::WithParamInterface<LayoutCase> {
  protected:
    // Every level laid out on the same field: each clears the level before it.
    std::vector<std::vector<Vector2>> LayOutLevels(int levels) {
        store().SetBool(GameFieldController::KEY_FIRST_STARTED, true);
        OpenAndStart(GetParam().options);
        std::vector<std::vector<Vector2>> layouts;
        for (int i = 0; i < levels; ++i) {
            std::vector<Vector2> centres;
            for (Circle* circle : Standing()) {
                centres.push_back(circle->transform().position().xy());
                // Switched off rather than killed: killing the last one would make the field lay
                // out the next level by itself, before NewLevel does.
                circle->sceneObject().SetActive(false);
            }
            layouts.push_back(centres);
            // Also runs after the last recorded layout, so the field ends one level further than
            // the list returned.
            field->NewLevel();
        }
        return layouts;
    }
};

// The cases are named by index because test names can't hold the spaces and commas of the
// descriptions.
INSTANTIATE_TEST_SUITE_P(
    Fields, Layout,
    testing::Values(LayoutCase{"a roomy field takes exactly 13", Field({-4.5f, -2.8f}, {4.5f, 5.8f}, 13, 13),
                               Count::ExactlyTheMinimum},
                    LayoutCase{"a small field takes fewer", Field({-1.8f, -1.6f}, {1.8f, 2.2f}, 13, 13),
                               Count::FewerThanTheMinimum},
                    LayoutCase{"corners given the other way round",
                               Field({4.5f, 5.8f}, {-4.5f, -2.8f}, 13, 15), Count::InTheRange},
                    LayoutCase{"tight spacing, strong jitter",
                               Offset(Field({-3.0f, -3.0f}, {3.0f, 3.0f}, 10, 20), 0.1f, 0.6f),
                               Count::InTheRange}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return "case" + std::to_string(info.index); });

TEST_P(Layout, KeepsItsCountInsideTheWallsAndApart) {
    const LayoutCase& c = GetParam();
    // The radius at full size: 0.5 * 1.2 = 0.6 with the default options.
    const float s = c.options.radius * c.options.scale;
    const float o = c.options.circleOffset;
    const float b = c.options.borderOffset;
    // Sorted by axis, so that the swapped corners are held to the same bounds as the others.
    const Vector2 low{std::min(c.options.bottomLeft.x, c.options.topRight.x),
                      std::min(c.options.bottomLeft.y, c.options.topRight.y)};
    const Vector2 high{std::max(c.options.bottomLeft.x, c.options.topRight.x),
                       std::max(c.options.bottomLeft.y, c.options.topRight.y)};
    const auto layouts = LayOutLevels(12);
    // Exact, since the bounds below are worked out from s and must be the ones the field uses.
    ASSERT_EQ(field->circleSize(), s);
    for (size_t level = 0; level < layouts.size(); ++level) {
        const std::vector<Vector2>& centres = layouts[level];
        SCOPED_TRACE(std::string(c.what) + ", level " + std::to_string(level));
        ASSERT_FALSE(centres.empty());
        const auto minimum = static_cast<size_t>(c.options.minBalls);
        switch (c.count) {
            case Count::ExactlyTheMinimum:
                EXPECT_EQ(centres.size(), minimum);
                break;
            case Count::FewerThanTheMinimum:
                EXPECT_LT(centres.size(), minimum);
                break;
            case Count::InTheRange:
                EXPECT_GE(centres.size(), minimum);
                EXPECT_LE(centres.size(), static_cast<size_t>(c.options.maxBalls));
                break;
        }
        for (size_t i = 0; i < centres.size(); ++i) {
            const Vector2 p = centres[i];
            // In the roomy field this is -4.5 + 0.6 + 0.3, so no centre lies left of -3.6.
            EXPECT_GE(p.x, low.x + s + b);
            EXPECT_LE(p.x, high.x - s - b);
            // The bottom keeps 0.3 more than the other sides: -2.8 + 0.3 + 0.6 + 0.3 gives -1.6.
            EXPECT_GE(p.y, low.y + 0.3f + s + b);
            EXPECT_LE(p.y, high.y - s - b);
            for (size_t k = i + 1; k < centres.size(); ++k) {
                // Circles of one layout stand s + o apart from centre to centre, 0.6 + 0.75 = 1.35
                // by default. The factor allows for float rounding in the distance. Full-size
                // circles of an earlier level are kept further off, as tested below.
                EXPECT_GE(Vector2::Distance(p, centres[k]), (s + o) * (1.0f - 1e-5f)) << i << " and " << k;
            }
        }
    }
}

// The circles a layout places, in placement order, on the same field and from the same generator state, as
// a plain walk of the rings would place them asking the physics about every candidate: the same positions,
// bit for bit, or seeded games and saved layouts would change. One level is laid out beside the first
// one's circles, grown to full size, one on an empty field.
TEST_P(Layout, PlacesWhatAQueryForEveryCandidateWouldPlace) {
    const FieldOptions& o = GetParam().options;
    const float s = o.radius * o.scale;
    const Vector2 low{std::min(o.bottomLeft.x, o.topRight.x), std::min(o.bottomLeft.y, o.topRight.y)};
    const Vector2 high{std::max(o.bottomLeft.x, o.topRight.x), std::max(o.bottomLeft.y, o.topRight.y)};
    store().SetBool(GameFieldController::KEY_FIRST_STARTED, true);
    OpenAndStart(o);
    harness->Step(150);  // the first layout's circles have grown in
    const std::vector<Circle*> old = Standing();
    // The round beside the old circles has to come first, since the other one switches them off
    // for good.
    for (const bool besideTheOld : {true, false}) {
        SCOPED_TRACE(std::string(GetParam().what) + (besideTheOld ? ", beside the old circles" : ""));
        if (!besideTheOld) {
            for (Circle* circle : old) {
                circle->sceneObject().SetActive(false);
            }
        }
        // Taken again in each round. In the second it is empty, so an old circle that the pool
        // hands out again counts as fresh.
        const std::vector<Circle*> before = Standing();
        auto freshCentres = [&] {
            std::vector<Vector2> centres;
            for (Circle* circle : Standing()) {
                if (std::find(before.begin(), before.end(), circle) == before.end()) {
                    centres.push_back(circle->transform().position().xy());
                }
            }
            return centres;
        };
        // Takes away what a walk has placed, so that the next one meets the same obstacles.
        auto clearFresh = [&] {
            for (Circle* circle : Standing()) {
                if (std::find(before.begin(), before.end(), circle) == before.end()) {
                    circle->sceneObject().SetActive(false);
                }
            }
        };

        Random::Seed(31);
        field->AddLevel(1);
        const std::vector<Vector2> laidOut = freshCentres();
        clearFresh();

        // The same seed again, so the walk below draws the numbers the field has just drawn.
        Random::Seed(31);
        // The margin of 0.49 gives the end counts nearly the share of the others. For 13 to 15 the
        // draw lies between 12.51 and 15.49, so it rounds to 13, 14 or 15 and never beyond. With
        // equal limits it still uses up one draw.
        const auto count = static_cast<int32_t>(std::lround(
            Random::Range(static_cast<float>(o.minBalls) - 0.49f, static_cast<float>(o.maxBalls) + 0.49f)));
        int32_t placed = 0;
        std::vector<Vector2> asked;
        // By default the rings lie at 0.5, 1.85, 3.2 and so on up to 9.95, eight in all.
        for (float a = 0.5f; a < 10.0f; a += s + o.circleOffset) {
            for (const Vector2 d : GameFieldController::RingDirections()) {
                // x is drawn before y, and both before the checks, so a refused candidate uses up
                // its draws as well.
                const float x = a * d.x + Random::Range(-o.jitter, o.jitter);
                const float y = a * d.y + Random::Range(-o.jitter, o.jitter);
                // A full count skips the candidate and doesn't end the loop, which keeps the draws
                // going. The physics is asked last, only about candidates that pass the bounds.
                if (placed >= count || x < low.x + s + o.borderOffset || x > high.x - s - o.borderOffset ||
                    y < low.y + 0.3f + s + o.borderOffset || y > high.y - s - o.borderOffset ||
                    field->isCirclesDetected({x, y})) {
                    continue;
                }
                // Spawned at once, because the query for the next candidate has to find this
                // circle.
                field->SpawnCircle({x, y});
                asked.push_back({x, y});
                ++placed;
            }
        }
        if (asked.empty()) {
            asked.push_back((low + high) * 0.5f);  // where a field with no room puts its one circle
        }
        // Compares order as well as position, without tolerance.
        EXPECT_EQ(laidOut, asked);
        clearFresh();
    }
}

// Seeded games replay only if a layout advances the generator the same however full the field gets: one
// draw for the count and two for every candidate of every ring, placed, refused or far outside the walls.
class LayoutDraws : public FieldFixture, public testing::WithParamInterface<LayoutCase> {};

// The cases are those where leaving the walk early would be tempting: the count is reached soon,
// whole rings lie outside the walls, or many candidates are refused. The last has no jitter, so
// just the count is drawn.
INSTANTIATE_TEST_SUITE_P(
    Fields, LayoutDraws,
    testing::Values(LayoutCase{"the count stands early", Field({-9.0f, -9.0f}, {9.0f, 9.0f}, 3, 3),
                               Count::ExactlyTheMinimum},
                    LayoutCase{"most rings lie outside", Field({-1.8f, -1.6f}, {1.8f, 2.2f}, 13, 13),
                               Count::FewerThanTheMinimum},
                    LayoutCase{"strong jitter near the walls",
                               Offset(Field({-3.0f, -3.0f}, {3.0f, 3.0f}, 10, 20), 0.1f, 0.6f),
                               Count::InTheRange},
                    LayoutCase{"no jitter draws nothing more",
                               Offset(Field({-4.5f, -2.8f}, {4.5f, 5.8f}, 13, 15), 0.75f, 0.0f),
                               Count::InTheRange}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return "case" + std::to_string(info.index); });

TEST_P(LayoutDraws, ALevelAdvancesTheGeneratorByItsCandidates) {
    const FieldOptions& options = GetParam().options;
    store().SetBool(GameFieldController::KEY_FIRST_STARTED, true);
    OpenAndStart(options);
    const float step = options.radius * options.scale + options.circleOffset;
    uint64_t candidates = 0;
    // Must step like the layout. At 1.35 there are 8 rings of 180 directions, 1440 candidates; the
    // tight spacing steps by 0.7 and has 14 rings, 2520 candidates.
    for (float a = 0.5f; a < 10.0f; a += step) {
        candidates += GameFieldController::RingDirections().size();
    }
    // A range from 0 to 0 takes nothing from the generator, so without jitter the draw for the
    // count is the only one.
    const uint64_t drawsPerCandidate = options.jitter > 0.0f ? 2 : 0;
    for (const uint64_t seed : {5u, 6u, 7u}) {
        for (Circle* circle : Standing()) {
            circle->sceneObject().SetActive(false);
        }
        Random::Seed(seed);
        field->AddLevel(1);
        // The generator can't be asked for its position, so the next number stands for it.
        const uint64_t next = Random::engine()();
        Random::Seed(seed);
        // Skips what the layout should have used, 1 + 2 * 1440 = 2881 numbers by default. One draw
        // more or less would bring up a different next number.
        Random::engine().discard(1 + drawsPerCandidate * candidates);
        EXPECT_EQ(Random::engine()(), next) << GetParam().what << ", seed " << seed;
    }
}

class FieldLayoutRules : public FieldFixture {};

TEST_F(FieldLayoutRules, EveryCountOfTheRangeComesUpAndIsLogged) {
    store().SetBool(GameFieldController::KEY_FIRST_STARTED, true);
    // Opened before the field starts, so that the first layout's line is caught too.
    LogCapture log;
    FieldOptions options;
    options.minBalls = 3;
    options.maxBalls = 5;
    OpenAndStart(options);
    // Indexed by count, 0 to 5; the assertion in the loop keeps a larger count from writing past
    // the end.
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 60; ++i) {
        const size_t count = Standing().size();
        ASSERT_LT(count, seen.size());
        ++seen[count];
        EXPECT_TRUE(log.Contains(std::to_string(count) + " <<<<<<<"));
        // Without this, a line left from an earlier round could satisfy the check for a later one.
        log.Clear();
        for (Circle* circle : Standing()) {
            circle->sceneObject().SetActive(false);
        }
        field->NewLevel();
    }
    EXPECT_EQ(seen[0] + seen[1] + seen[2], 0);
    // Each of the three counts should come up about 20 times in 60 layouts, so more than 8 leaves
    // room for chance.
    EXPECT_GT(seen[3], 8);
    EXPECT_GT(seen[4], 8);
    EXPECT_GT(seen[5], 8);
}

TEST_F(FieldLayoutRules, CirclesStillStandingAtFullSizeAreKeptClearOfByTheirRadius) {
    store().SetBool(GameFieldController::KEY_FIRST_STARTED, true);
    FieldOptions options;
    // Wide enough for six new circles to find room around the six old ones.
    options.bottomLeft = {-9.0f, -9.0f};
    options.topRight = {9.0f, 9.0f};
    options.minBalls = 6;
    options.maxBalls = 6;
    OpenAndStart(options);
    harness->Step(150);  // every circle has grown in
    struct Old {
        Vector2 centre;
        float radius;
    };
    // Holds copies, not pointers: after AddLevel the old circles are no longer in the list, and
    // their objects may change.
    std::vector<Old> old;
    for (Circle* circle : Standing()) {
        old.push_back({circle->transform().position().xy(),
                       circle->sceneObject().GetComponent<CircleCollider2D>()->worldRadius()});
    }
    ASSERT_EQ(old.size(), 6u);
    // Shows that the growth is over. A smaller radius would weaken the distance checked below.
    ASSERT_EQ(old.front().radius, options.radius * options.scale);

    // Skipping a level lays out the next one with the old circles still standing.
    field->AddLevel(1);

    const std::vector<Circle*> fresh = Standing();
    // Six and not twelve: Standing() gives the new level's circles alone.
    ASSERT_EQ(fresh.size(), 6u);
    const float apart = options.radius * options.scale + options.circleOffset;
    for (const Circle* circle : fresh) {
        const Vector2 centre = circle->transform().position().xy();
        for (const Old& o : old) {
            // The old radius comes on top of the usual spacing: 0.6 + 1.35 = 1.95 between centres.
            EXPECT_GE(Vector2::Distance(centre, o.centre), (o.radius + apart) * (1.0f - 1e-5f));
        }
    }
}

TEST_F(FieldLayoutRules, ACandidateExactlyOnABoundIsAccepted) {
    store().SetBool(GameFieldController::KEY_FIRST_STARTED, true);
    FieldOptions options;
    // No jitter: the first candidate is (0.5, 0), and the right bound 1.25 - 0.5 - 0.25 is exactly 0.5.
    options.jitter = 0.0f;
    // These sizes are exact in binary, so the bound comes out as 0.5 without rounding and the test
    // really hits equality.
    options.radius = 0.5f;
    options.scale = 1.0f;
    options.borderOffset = 0.25f;
    options.circleOffset = 0.5f;
    options.bottomLeft = {-3.0f, -2.0f};
    options.topRight = {1.25f, 3.0f};
    OpenAndStart(options);
    ASSERT_FALSE(Standing().empty());
    // If the bound itself were refused, the candidate at 2 degrees, with x near 0.4997, would be
    // the first circle instead.
    EXPECT_EQ(Standing().front()->transform().position().xy(), (Vector2{0.5f, 0.0f}));
}

// Saved and seeded games depend on where the rings put their circles, so the kept directions must be the
// math library's own at run time (the angle goes through a volatile, so nothing here is worked out by the
// compiler, which rounds the sines of 22 and 188 degrees differently).
TEST(FieldLayoutRings, TheDirectionsAreTheMathLibrarysEveryTwoDegrees) {
    const std::vector<Vector2>& directions = GameFieldController::RingDirections();
    // 180 steps of 2 degrees close the circle, and the last direction is 358.
    ASSERT_EQ(directions.size(), 180u);
    constexpr float kDegreesToRadians = 0.017453292f;
    for (size_t i = 0; i < directions.size(); ++i) {
        volatile float degrees = 2.0f * static_cast<float>(i);
        const float radians = degrees * kDegreesToRadians;
        // Both sides are floats and must match to the last bit; a sine or cosine taken in double
        // and then rounded could differ.
        EXPECT_EQ(directions[i].x, std::cos(radians)) << degrees;
        EXPECT_EQ(directions[i].y, std::sin(radians)) << degrees;
    }
}

struct WallCase {
    const char* what;
    Vector2 first;
    Vector2 second;

    friend void PrintTo(const WallCase& c, std::ostream* os) { *os << c.what; }
};

class Walls : public testing::TestWithParam<WallCase> {};

// All four describe the same rectangle, once for each order in which two opposite corners can be
// given.
INSTANTIATE_TEST_SUITE_P(AnchorOrders, Walls,
                         testing::Values(WallCase{"bottom left, top right", {-2.0f, -3.0f}, {4.0f, 5.0f}},
                                         WallCase{"top right, bottom left", {4.0f, 5.0f}, {-2.0f, -3.0f}},
                                         WallCase{"top left, bottom right", {-2.0f, 5.0f}, {4.0f, -3.0f}},
                                         WallCase{"bottom right, top left", {4.0f, -3.0f}, {-2.0f, 5.0f}}),
                         [](const testing::TestParamInfo<WallCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

TEST_P(Walls, TheCornersAndTheLoopDontDependOnWhichAnchorIsWhich) {
    SceneHarness h;
    SceneObject* a = h.scene.CreateObject("a");
    a->transform().setPosition(GetParam().first);
    SceneObject* b = h.scene.CreateObject("b");
    b->transform().setPosition(GetParam().second);
    // Built switched off, so that both anchors are set before the generator wakes.
    SceneObject* object = h.scene.CreateObject("walls", nullptr, false);
    auto* walls = object->AddComponent<WallGenerator>();
    walls->SetAnchors(a->AddComponent<WallPoint>(), b->AddComponent<WallPoint>());
    object->SetActive(true);

    EXPECT_EQ(walls->minmin(), (Vector2{-2.0f, -3.0f}));
    // In these names x comes first and y second, so maxmin is the right end of the bottom side.
    EXPECT_EQ(walls->maxmin(), (Vector2{4.0f, -3.0f}));
    EXPECT_EQ(walls->minmax(), (Vector2{-2.0f, 5.0f}));
    EXPECT_EQ(walls->maxmax(), (Vector2{4.0f, 5.0f}));
    const auto* edges = object->GetComponent<EdgeCollider2D>();
    ASSERT_NE(edges, nullptr);
    // The loop runs up the left side, across the top, down the right and back. The first point is
    // repeated at the end, or the bottom side would stay open.
    EXPECT_EQ(
        edges->points(),
        (std::vector<Vector2>{{-2.0f, -3.0f}, {-2.0f, 5.0f}, {4.0f, 5.0f}, {4.0f, -3.0f}, {-2.0f, -3.0f}}));
}

// A camera of 540 x 960 pixels at orthographic size 8 sees 9 x 16 world units around its position.
class CameraFitting : public FieldFixture {
  protected:
    Camera* camera = nullptr;
    SceneObject* eye = nullptr;

    // The field is built first; the camera's object is switched on when the test has set it up.
    void OpenWithCamera(float fieldY) {
        // Open throws the earlier scene away, so each call makes a new camera, and pointers from a
        // previous call are dead.
        store().SetBool(GameFieldController::KEY_FIRST_STARTED, true);
        Open();
        field->transform().setPosition({0.0f, fieldY, 0.0f});
        eye = harness->scene.CreateObject("camera", nullptr, false);
        // Tagged before it is switched on, as code that looks for the main camera goes by this
        // tag.
        eye->setTag(Camera::kMainCameraTag);
        camera = eye->AddComponent<Camera>();
        camera->setOrthographicSize(8.0f);
        camera->setPixelSize(540, 960);
    }
};

TEST_F(CameraFitting, AnAnchorBetweenPixelsSnapsToTheGrid) {
    OpenWithCamera(0.0f);
    eye->SetActive(true);
    auto* canvas = harness->scene.CreateObject("canvas")->AddComponent<Canvas>();
    canvas->setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(camera);
    SceneObject* object = harness->scene.CreateObject("anchor", &canvas->sceneObject());
    auto* rect = object->AddComponent<RectTransform>();
    // Anchors the rect to the canvas's lower left corner, so the position below counts pixels from
    // there.
    rect->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->setAnchoredPosition({10.4f, 20.6f});
    auto* point = object->AddComponent<WallPoint>();

    // 10.4 and 20.6 round to pixel (10, 21). At 60 pixels a unit that is 10 / 60 - 4.5 and 21 / 60
    // - 8, about (-4.33, -7.65), so the result is a world point in spite of the method's name.
    EXPECT_EQ(point->GetScreenPoint(), camera->ScreenToWorldPoint({10.0f, 21.0f, 0.0f}).xy());
}

TEST_F(CameraFitting, ZoomsOutOnlyWhenTheFieldsLeftEdgeIsOffScreen) {
    struct Case {
        const char* what;
        float anchorX;
        float size;
        float eyeY;
    };
    // 1.5 units left of the screen: size 8 × 6 / 4.5; then the view's bottom moves to the field's y of -3.
    const float zoomed = 6.0f * 8.0f / 4.5f;
    // The screen reaches 4.5 units to the left, so -4 changes nothing. For -6 the size grows to
    // about 10.67, and the camera's centre has to stand that far above -3, at about 7.67.
    for (const Case c : {Case{"inside the screen", -4.0f, 8.0f, 0.0f},
                         Case{"beyond the left edge", -6.0f, zoomed, -3.0f + zoomed}}) {
        OpenWithCamera(-3.0f);
        SceneObject* anchor = harness->scene.CreateObject("anchor");
        anchor->transform().setPosition({c.anchorX, -3.0f});
        // The wall point is handed over before the camera's object is switched on, so the
        // controller has it from its first frame.
        eye->AddComponent<CameraController>()->setBottomLeftWallPoint(anchor->AddComponent<WallPoint>());
        eye->SetActive(true);

        harness->Step();
        EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-4f) << c.what;
        EXPECT_NEAR(eye->transform().position().y, c.eyeY, 1e-4f) << c.what;
        // The fit zooms and moves the camera up or down, but not sideways.
        EXPECT_EQ(eye->transform().position().x, 0.0f) << c.what;
    }
}

}  // namespace
}  // namespace orb::test
