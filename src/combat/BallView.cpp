#include "combat/BallView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/AreaDamage.h"
#include "combat/BallsController.h"
#include "economy/BallUpgradeable.h"
#include "field/Circle.h"
#include "field/GameFieldController.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/format/NumericHelpers.h"

namespace orb {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;

float CurrentMultiplierOf(const TimeBonus* booster) {
    return booster ? booster->currentMultiplier() : 1.0f;
}

// The booster's multiplier at the frame's clock reading.
float MultiplierAt(const TimeBonus* booster, int64_t nowTicks) {
    return booster ? booster->multiplierAt(nowTicks) : 1.0f;
}

TimeBonus::TickRange SteadyAround(const TimeBonus* booster, int64_t nowTicks) {
    return booster ? booster->steadyAround(nowTicks)
                   : TimeBonus::TickRange{std::numeric_limits<int64_t>::min(),
                                          std::numeric_limits<int64_t>::max()};
}

// A direction up and to the right, drawn anew for every launch.
Vector2 RandomLaunchDirection() {
    const float u = Random::Range(0.0f, 1.0f);
    const float v = Random::Range(0.0f, 1.0f);
    return Vector2(u, v).normalized();
}

float RandomSign() {
    return Random::Range(-1.0f, 1.0f) > 0.0f ? 1.0f : -1.0f;
}

}  // namespace

