#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BareWorldImpl.h"
#include "platform/physics/Box2dProfileClock.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactBuffer.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody2D.h"

namespace orb {
namespace {

using Clock = std::chrono::steady_clock;

// Rays longer than this are cut; Box2D needs a finite end point.
constexpr float kLongestRay = 1.0e6f;

// Keeps a scene's world alive exactly as long as the scene: it sits on a hidden object kept across scene
// loads and is destroyed with the scene, after every collider has left the world.
class PhysicsWorldOwner final : public Component {
  public:
    explicit PhysicsWorldOwner(std::unique_ptr<PhysicsWorld> world) : _world(std::move(world)) {}

  private:
    std::unique_ptr<PhysicsWorld> _world;
};

std::vector<std::pair<const Scene*, PhysicsWorld*>>& Registry() {
    // Never destroyed, so a scene that outlives the statics (a static scene) can still leave it.
    static auto* worlds = new std::vector<std::pair<const Scene*, PhysicsWorld*>>();
    return *worlds;
}

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

Vector2 ScaleIn(Vector2 local, Vector3 scale) {
    return {local.x * scale.x, local.y * scale.y};
}

// A collider's circle, scaled to its object, into a Box2D shape.
void ShapeCircle(b2CircleShape& shape, Vector2 center, float radius, Vector3 scale) {
    shape.m_p = ToB2(ScaleIn(center, scale));
    shape.m_radius = std::abs(radius) * MaxAbs(scale.x, scale.y);
}

bool Degenerate(const b2Vec2& a, const b2Vec2& b) {
    return b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop;
}

b2FixtureDef FixtureDefFor(const Collider2D& collider, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = collider.friction();
    def.restitution = collider.bounciness();
    def.restitutionThreshold = collider.bounceThreshold();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    return def;
}

// Makes the fixtures of one collider, scaled to its object.
class FixtureBuilder final : public ColliderShapeSink {
  public:
    FixtureBuilder(b2Body& body, const Collider2D& collider, Vector3 scale, std::vector<b2Fixture*>& out)
        : _body(body), _collider(collider), _scale(scale), _out(out) {}

    void AddCircle(Vector2 center, float radius) override {
        b2CircleShape shape;
        ShapeCircle(shape, center, radius, _scale);
        const b2FixtureDef def = FixtureDefFor(_collider, shape);
        _out.push_back(_body.CreateFixture(&def));
    }
    void AddEdge(Vector2 a, Vector2 b) override {
        const b2Vec2 v1 = ToB2(ScaleIn(a, _scale));
        const b2Vec2 v2 = ToB2(ScaleIn(b, _scale));
        if (Degenerate(v1, v2)) {
            return;
        }
        // Two-sided: Box2D's chain shapes collide from one side only, so a loop wound the wrong way would let
        // every ball out. Separate edges hold from both sides whatever the winding.
        b2EdgeShape shape;
        shape.SetTwoSided(v1, v2);
        const b2FixtureDef def = FixtureDefFor(_collider, shape);
        _out.push_back(_body.CreateFixture(&def));
    }

  private:
    b2Body& _body;
    const Collider2D& _collider;
    Vector3 _scale;
    std::vector<b2Fixture*>& _out;
};

// Rewrites the geometry of existing fixtures in place, so a collider that grows keeps its contacts (no fresh
// contact begins every step of a grow-in). Notes a mismatch when the shapes no longer line up with the
// fixtures.
class FixtureReshaper final : public ColliderShapeSink {
  public:
    FixtureReshaper(const std::vector<b2Fixture*>& fixtures, Vector3 scale)
        : _fixtures(fixtures), _scale(scale) {}

    void AddCircle(Vector2 center, float radius) override {
        b2Fixture* fixture = Next(b2Shape::e_circle);
        if (!fixture) {
            return;
        }
        ShapeCircle(*static_cast<b2CircleShape*>(fixture->GetShape()), center, radius, _scale);
    }
    void AddEdge(Vector2 a, Vector2 b) override {
        const b2Vec2 v1 = ToB2(ScaleIn(a, _scale));
        const b2Vec2 v2 = ToB2(ScaleIn(b, _scale));
        if (Degenerate(v1, v2)) {
            return;
        }
        if (b2Fixture* fixture = Next(b2Shape::e_edge)) {
            static_cast<b2EdgeShape*>(fixture->GetShape())->SetTwoSided(v1, v2);
        }
    }
    bool matched() const { return !_mismatch && _next == _fixtures.size(); }

