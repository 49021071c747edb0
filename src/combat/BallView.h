#pragma once

#include <cstdint>
#include <vector>

#include "combat/AreaDamage.h"
#include "economy/TimeBonus.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector.h"
#include "platform/physics/ICollisionHandler.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"

namespace orb {

class BallsController;
class BallUpgradeable;
class Circle;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SceneObject;

// The values a ball view's template sets; Init then takes the speed and the area flag from the ball type.
struct BallViewSettings {
    bool isReverseSprite = false;
    // Largest random turn at each contact, in degrees.
    float angleChangingDelta = 3.0f;
    float angleModifier = -1.0f;
    bool isAoeDamage = true;
    // World units.
    float aoeRange = 2.0f;
    float speed = 10.0f;
    // Seconds of the grow-in.
    float timeShow = 2.0f;
};

// Counter-clockwise rotation of v by degrees.
Vector2 Rotate(Vector2 v, float degrees);
// Turns the object about the axis out of the field so that its local -y axis points along lookAt.
void LookRotation2D(SceneObject& object, Vector2 lookAt);

// One ball on the field: keeps its body at the nominal speed at every contact, turns it a little, deals
// damage to the circles it hits, grows in when its type is unlocked, follows the type's size booster and
// relaunches itself when it gets stuck.
class BallView : public Component, public ICollisionHandler {
  public:
    static constexpr float kPushForceFactor = 25.0f;
    // A speed within this fraction of speedCurrent is left alone at a contact.
    static constexpr float kSpeedTolerance = 0.2f;
    static constexpr float kRatioMin = 0.01f;
    static constexpr float kSizeCheckSeconds = 0.25f;
    static constexpr float kStuckCheckSeconds = 1.0f;
    static constexpr float kStuckSpeed = 1.0f;
    // A ball sunk this far into a circle (world units) is jammed, not bouncing: the stuck check frees it.
    static constexpr float kOverlapFreed = 0.05f;
    // A jammed ball is looked for a free spot along this many directions, in steps, up to the reach.
    static constexpr int kFreeDirections = 12;
    static constexpr float kFreeStep = 0.1f;
    static constexpr float kFreeReach = 4.0f;
    // A ball whose every contact between two stuck checks lay within this distance of where it was at the
    // first is held in a pocket (between circles and walls whose gaps barely let it through): it is sent on
    // toward the middle of the field, and moved out past what holds it when that way is blocked.
    static constexpr float kHeldRadius = 1.0f;
    // Largest random turn, in degrees, of the way out of a pocket, so balls freed from one pocket spread.
    static constexpr float kHeldTurn = 20.0f;
    static constexpr const char* kCircleTag = "Circle";

    explicit BallView(BallViewSettings settings = {});
    ~BallView() override;

    // Binds the view to its ball type; once, right after the view is made.
    void Init(BallUpgradeable& ball);
    // Re-reads the damage; shows the ball when its type has just been bought.
    void ReadParameters();
    // At the origin, switched on, growing in.
    void Show();
    void Hide();
    // Parked for the prestige reset: no stuck check, no velocity, moved only by its parent.
    void Disable();
    void SetNormal();

    void OnCollisionEnter2D(const Collision2D& collision) override;
    // Only area damage aims at where the shapes touch.
    bool readsContactGeometry() const override { return _isAoeDamage; }

    // The child that shows the face and turns to the direction of motion; set by the template.
    SceneObject* spriteChild() const { return _spriteChild; }
    void setSpriteChild(SceneObject* child) { _spriteChild = child; }
    // The face shown by the sprite child's renderer.
    const Sprite& sprite() const;

    Rigidbody2D* rb() const { return _rb; }
    BallUpgradeable* ballAssigned() const { return _ballAssigned; }
    // The type's damage times its power booster.
    double _damageCurrent() const;
    // The nominal speed times the global and the type's speed boosters.
    float speedCurrent() const;
    float speed() const { return _speed; }
    bool isAoeDamage() const { return _isAoeDamage; }
    float aoeRange() const { return _aoeRange; }
    float angleModifier() const { return _angleModifier; }
    Vector3 defaultLocalScale() const { return _defaultLocalScale; }
    bool isCheckStuck() const { return _isCheckStuck; }

  protected:
    void Awake() override;

  private:
    // The pushes, the speed band and the random turn of a contact, from the velocity after the bounce.
    void KeepSpeed(Vector2 velocity);
    // Works speedCurrent out afresh and holds it; rare, so it stays out of the contact's way.
    [[gnu::cold, gnu::noinline]] float HoldSpeedAt(BallsController& balls, int64_t now) const;
    void UpdateRotationSprite();
    void DealDamage(Circle* c);
    void DealDamageAOE(Circle* c, Vector2 point);
    void SetSize();
    void OnSizeChanged();
    void Launch();
    // Moves a ball sunk into a circle to the nearest spot clear of every circle and sends it on from there;
    // true when it did.
    bool FreeFromCircle();
    // Whether a disc of radius at `at` reaches more than depth into a circle.
    bool SunkIntoCircle(Vector2 at, float radius, float depth);
    bool WallWithin(Vector2 from, Vector2 direction, float distance);
    // Sends a ball held in a pocket on toward the field's middle, moving it past the circles in the way
    // when a straight flight could not leave; true when it did.
    bool FreeFromPocket();
    // How far a ball of the radius can fly from `from` along direction before touching a circle or a wall,
    // up to reach.
    float ClearFlight(Vector2 from, Vector2 direction, float radius, float reach);
    Routine GrowIn();
    Routine SizeChecking();
    Routine StuckChecking();

    Rigidbody2D* _rb = nullptr;
    CircleCollider2D* _collider = nullptr;
    SceneObject* _spriteChild = nullptr;
    bool _isReverseSprite = false;
    float _angleChangingDelta = 3.0f;
    float _angleModifier = -1.0f;
    BallUpgradeable* _ballAssigned = nullptr;
    double _damage = 0.0;
    Vector3 _defaultLocalScale = Vector3::one();
    bool _isAoeDamage = true;
    float _aoeRange = 2.0f;
    float _speed = 10.0f;
    // speedCurrent, the clock readings it holds for and the booster revision (TimeBonus::revision) it was
    // worked out at; beside the fields a contact reads anyway.
    struct HeldSpeed {
        float value = 0.0f;
        TimeBonus::TickRange steady{0, 0};
        uint64_t revision = 0;
        bool valid = false;
    };
    mutable HeldSpeed _speedHeld;
    float _timeShow = 2.0f;
    bool _isCheckStuck = false;
    // Where the ball was at the stuck check that began its current spell, and whether a contact since then
    // lay beyond kHeldRadius of it: a ball flies straight between contacts, so this tells whether its whole
    // path stayed near.
    Vector2 _heldAt;
    bool _leftHeldArea = true;

    // A contact turned the ball: its face follows before the world is next drawn.
    bool _turnOwed = false;
    Subscription _beforeDraw;
    Subscription _statsChanged;
    Subscription _sizeChanged;
    RoutineId _growIn;
    RoutineId _sizeChecking;
    RoutineId _stuckChecking;
    // Reused by every area hit, so a contact allocates nothing once it has grown.
    AreaDamage _splash;
    std::vector<ColliderDisc> _discsNear;
    std::vector<RaycastHit2D> _rayHits;
};

}  // namespace orb
