// The layout pass of the game field: the circles of a new level on rings around the origin.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>

#include "field/Circle.h"
#include "field/GameFieldController.h"
#include "field/WallGenerator.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace orb {
namespace {

constexpr float kFirstRing = 0.5f;
constexpr float kLastRingBelow = 10.0f;
constexpr float kAngleStep = 2.0f;
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

const std::vector<Vector2>& GameFieldController::RingDirections() {
    // Filled at run time by the math library, as each candidate once worked its angle out: a table the
    // compiler evaluated would round a few sines differently and move those circles.
    static const std::vector<Vector2> directions = [] {
        std::vector<Vector2> made;
        for (float d = 0.0f; d < 360.0f; d += kAngleStep) {
            made.push_back({std::cos(d * kDegreesToRadians), std::sin(d * kDegreesToRadians)});
        }
        return made;
    }();
    return directions;
}

void GameFieldController::GenerateCirclesRadial() {
    const int32_t count = static_cast<int32_t>(std::lround(
        Random::Range(static_cast<float>(_minBalls) - 0.49f, static_cast<float>(_maxBalls) + 0.49f)));
    Log::Info(std::to_string(count) + " <<<<<<<");

    const float s = _circleSize;
    const float o = _circleOffset;
    const float b = _borderOffset;
    const float j = _circleSpawnRandomOffset;
    if (!(s + o > 0.0f)) {
        Log::Error("GameFieldController: circle size plus offset must be above 0 to lay out rings");
        return;
    }
    if (!_wallGen) {
        Log::Error("GameFieldController: no wall generator, so no field to lay circles out in");
        return;
    }
    const Vector2 low = _wallGen->minmin();
    const Vector2 high = _wallGen->maxmax();
    // Every candidate that passes the bounds lies in this box; a disc around it reaching a little further
    // than size + offset beyond its corners holds every circle that could refuse one.
    const Vector2 inLow{low.x + s + b, low.y + kBottomExtraOffset + s + b};
    const Vector2 inHigh{high.x - s - b, high.y - s - b};
    const Vector2 middle = (inLow + inHigh) * 0.5f;
    const float reach = Vector2::Distance(inLow, inHigh) * 0.5f + s + o + 1.0f;
    // The circles standing are read from the physics once, at the first test, instead of one query per
    // candidate: nothing else moves while the rings are walked. Each circle placed joins them as the disc
    // the physics would report for it.
    bool standingRead = false;
    // A placement owes the world the take-up a query would have made at the next test, so that the broad
    // phase changes in the same order as when every placement was followed by a query.
    bool takeUpOwed = false;
    int32_t placed = 0;
    const std::vector<Vector2>& directions = RingDirections();
    // Both jitters are drawn for every candidate, placed or not, so the random sequence doesn't depend on
    // where the field is full. A candidate that can't be placed whatever its jitter (the count stands, or
    // it lies well outside the bounds) owes its draws only; they are skipped in one go before the next
    // draw.
    const uint64_t drawsPerCandidate = j > -j ? 2 : 0;
    // A jitter moves a candidate by at most |j| along each axis, and the bounds below are the ones the tests
    // use, worked out the same way: a centre further out than |j| (and a little for rounding) fails them.
    const float sureMargin = std::abs(j) + 1e-3f;
    // How far a jitter can move a candidate, and a little for rounding.
    const float sureJitter = 1.4143f * std::abs(j) + 1e-3f;
    // A ring further from the origin than every corner of the widened bounds has no candidate inside them.
    float farthest = 0.0f;
    for (const Vector2 corner : {Vector2{inLow.x - sureMargin, inLow.y - sureMargin},
                                 Vector2{inHigh.x + sureMargin, inLow.y - sureMargin},
                                 Vector2{inLow.x - sureMargin, inHigh.y + sureMargin},
                                 Vector2{inHigh.x + sureMargin, inHigh.y + sureMargin}}) {
        farthest = std::max(farthest, Vector2::Distance(Vector2{}, corner));
    }
    farthest = farthest * 1.001f + 1e-3f;
    uint64_t drawsOwed = 0;
    const Random::Uniform jitter(-j, j);
    const auto settleDraws = [&drawsOwed] {
        if (drawsOwed > 0) {
            Random::engine().discard(drawsOwed);
            drawsOwed = 0;
        }
    };
    // Found at the first test: a field with no candidate inside its bounds needs no physics.
    PhysicsWorld* world = nullptr;
    for (float a = kFirstRing; a < kLastRingBelow; a += s + o) {
        if (placed >= count || a > farthest) {
            drawsOwed += drawsPerCandidate * directions.size();
            continue;
        }
        for (size_t k = 0; k < directions.size(); ++k) {
            const Vector2 direction = directions[k];
            const Vector2 centre{a * direction.x, a * direction.y};
            if (centre.x < inLow.x - sureMargin || centre.x > inHigh.x + sureMargin ||
                centre.y < inLow.y - sureMargin || centre.y > inHigh.y + sureMargin) {
                drawsOwed += drawsPerCandidate;
                continue;
            }
            // Once the world has taken up the last placement (as the test after it does), a candidate that
            // a standing circle refuses wherever its jitter puts it owes its draws only. The newest is looked
            // at first: the candidates after a placement lie beside it.
            if (standingRead && !takeUpOwed &&
                std::any_of(_standing.rbegin(), _standing.rend(), [&](const ColliderDisc& disc) {
                    const float sure = disc.radius + s + o - sureJitter;
                    const Vector2 apart = centre - disc.centre;
                    return sure > 0.0f && apart.x * apart.x + apart.y * apart.y < sure * sure;
                })) {
                drawsOwed += drawsPerCandidate;
                continue;
            }
            settleDraws();
            const float jitterX = jitter.Draw();
            const float jitterY = jitter.Draw();
            // The cheap tests come first; every test only rejects, so the order doesn't change the field.
            const float x = a * direction.x + jitterX;
            const float y = a * direction.y + jitterY;
            if (x < low.x + s + b || x > high.x - s - b) {
                continue;
            }
            if (y < low.y + kBottomExtraOffset + s + b || y > high.y - s - b) {
                continue;
            }
            if (!world) {
                world = &PhysicsWorld::Of(scene());
            }
            if (!standingRead) {
                world->OverlapCircleDiscs(middle, reach, _standing);
                std::erase_if(_standing, [](const ColliderDisc& disc) {
                    return !disc.collider->sceneObject().CompareTag(kCircleTag);
                });
                standingRead = true;
            } else if (takeUpOwed) {
                world->SyncTransforms();
            }
            takeUpOwed = false;
            if (CircleStandsNear({x, y})) {
                continue;
            }
            const int bodiesBefore = world->bodyCount();
            const Circle* circle = SpawnCircle({x, y});
            ++placed;
            takeUpOwed = true;
            standingRead = circle && JoinStanding(*circle, world->bodyCount() - bodiesBefore);
            if (placed >= count) {
                // The count stands: the rest of the ring owes its draws only.
                drawsOwed += drawsPerCandidate * (directions.size() - k - 1);
                break;
            }
        }
    }
    settleDraws();
    // A level of no circles could never end: when nothing fits, one circle stands in the field's middle.
    if (placed == 0) {
        Log::Error(
            "GameFieldController: no circle fits the field with these settings; one stands in the middle");
        SpawnCircle((low + high) * 0.5f);
    }
}

bool GameFieldController::JoinStanding(const Circle& circle, int bodiesJoined) {
    // What a query after the placement would add: the circle fixtures of the colliders that joined the world,
    // on objects tagged as circles. Worked out here only where that is exact: the circle's own object alone
    // joined, and its circle colliders sit at its centre (no offset, or one its scale takes to nothing) with
    // the radius the world gives them (CircleCollider2D::worldRadius, the same product of the same values).
    const SceneObject& object = circle.sceneObject();
    const Vector3 scale = object.transform().lossyScale();
    const size_t before = _standing.size();
    bool joined = false;
    for (const auto& component : object.components()) {
        if (typeid(*component) == typeid(CircleCollider2D)) {
            auto* collider = static_cast<CircleCollider2D*>(component.get());
            if (!collider->inWorld()) {
                continue;
            }
            joined = true;
            const Vector2 offset = collider->offset();
            if (offset.x * scale.x != 0.0f || offset.y * scale.y != 0.0f) {
                _standing.resize(before);
                return false;
            }
            if (object.CompareTag(kCircleTag)) {
                _standing.push_back({collider, object.transform().position().xy(), collider->worldRadius()});
            }
        } else if (typeid(*component) != typeid(Circle) && dynamic_cast<const Collider2D*>(component.get())) {
            // Another kind of collider (the circle itself is none) may describe circles of its own.
            _standing.resize(before);
            return false;
        }
    }
    if (bodiesJoined != (joined ? 1 : 0)) {
        _standing.resize(before);
        return false;
    }
    return true;
}

bool GameFieldController::CircleStandsNear(Vector2 pos) const {
    // The test of isCirclesDetected, against the circles standing. The newest first: the candidates after a
    // placement lie beside it, and the answer doesn't depend on the order.
    return std::any_of(_standing.rbegin(), _standing.rend(), [&](const ColliderDisc& disc) {
        return PhysicsWorld::DiscsOverlap(disc, pos, _circleSize + _circleOffset);
    });
}

bool GameFieldController::isCirclesDetected(Vector2 pos) {
    // A circle placed earlier in this pass has just started its grow-in at scale 0, so it counts as its
    // centre: centres closer than size + offset are refused.
    PhysicsWorld::Of(scene()).OverlapCircleAll(pos, _circleSize + _circleOffset, _overlaps);
    for (const Collider2D* collider : _overlaps) {
        if (collider->sceneObject().CompareTag(kCircleTag)) {
            return true;
        }
    }
    return false;
}

}  // namespace orb