  private:
    b2Fixture* Next(b2Shape::Type type) {
        if (_mismatch || _next >= _fixtures.size() || _fixtures[_next]->GetType() != type) {
            _mismatch = true;
            return nullptr;
        }
        return _fixtures[_next++];
    }

    const std::vector<b2Fixture*>& _fixtures;
    Vector3 _scale;
    size_t _next = 0;
    bool _mismatch = false;
};

// Notes whether the body is one circle with its one fixture, after its fixtures or circles changed.
void NoteSoleCircle(PhysicsBody& record) {
    record.soleCircle = nullptr;
    if (record.parts.size() != 1) {
        return;
    }
    const PhysicsBody::Part& part = record.parts.front();
    if (part.circle && part.fixtures.size() == 1) {
        record.soleCircle = static_cast<b2CircleShape*>(part.fixtures.front()->GetShape());
        record.soleCircleOffset = part.circle->offset();
        record.soleCircleRadius = part.circle->radius();
    }
}

void BuildFixtures(PhysicsBody& record, PhysicsBody::Part& part) {
    FixtureBuilder builder(*record.body, *part.collider, record.syncedScale, part.fixtures);
    part.collider->DescribeShapes(builder);
    NoteSoleCircle(record);
}

void DestroyFixtures(PhysicsBody& record, PhysicsBody::Part& part) {
    for (b2Fixture* fixture : part.fixtures) {
        record.body->DestroyFixture(fixture);
    }
    part.fixtures.clear();
    NoteSoleCircle(record);
}

// Brings one collider's fixtures in line with its description and the object's scale, walking its shapes.
void ReshapeByDescription(PhysicsBody& record, PhysicsBody::Part& part) {
    FixtureReshaper reshaper(part.fixtures, record.syncedScale);
    part.collider->DescribeShapes(reshaper);
    if (!reshaper.matched()) {
        DestroyFixtures(record, part);
        BuildFixtures(record, part);
    }
}

// Brings one collider's fixtures in line with its description and the object's scale.
inline void Reshape(PhysicsBody& record, PhysicsBody::Part& part) {
    // A circle collider always makes one circle fixture: what the walk would write, without the walk.
    if (part.circle && part.fixtures.size() == 1) {
        ShapeCircle(*static_cast<b2CircleShape*>(part.fixtures.front()->GetShape()), part.circle->offset(),
                    part.circle->radius(), record.syncedScale);
        return;
    }
    ReshapeByDescription(record, part);
}

// Reads a fixture's broad-phase entries, which Box2D keeps to itself.
struct FixtureProxies : b2Fixture {
    static b2FixtureProxy* Of(const b2Fixture& fixture) { return fixture.*(&FixtureProxies::m_proxies); }
    static int32 CountOf(const b2Fixture& fixture) { return fixture.*(&FixtureProxies::m_proxyCount); }
};

// For a body that doesn't move: true when every reshaped fixture still lies in its broad-phase box and the
// box isn't too large for it, so re-reading the shapes would leave the broad phase as it is. The shapes'
// own boxes are brought up to date as Box2D would. Pulsing circles mostly stay inside their boxes.
inline bool ShapesStayInTheirBoxes(b2World& world, b2Body& body) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    const b2Transform& xf = body.GetTransform();
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2FixtureProxy* proxies = FixtureProxies::Of(*fixture);
        const b2Shape& shape = *fixture->GetShape();
        for (int32 i = 0; i < FixtureProxies::CountOf(*fixture); ++i) {
            // Written straight into the shape's own box: when the answer is no, the re-read that follows
            // works every box out again without looking at what was there.
            b2AABB& box = proxies[i].aabb;
            if (shape.GetType() == b2Shape::e_circle) {
                // The pulsing circles: Box2D's own box, without the virtual call.
                static_cast<const b2CircleShape&>(shape).b2CircleShape::ComputeAABB(&box, xf,
                                                                                    proxies[i].childIndex);
            } else {
                shape.ComputeAABB(&box, xf, proxies[i].childIndex);
            }
            const b2AABB& treeBox = broadPhase.GetFatAABB(proxies[i].proxyId);
            // Worked out in Box2D's own order, so that rounding can't let a box pass that Box2D would redo.
            b2AABB largest;
            largest.lowerBound = (box.lowerBound - margin) - 4.0f * margin;
            largest.upperBound = (box.upperBound + margin) + 4.0f * margin;
            if (!treeBox.Contains(box) || !largest.Contains(treeBox)) {
                return false;
            }
        }
    }
    return true;
}