Vector2 Rotate(Vector2 v, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void LookRotation2D(SceneObject& object, Vector2 lookAt) {
    const float degrees = std::atan2(lookAt.y, lookAt.x) / kDegreesToRadians;
    object.transform().setRotation(degrees + 90.0f);
}

BallView::BallView(BallViewSettings settings)
    : _isReverseSprite(settings.isReverseSprite),
      _angleChangingDelta(settings.angleChangingDelta),
      _angleModifier(settings.angleModifier),
      _isAoeDamage(settings.isAoeDamage),
      _aoeRange(settings.aoeRange),
      _speed(settings.speed),
      _timeShow(settings.timeShow) {}

BallView::~BallView() = default;

void BallView::Awake() {
    _defaultLocalScale = transform().localScale();
    _rb = sceneObject().GetComponent<Rigidbody2D>();
    _collider = sceneObject().GetComponent<CircleCollider2D>();
    _beforeDraw = scene().onBeforeDraw.Subscribe([this] {
        if (_turnOwed) {
            _turnOwed = false;
            UpdateRotationSprite();
        }
    });
    if (_isReverseSprite) {
        _angleModifier = -1.0f;
    }
}

const Sprite& BallView::sprite() const {
    static const Sprite none;
    const SpriteRenderer* renderer = _spriteChild ? _spriteChild->GetComponent<SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite() : none;
}

double BallView::_damageCurrent() const {
    if (!_ballAssigned) {
        return _damage;
    }
    const TimeBonus* booster = _ballAssigned->boosterPower();
    BallsController* balls = BallsController::instance();
    const float power = !booster ? 1.0f
                        : balls ? booster->multiplierAtReading([balls] { return balls->boosterClockTicks(); })
                                : booster->currentMultiplier();
    return _damage * static_cast<double>(power);
}

float BallView::speedCurrent() const {
    BallsController* balls = BallsController::instance();
    if (!balls) [[unlikely]] {
        return _speed * (_ballAssigned ? CurrentMultiplierOf(_ballAssigned->boosterSpeed()) : 1.0f);
    }
    // Both boosters at the frame's one clock reading. The value is kept while the reading stays where
    // neither booster starts or ends and no booster changed, so most contacts visit neither booster; while
    // neither booster ever ran, it holds at every reading and the clock isn't read at all.
    if (_speedHeld.valid && _speedHeld.revision == TimeBonus::revision()) [[likely]] {
        if (_speedHeld.steady.first == std::numeric_limits<int64_t>::min() &&
            _speedHeld.steady.end == std::numeric_limits<int64_t>::max()) {
            return _speedHeld.value;
        }
        if (_speedHeld.steady.Contains(balls->boosterClockTicks())) {
            return _speedHeld.value;
        }
    }
    return HoldSpeedAt(*balls, balls->boosterClockTicks());
}

float BallView::HoldSpeedAt(BallsController& balls, int64_t now) const {
    const uint64_t revision = TimeBonus::revision();
    const TimeBonus* globalBooster = balls.speedBooster();
    const TimeBonus* ownBooster = _ballAssigned ? _ballAssigned->boosterSpeed() : nullptr;
    TimeBonus::TickRange steady = SteadyAround(globalBooster, now);
    const TimeBonus::TickRange own = SteadyAround(ownBooster, now);
    steady = {std::max(steady.first, own.first), std::min(steady.end, own.end)};
    const float global = MultiplierAt(globalBooster, now);
    const float ownFactor = _ballAssigned ? MultiplierAt(ownBooster, now) : 1.0f;
    _speedHeld = {_speed * global * ownFactor, steady, revision, true};
    return _speedHeld.value;
}

void BallView::Init(BallUpgradeable& ball) {
    _ballAssigned = &ball;
    _statsChanged = ball.onStatsChanged.Subscribe([this] { ReadParameters(); });
    if (TimeBonus* size = ball.boosterSize()) {
        _sizeChanged = size->onStatusChanged.Subscribe([this] { OnSizeChanged(); });
    }
    OnSizeChanged();
    _speed = ball.speed();
    _speedHeld.valid = false;
    ReadParameters();
    if (ball.level() <= 0) {
        sceneObject().SetActive(false);
    } else {
        Show();
    }
    _isAoeDamage = ball.isPrestige();
    // Prestige balls stay out of the list, so the prestige reset neither parks nor hides them.
    if (!ball.isPrestige()) {
        if (BallsController* balls = BallsController::instance()) {
            balls->RegisterBallView(this);
        }
    }
}

void BallView::ReadParameters() {
    if (!_ballAssigned) {
        return;
    }
    _damage = _ballAssigned->damageCurrent();
    if (!sceneObject().activeSelf() && _ballAssigned->level() > 0) {
        Show();
    }
}

void BallView::Show() {
    if (_rb) {
        _rb->setPosition({0.0f, 0.0f});
    } else {
        const float z = transform().position().z;
        transform().setPosition({0.0f, 0.0f, z});
    }
    sceneObject().SetActive(true);
    if (!sceneObject().activeInHierarchy()) {
        return;
    }
    // A second Show while one grow-in runs starts it over instead of running two.
    StopRoutine(_growIn);
    StopRoutine(_stuckChecking);
    _growIn = StartRoutine(GrowIn());
}

void BallView::Hide() {
    sceneObject().SetActive(false);
}

void BallView::Disable() {
    _isCheckStuck = false;
    if (_rb) {
        _rb->setVelocity({});
        _rb->setIsKinematic(true);
    }
}

void BallView::SetNormal() {
    if (_rb) {
        _rb->setIsKinematic(false);
    }
}

void BallView::OnCollisionEnter2D(const Collision2D& collision) {
    if (!_rb) {
        return;
    }
    // A ball parked for the prestige reset moves with its parent only; a prestige ball that bumps into it
    // must not set it flying.
    if (!_rb->isKinematic()) {
        KeepSpeed(collision.velocity);
    }
    if (!_leftHeldArea && (_rb->position() - _heldAt).sqrMagnitude() > kHeldRadius * kHeldRadius) {
        _leftHeldArea = true;
    }

    SceneObject& other = collision.sceneObject();
    if (other.CompareTag(kCircleTag)) {
        Circle* circle = other.GetComponent<Circle>();
        if (!_isAoeDamage) {
            DealDamage(circle);
        } else {
            Vector2 point;
            if (collision.pointCount > 0) {
                point = collision.points[0];
            } else {
                point = (transform().position().xy() + other.transform().position().xy()) * 0.5f;
            }
            DealDamageAOE(circle, point);
        }
    }
    // Turned when next drawn, to where the ball is heading then.
    _turnOwed = true;
}

void BallView::KeepSpeed(Vector2 velocity) {
    const float current = speedCurrent();
    // A ball that slides along a wall would never leave it: the push takes effect over the next step.
    if (std::fabs(velocity.x) < 1.0f) {
        _rb->AddForce({current * kPushForceFactor * RandomSign(), 0.0f});
    }
    if (std::fabs(velocity.y) < 1.0f) {
        _rb->AddForce({0.0f, current * kPushForceFactor * RandomSign()});
    }
    const float ratio = static_cast<float>(
        Clamp(static_cast<double>(velocity.magnitude() / current), kRatioMin, 3.4028235e38));
    if (std::fabs(ratio - 1.0f) > kSpeedTolerance) {
        velocity = velocity / ratio;
    }
    velocity = Rotate(velocity, Random::Range(-_angleChangingDelta, _angleChangingDelta));
    _rb->setVelocity(velocity);
}

void BallView::DealDamage(Circle* c) {
    if (c) {
        BallsController::PayFor(c->GetDamage(_damageCurrent()));
    }
}

void BallView::DealDamageAOE(Circle* c, Vector2 point) {
    if (!c) {
        return;
    }
    const double damage = _damageCurrent();
    _splash.Aim(PhysicsWorld::Of(scene()), c, point, _aoeRange, damage);
    BallsController::PayFor(c->GetDamage(damage));
    _splash.Land(
        [](Circle& neighbour, double amount) { BallsController::PayFor(neighbour.GetDamage(amount)); });
}

void BallView::UpdateRotationSprite() {
    if (_spriteChild && _rb) {
        LookRotation2D(*_spriteChild, _rb->velocity().normalized() * _angleModifier);
    }
}

void BallView::SetSize() {
    const float size = _ballAssigned ? CurrentMultiplierOf(_ballAssigned->boosterSize()) : 1.0f;
    transform().setLocalScale(_defaultLocalScale * size);
}

void BallView::OnSizeChanged() {
    const TimeBonus* size = _ballAssigned ? _ballAssigned->boosterSize() : nullptr;
    if (size && size->isActiveNow() && isActiveAndEnabled()) {
        StopRoutine(_sizeChecking);
        _sizeChecking = StartRoutine(SizeChecking());
    }
    SetSize();
}

void BallView::Launch() {
    if (_rb) {
        _rb->setVelocity(RandomLaunchDirection() * _speed);
    }
}

Routine BallView::GrowIn() {
    float timer = 0.0f;
    CircleCollider2D* collider = _collider;
    if (collider) {
        collider->setEnabled(false);
    }
    while (timer < _timeShow) {
        timer += scene().clock().deltaTime();
        transform().setLocalScale(_defaultLocalScale * (timer / _timeShow));
        co_await NextFrame();
    }
    while (GameFieldController* field = GameFieldController::instance()) {
        if (!field->isResetInProgress()) {
            break;
        }
        co_await NextFrame();
    }
    transform().setLocalScale(_defaultLocalScale);
    if (collider) {
        collider->setEnabled(true);
    }
    // The plain speed: the first contact brings it to speedCurrent when the boosters differ.
    Launch();
    UpdateRotationSprite();
    // Also picks up a size booster that started while the ball was hidden, so it ends on time.
    OnSizeChanged();
    _stuckChecking = StartRoutine(StuckChecking());
}

Routine BallView::SizeChecking() {
    while (true) {
        const TimeBonus* size = _ballAssigned ? _ballAssigned->boosterSize() : nullptr;
        if (!size || !size->isActiveNow()) {
            SetSize();
            co_return;
        }
        co_await Seconds(kSizeCheckSeconds);
    }
}

bool BallView::SunkIntoCircle(Vector2 at, float radius, float depth) {
    // Only circles can hold a ball: the discs query leaves the walls out instead of testing each against it.
    PhysicsWorld::Of(scene()).OverlapCircleDiscs(at, radius, _discsNear);
    for (const ColliderDisc& found : _discsNear) {
        const SceneObject& object = found.collider->sceneObject();
        if (!object.CompareTag(kCircleTag)) {
            continue;
        }
        const auto* disc = dynamic_cast<const CircleCollider2D*>(found.collider);
        if (!disc) {
            continue;
        }
        const Vector2 centre = object.transform().position().xy();
        if (Vector2::Distance(at, centre) < radius + disc->worldRadius() - depth) {
            return true;
        }
    }
    return false;
}

bool BallView::WallWithin(Vector2 from, Vector2 direction, float distance) {
    PhysicsWorld::Of(scene()).RaycastAll(from, direction, distance, _rayHits);
    for (const RaycastHit2D& hit : _rayHits) {
        if (dynamic_cast<const EdgeCollider2D*>(hit.collider)) {
            return true;
        }
    }
    return false;
}

bool BallView::FreeFromCircle() {
    const CircleCollider2D* own = _collider;
    if (!_rb || !own) {
        return false;
    }
    const Vector2 at = _rb->position();
    const float radius = own->worldRadius();
    if (!SunkIntoCircle(at, radius, kOverlapFreed)) {
        return false;
    }
    // Circles packed around the ball can hold it from every side, so pushing it out of one circle may
    // push it into the next: the nearest spot clear of every circle, on this side of the walls, is taken.
    const Vector2 first = RandomLaunchDirection();
    Vector2 best;
    Vector2 bestDirection;
    float bestDistance = kFreeReach + 1.0f;
    for (int i = 0; i < kFreeDirections; ++i) {
        const Vector2 direction = Rotate(first, 360.0f * static_cast<float>(i) / kFreeDirections);
        for (float d = kFreeStep; d <= kFreeReach && d < bestDistance; d += kFreeStep) {
            const Vector2 spot = at + direction * d;
            if (SunkIntoCircle(spot, radius, -kOverlapFreed)) {
                continue;
            }
            if (!WallWithin(at, direction, d + radius + kOverlapFreed)) {
                best = spot;
                bestDirection = direction;
                bestDistance = d;
            }
            break;
        }
    }
    if (bestDistance > kFreeReach) {
        return false;
    }
    // Sent on away from where it was held: a relaunch in a random direction would send it straight back,
    // and no new contact would begin to turn it.
    _rb->setPosition(best);
    _rb->setVelocity(bestDirection * speedCurrent());
    return true;
}

float BallView::ClearFlight(Vector2 from, Vector2 direction, float radius, float reach) {
    // The ball's middle and both its sides, so a flight that would graze a circle counts as blocked.
    const Vector2 side = Vector2(-direction.y, direction.x) * radius;
    float clear = reach;
    for (const Vector2 start : {from, from + side, from - side}) {
        PhysicsWorld::Of(scene()).RaycastAll(start, direction, reach + radius, _rayHits);
        for (const RaycastHit2D& hit : _rayHits) {
            const SceneObject& other = hit.collider->sceneObject();
            const bool blocks =
                other.CompareTag(kCircleTag) || dynamic_cast<const EdgeCollider2D*>(hit.collider) != nullptr;
            if (blocks) {
                clear = std::min(clear, hit.distance - radius);
            }
        }
    }
    return std::max(clear, 0.0f);
}

bool BallView::FreeFromPocket() {
    const CircleCollider2D* own = _collider;
    if (!_rb || !own) {
        return false;
    }
    const Vector2 at = _rb->position();
    const float radius = own->worldRadius();
    // The circles are laid out in rings around the origin, where the balls start, so the way out of any
    // pocket at the walls or among the circles points there.
    Vector2 towardMiddle = -at;
    if (towardMiddle.magnitude() < kHeldRadius) {
        towardMiddle = Rotate(RandomLaunchDirection(), Random::Range(0.0f, 360.0f));
    }
    const Vector2 direction = Rotate(towardMiddle.normalized(), Random::Range(-kHeldTurn, kHeldTurn));
    const float reach = 2.0f * kHeldRadius;
    const float clear = ClearFlight(at, direction, radius, reach);
    if (clear >= reach) {
        _rb->setVelocity(direction * speedCurrent());
        return true;
    }
    // Blocked: the first spot on this side of the walls, clear of every circle, from which the ball flies
    // out of the area it was held in.
    for (float d = clear + kFreeStep; d <= kFreeReach; d += kFreeStep) {
        const Vector2 spot = at + direction * d;
        if (SunkIntoCircle(spot, radius, -kOverlapFreed)) {
            continue;
        }
        if (WallWithin(at, direction, d + radius + kOverlapFreed)) {
            return false;
        }
        if (ClearFlight(spot, direction, radius, kHeldRadius) < kHeldRadius) {
            continue;
        }
        _rb->setPosition(spot);
        _rb->setVelocity(direction * speedCurrent());
        return true;
    }
    return false;
}

Routine BallView::StuckChecking() {
    _isCheckStuck = true;
    _leftHeldArea = true;
    while (_isCheckStuck) {
        if (!_rb) {
            co_await Seconds(kStuckCheckSeconds);
            continue;
        }
        const bool held = !_leftHeldArea && Vector2::Distance(_rb->position(), _heldAt) <= kHeldRadius;
        bool freed = false;
        if (FreeFromCircle()) {
            freed = true;
        } else if (_rb->velocity().magnitude() < kStuckSpeed) {
            Launch();
            freed = true;
        } else if (held) {
            freed = FreeFromPocket();
        }
        if (freed) {
            Log::Info("Unstuck ball!");
        }
        // A held ball that found no way out keeps its spell, so the next check looks again.
        if (freed || !held) {
            _heldAt = _rb->position();
            _leftHeldArea = false;
        }
        co_await Seconds(kStuckCheckSeconds);
    }
}

}  // namespace orb
