#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/physics/RaycastHit2D.h"

namespace orb {

class BareWorld;
class Scene;
class Collider2D;
class Rigidbody2D;

// Counters of the steps taken so far, for benchmarks and balance runs.
struct PhysicsStepStats {
    int64_t steps = 0;
    // Time inside the solver alone, and for whole steps (taking up changes, writing back, delivering
    // contacts); counted only while PhysicsWorld::setTimingSteps is on.
    double solverSeconds = 0.0;
    double stepSeconds = 0.0;
    int64_t contactsBegun = 0;
};

// One circle shape of a collider as the physics world has it: centre and radius in world units.
struct ColliderDisc {
    Collider2D* collider = nullptr;
    Vector2 centre;
    float radius = 0.0f;
};

// The 2D physics of one scene (Box2D inside): steps on the scene's fixed step with no gravity, takes up the
// objects' moves and scale changes before each step, writes moving bodies back to their objects after it,
// then delivers the contacts that began to the ICollisionHandler components of both objects. Queries answer
// with our own collider handles.
class PhysicsWorld {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // The scene's world, made on first use; it lives as long as the scene.
    static PhysicsWorld& Of(Scene& scene);

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& scene() const { return _scene; }
    Vector2 gravity() const;
    void setGravity(Vector2 gravity);

    // One step of dt seconds; the scene calls this from its fixed step.
    void Step(float dt);
    // Takes up the objects' moves and scale changes now. Queries do this themselves.
    void SyncTransforms();

    // Every collider overlapping the disc, each once, into out (cleared first; no allocation while it has
    // room).
    size_t OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& out);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
    // The circle shapes overlapping the disc, as OverlapCircleAll finds them (other shapes are left out),
    // each with its centre and radius, into out (cleared first). For many overlap tests against a world
    // that doesn't change in between: test each against the discs with DiscsOverlap.
    size_t OverlapCircleDiscs(Vector2 center, float radius, std::vector<ColliderDisc>& out);
    // The overlap test of OverlapCircleAll between a circle shape and a query disc.
    static bool DiscsOverlap(const ColliderDisc& disc, Vector2 center, float radius);
    // A collider containing the point, or nullptr.
    Collider2D* OverlapPoint(Vector2 point);
    size_t OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out);
    // Every collider the ray crosses within distance, nearest first, each once. Colliders that contain the
    // origin come first, at distance 0, so a ray of length 0 finds what lies under a point.
    size_t RaycastAll(Vector2 origin, Vector2 direction, float distance, std::vector<RaycastHit2D>& out);
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                         float distance = std::numeric_limits<float>::infinity());

    // Bodies in the world: one per scene object that has colliders or a Rigidbody2D in it.
    int bodyCount() const;
    // Pairs of shapes whose broad-phase boxes overlap, touching or not.
    int contactCount() const;
    // A bare Box2D world with copies of this world's bodies, shapes and broad-phase boxes as they are now,
    // and so, once stepped, its contacts (for benchmarks).
    std::unique_ptr<BareWorld> MakeBareReplica() const;
    const PhysicsStepStats& stats() const { return _stats; }
    // Whether steps time themselves into the stats: four clock reads a step, which cost as much as a tenth
    // of the game's own work per step on a slow clock, so only benchmarks switch it on.
    void setTimingSteps(bool timing) { _timingSteps = timing; }

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    explicit PhysicsWorld(Scene& scene);
    // Takes up the changes, solves, writes back and delivers the contacts.
    void StepOnce(float dt);

    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void RebuildShapes(Collider2D& collider);
    void RefreshMaterial(Collider2D& collider);
    void AddRigidbody(Rigidbody2D& rigidbody);
    void RemoveRigidbody(Rigidbody2D& rigidbody);
    void RefreshBody(Rigidbody2D& rigidbody);

    Scene& _scene;
    std::unique_ptr<Impl> _impl;
    PhysicsStepStats _stats;
    bool _timingSteps = false;
};

}  // namespace orb