// Re-reads the shapes into the broad phase and the mass.
void ReadShapesAgain(PhysicsBody& record) {
    b2Body& body = *record.body;
    body.SetTransform(body.GetPosition(), body.GetAngle());
    ApplyMass(record);
}

// After fixtures changed in place. A static body's mass stays zero, and where its shapes stay in their
// broad-phase boxes Box2D would change nothing.
inline void RefreshAfterReshape(b2World& world, PhysicsBody& record) {
    if (record.body->GetType() == b2_staticBody && ShapesStayInTheirBoxes(world, *record.body)) {
        return;
    }
    ReadShapesAgain(record);
}

void ReadTransform(PhysicsBody& record) {
    const Transform& transform = record.object->transform();
    record.syncedPosition = transform.position().xy();
    record.syncedRotation = transform.rotation();
    record.syncedScale = transform.lossyScale();
}

template <class Callback>
class QueryAdapter final : public b2QueryCallback {
  public:
    explicit QueryAdapter(Callback callback) : _callback(std::move(callback)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        _callback(fixture);
        return true;
    }

  private:
    Callback _callback;
};

// A circle fixture's shape in world units.
ColliderDisc DiscOf(b2Fixture& fixture) {
    const auto& circle = *static_cast<const b2CircleShape*>(fixture.GetShape());
    const b2Vec2 centre = b2Mul(fixture.GetBody()->GetTransform(), circle.m_p);
    return {ColliderOf(&fixture), ToVector2(centre), circle.m_radius};
}

// Gives the copy's fixture the broad-phase boxes of the original's. A box Box2D keeps around a moving shape
// is stretched ahead of it and kept while the shape stays inside, so a long-running world holds more pairs,
// and so more contacts, than a world just built from the same shapes.
void CopyBroadPhaseBoxes(const b2BroadPhase& from, const b2Fixture& original, b2BroadPhase& to,
                         b2Fixture& copy) {
    const int32 count = std::min(FixtureProxies::CountOf(original), FixtureProxies::CountOf(copy));
    const b2FixtureProxy* originals = FixtureProxies::Of(original);
    b2FixtureProxy* copies = FixtureProxies::Of(copy);
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    for (int32 i = 0; i < count; ++i) {
        // Box2D widens the box a new entry is given by its margin: handed the original's box less that
        // margin, it makes the original's box.
        b2AABB inner = from.GetFatAABB(originals[i].proxyId);
        inner.lowerBound += margin;
        inner.upperBound -= margin;
        to.DestroyProxy(copies[i].proxyId);
        copies[i].proxyId = to.CreateProxy(inner, &copies[i]);
    }
}

void PushOnce(std::vector<Collider2D*>& out, Collider2D* collider) {
    if (std::find(out.begin(), out.end(), collider) == out.end()) {
        out.push_back(collider);
    }
}

}  // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0.0f, 0.0f)};
    ContactBuffer contacts;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    Subscription fixedStep;
    bool delivering = false;
    // Transform::lastStamp when the world last agreed with every object.
    uint64_t agreedAtStamp = 0;
    // The bodies that aren't static, in the order of `bodies`: only they are written back after a step.
    // Worked out again once bodies have come, gone or changed type.
    std::vector<PhysicsBody*> movers;
    bool moversStale = true;

    // The object's record, made (as a static body at the object's place) when it has none yet. An object has
    // one record while any of its colliders or its rigidbody is in the world; looking it up among the records
    // is cheaper than casting each of the object's components to find one that has it.
    PhysicsBody& Acquire(SceneObject& object) {
        for (const auto& owned : bodies) {
            if (owned->object == &object) {
                return *owned;
            }
        }
        auto record = std::make_unique<PhysicsBody>();
        record->object = &object;
        ReadTransform(*record);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(record->syncedPosition);
        def.angle = record->syncedRotation * kRadiansPerDegree;
        def.userData.pointer = reinterpret_cast<uintptr_t>(record.get());
        record->body = world.CreateBody(&def);
        record->index = bodies.size();
        bodies.push_back(std::move(record));
        moversStale = true;
        return *bodies.back();
    }

    void ReleaseIfUnused(PhysicsBody& record) {
        if (record.rigidbody || !record.parts.empty()) {
            return;
        }
        world.DestroyBody(record.body);
        moversStale = true;
        const size_t index = record.index;
        std::swap(bodies[index], bodies.back());
        bodies[index]->index = index;
        bodies.pop_back();
    }

    void TakeUpObjectChanges() {
        // Queries right after a step, or one after another, find nothing changed anywhere.
        if (Transform::lastStamp() == agreedAtStamp) {
            return;
        }
        for (const auto& owned : bodies) {
            PhysicsBody& record = *owned;
            const Transform& transform = record.object->transform();
            // Most bodies are as they were since the last query: no world transform to work out.
            const Transform::Stamps stamps = transform.stamps();
            if (stamps.change == record.syncedStamp) {
                continue;
            }
            record.syncedStamp = stamps.change;
            // A growing circle only scales: its place needn't be worked out through its parent.
            if (stamps.placement != record.syncedPlacementStamp) {
                record.syncedPlacementStamp = stamps.placement;
                const Vector2 position = transform.position().xy();
                const float rotation = transform.rotation();
                if (position != record.syncedPosition || rotation != record.syncedRotation) {
                    record.syncedPosition = position;
                    record.syncedRotation = rotation;
                    record.body->SetTransform(ToB2(position), rotation * kRadiansPerDegree);
                    if (record.body->GetType() == b2_dynamicBody) {
                        record.body->SetAwake(true);
                    }
                }
            }
            const Vector3 scale = transform.lossyScale();
            if (scale != record.syncedScale) {
                record.syncedScale = scale;
                if (record.soleCircle) {
                    ShapeCircle(*record.soleCircle, record.soleCircleOffset, record.soleCircleRadius, scale);
                } else {
                    for (PhysicsBody::Part& part : record.parts) {
                        Reshape(record, part);
                    }
                }
                RefreshAfterReshape(world, record);
            }
        }
        agreedAtStamp = Transform::lastStamp();
    }

    void WriteBack() {
        if (moversStale) {
            movers.clear();
            for (const auto& owned : bodies) {
                if (owned->body->GetType() != b2_staticBody) {
                    movers.push_back(owned.get());
                }
            }
            moversStale = false;
        }
        for (PhysicsBody* mover : movers) {
            PhysicsBody& record = *mover;
            const b2Body& body = *record.body;
            if (!body.IsAwake()) {
                continue;
            }
            Transform& transform = record.object->transform();
            const b2Vec2& p = body.GetPosition();
            transform.SetPositionAndRotation({p.x, p.y, transform.position().z},
                                             body.GetAngle() / kRadiansPerDegree);
            // What the transform reports back, so rounding through a parent isn't taken for a move.
            record.syncedPosition = transform.position().xy();
            record.syncedRotation = transform.rotation();
            const Transform::Stamps stamps = transform.stamps();
            record.syncedStamp = stamps.change;
            record.syncedPlacementStamp = stamps.placement;
        }
        // The bodies left out were taken up before the step, and nothing but this moved an object since.
        agreedAtStamp = Transform::lastStamp();
    }
};

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    for (const auto& [owner, world] : Registry()) {
        if (owner == &scene) {
            return *world;
        }
    }
    SceneObject* holder = scene.CreateObject("PhysicsWorld");
    holder->KeepAcrossScenes();
    auto world = std::unique_ptr<PhysicsWorld>(new PhysicsWorld(scene));
    PhysicsWorld& made = *world;
    holder->AddComponent<PhysicsWorldOwner>(std::move(world));
    return made;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene), _impl(std::make_unique<Impl>()) {
    KeepBox2dProfileClockStill();
    _impl->world.SetContactListener(&_impl->contacts);
    _impl->world.SetContinuousPhysics(true);
    _impl->fixedStep = scene.onFixedStep.Subscribe([this](float dt) { Step(dt); });
    Registry().emplace_back(&scene, this);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
    // Whatever is still in the world goes with it; the components must not reach back.
    for (const auto& record : _impl->bodies) {
        if (record->rigidbody) {
            record->rigidbody->_body = nullptr;
            record->rigidbody->_world = nullptr;
        }
        for (PhysicsBody::Part& part : record->parts) {
            part.collider->_body = nullptr;
            part.collider->_world = nullptr;
        }
    }
}

Vector2 PhysicsWorld::gravity() const {
    return ToVector2(_impl->world.GetGravity());
}

void PhysicsWorld::setGravity(Vector2 gravity) {
    _impl->world.SetGravity(ToB2(gravity));
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(_impl->bodies.size());
}

int PhysicsWorld::contactCount() const {
    return _impl->world.GetContactCount();
}

void PhysicsWorld::SyncTransforms() {
    _impl->TakeUpObjectChanges();
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    if (_impl->delivering) {
        Log::Warning("PhysicsWorld::Step refused: called from a contact handler");
        return;
    }
    if (!_timingSteps) {
        StepOnce(dt);
        return;
    }
    const Clock::time_point start = Clock::now();
    StepOnce(dt);
    _stats.stepSeconds += std::chrono::duration<double>(Clock::now() - start).count();
}

void PhysicsWorld::StepOnce(float dt) {
    _impl->TakeUpObjectChanges();
    Clock::time_point solveStart;
    if (_timingSteps) {
        solveStart = Clock::now();
    }
    _impl->world.Step(dt, kVelocityIterations, kPositionIterations);
    if (_timingSteps) {
        _stats.solverSeconds += std::chrono::duration<double>(Clock::now() - solveStart).count();
    }
    _impl->WriteBack();
    _impl->delivering = true;
    _stats.contactsBegun += _impl->contacts.Deliver();
    _impl->delivering = false;
    ++_stats.steps;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    PhysicsBody& record = _impl->Acquire(collider.sceneObject());
    PhysicsBody::Part& part = record.parts.emplace_back();
    part.collider = &collider;
    part.circle = dynamic_cast<const CircleCollider2D*>(&collider);
    BuildFixtures(record, part);
    ApplyMass(record);
    collider._body = &record;
    if (record.body->GetType() == b2_dynamicBody) {
        record.body->SetAwake(true);
    }
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    PhysicsBody* record = collider._body;
    collider._body = nullptr;
    if (!record) {
        return;
    }
    _impl->contacts.Forget(collider);
    if (PhysicsBody::Part* part = record->FindPart(collider)) {
        DestroyFixtures(*record, *part);
        std::erase_if(record->parts, [&](const PhysicsBody::Part& p) { return p.collider == &collider; });
        NoteSoleCircle(*record);
    }
    ApplyMass(*record);
    _impl->ReleaseIfUnused(*record);
}

void PhysicsWorld::RebuildShapes(Collider2D& collider) {
    PhysicsBody* record = collider._body;
    if (!record) {
        return;
    }
    if (PhysicsBody::Part* part = record->FindPart(collider)) {
        Reshape(*record, *part);
        // The circle's offset or radius changed.
        NoteSoleCircle(*record);
        RefreshAfterReshape(_impl->world, *record);
    }
}

void PhysicsWorld::RefreshMaterial(Collider2D& collider) {
    PhysicsBody* record = collider._body;
    PhysicsBody::Part* part = record ? record->FindPart(collider) : nullptr;
    if (!part) {
        return;
    }
    for (b2Fixture* fixture : part->fixtures) {
        fixture->SetFriction(collider.friction());
        fixture->SetRestitution(collider.bounciness());
        fixture->SetRestitutionThreshold(collider.bounceThreshold());
    }
    // Running contacts mixed the old values when they began.
    for (b2ContactEdge* edge = record->body->GetContactList(); edge; edge = edge->next) {
        edge->contact->ResetFriction();
        edge->contact->ResetRestitution();
        edge->contact->ResetRestitutionThreshold();
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody2D& rigidbody) {
    PhysicsBody& record = _impl->Acquire(rigidbody.sceneObject());
    record.rigidbody = &rigidbody;
    rigidbody._body = &record;
    ApplyBodySettings(record);
    _impl->moversStale = true;
    record.body->SetLinearVelocity(ToB2(rigidbody._velocity));
    record.body->SetAngularVelocity(rigidbody._angularVelocity * kRadiansPerDegree);
    record.body->SetAwake(true);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rigidbody) {
    PhysicsBody* record = rigidbody._body;
    if (!record) {
        return;
    }
    rigidbody._velocity = ToVector2(record->body->GetLinearVelocity());
    rigidbody._angularVelocity = record->body->GetAngularVelocity() / kRadiansPerDegree;
    rigidbody._body = nullptr;
    record->rigidbody = nullptr;
    if (!record->parts.empty()) {
        ApplyBodySettings(*record);  // colliders without a Rigidbody2D are static
        _impl->moversStale = true;
    }
    _impl->ReleaseIfUnused(*record);
}

void PhysicsWorld::RefreshBody(Rigidbody2D& rigidbody) {
    if (rigidbody._body) {
        ApplyBodySettings(*rigidbody._body);
        _impl->moversStale = true;
        rigidbody._body->body->SetAwake(true);
    }
}

size_t PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& out) {
    _impl->TakeUpObjectChanges();
    out.clear();
    b2CircleShape probe;
    probe.m_p = ToB2(center);
    probe.m_radius = std::abs(radius);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = probe.m_p - b2Vec2(probe.m_radius, probe.m_radius);
    box.upperBound = probe.m_p + b2Vec2(probe.m_radius, probe.m_radius);
    QueryAdapter query([&](b2Fixture* fixture) {
        if (fixture->GetType() == b2Shape::e_circle) {
            // The common case by far, and a collider makes at most one circle: no general test, no de-dup.
            if (DiscsOverlap(DiscOf(*fixture), center, probe.m_radius)) {
                out.push_back(ColliderOf(fixture));
            }
            return;
        }
        // Every other fixture we make has a single child (two-sided edges).
        if (b2TestOverlap(fixture->GetShape(), 0, &probe, 0, fixture->GetBody()->GetTransform(), identity)) {
            PushOnce(out, ColliderOf(fixture));
        }
    });
    _impl->world.QueryAABB(&query, box);
    return out.size();
}

size_t PhysicsWorld::OverlapCircleDiscs(Vector2 center, float radius, std::vector<ColliderDisc>& out) {
    _impl->TakeUpObjectChanges();
    out.clear();
    const float reach = std::abs(radius);
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(reach, reach);
    box.upperBound = ToB2(center) + b2Vec2(reach, reach);
    QueryAdapter query([&](b2Fixture* fixture) {
        if (fixture->GetType() == b2Shape::e_circle) {
            const ColliderDisc disc = DiscOf(*fixture);
            if (DiscsOverlap(disc, center, reach)) {
                out.push_back(disc);
            }
        }
    });
    _impl->world.QueryAABB(&query, box);
    return out.size();
}

bool PhysicsWorld::DiscsOverlap(const ColliderDisc& disc, Vector2 center, float radius) {
    const float reach = disc.radius + radius;
    return b2DistanceSquared(ToB2(disc.centre), ToB2(center)) < reach * reach;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius) {
    std::vector<Collider2D*> found;
    OverlapCircleAll(center, radius, found);
    return found;
}

size_t PhysicsWorld::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out) {
    _impl->TakeUpObjectChanges();
    out.clear();
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    QueryAdapter query([&](b2Fixture* fixture) {
        if (fixture->TestPoint(p)) {
            PushOnce(out, ColliderOf(fixture));
        }
    });
    _impl->world.QueryAABB(&query, box);
    return out.size();
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point) {
    _impl->TakeUpObjectChanges();
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    Collider2D* found = nullptr;
    struct FirstContaining final : b2QueryCallback {
        b2Vec2 p;
        Collider2D*& found;
        FirstContaining(b2Vec2 point, Collider2D*& out) : p(point), found(out) {}
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->TestPoint(p)) {
                found = ColliderOf(fixture);
                return false;
            }
            return true;
        }
    } query(p, found);
    _impl->world.QueryAABB(&query, box);
    return found;
}

size_t PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                std::vector<RaycastHit2D>& out) {
    _impl->TakeUpObjectChanges();
    out.clear();
    // Box2D's ray cast skips shapes that contain the start of the ray; the finger's circle is one of them.
    const b2Vec2 start = ToB2(origin);
    b2AABB box;
    box.lowerBound = start - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = start + b2Vec2(b2_epsilon, b2_epsilon);
    QueryAdapter inside([&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        const bool known = std::any_of(out.begin(), out.end(),
                                       [&](const RaycastHit2D& hit) { return hit.collider == collider; });
        if (!known && fixture->TestPoint(start)) {
            out.push_back({collider, origin, {}, 0.0f});
        }
    });
    _impl->world.QueryAABB(&inside, box);

    const float length = std::min(distance, kLongestRay);
    const Vector2 unit = direction.normalized();
    if (length > 0.0f && unit.sqrMagnitude() > 0.0f) {
        struct Crossings final : b2RayCastCallback {
            std::vector<RaycastHit2D>& out;
            float length;
            Crossings(std::vector<RaycastHit2D>& hits, float rayLength) : out(hits), length(rayLength) {}
            float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                float fraction) override {
                Collider2D* collider = ColliderOf(fixture);
                const float along = fraction * length;
                for (RaycastHit2D& hit : out) {
                    if (hit.collider == collider) {
                        // One hit per collider: the nearest of its edges.
                        if (along < hit.distance) {
                            hit = {collider, ToVector2(point), ToVector2(normal), along};
                        }
                        return 1.0f;
                    }
                }
                out.push_back({collider, ToVector2(point), ToVector2(normal), along});
                return 1.0f;
            }
        } crossings(out, length);
        _impl->world.RayCast(&crossings, start, ToB2(origin + unit * length));
    }
    std::sort(out.begin(), out.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return out.size();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
    std::vector<RaycastHit2D> hits;
    RaycastAll(origin, direction, distance, hits);
    return hits;
}

std::unique_ptr<BareWorld> PhysicsWorld::MakeBareReplica() const {
    std::unique_ptr<BareWorld> replica(new BareWorld());
    b2World& target = replica->_impl->world;
    target.SetGravity(_impl->world.GetGravity());
    const b2BroadPhase& sourceBoxes = _impl->world.GetContactManager().m_broadPhase;
    // The target world isn't const; Box2D only hands its contact manager out as const.
    b2BroadPhase& targetBoxes = const_cast<b2ContactManager&>(target.GetContactManager()).m_broadPhase;
    for (const b2Body* body = _impl->world.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.allowSleep = body->IsSleepingAllowed();
        def.awake = body->IsAwake();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.gravityScale = body->GetGravityScale();
        b2Body* copy = target.CreateBody(&def);
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDef;
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.density = fixture->GetDensity();
            fixtureDef.friction = fixture->GetFriction();
            fixtureDef.restitution = fixture->GetRestitution();
            fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
            fixtureDef.isSensor = fixture->IsSensor();
            fixtureDef.filter = fixture->GetFilterData();
            CopyBroadPhaseBoxes(sourceBoxes, *fixture, targetBoxes, *copy->CreateFixture(&fixtureDef));
        }
        b2MassData mass;
        body->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
    return replica;
}

}  // namespace orb
