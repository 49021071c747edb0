#include "combat/InputController.h"

#include <utility>

#include "combat/AreaDamage.h"
#include "combat/BallsController.h"
#include "economy/GameContent.h"
#include "economy/TouchUpgradeable.h"
#include "field/Circle.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "ui/format/NumericHelpers.h"

namespace orb {

InputControllerSettings InputControllerSettings::FromContent() {
    InputControllerSettings settings;
    settings.touch = GameContent::instance().touchSettings();
    return settings;
}

InputController::InputController(InputControllerSettings settings)
    : _touchDelay(settings.touchDelay),
      _touchDef(std::move(settings.touch)),
      _spriteTouch(std::move(settings.spriteTouch)),
      _spriteBlurredLow(std::move(settings.spriteBlurredLow)),
      _spriteBlurredHi(std::move(settings.spriteBlurredHi)) {}

InputController::~InputController() = default;

void InputController::Awake() {
    // Touches reach only the touch path; otherwise every finger would also tap as the mouse.
    Input::setSimulateMouseWithTouches(false);
    _touch = std::make_unique<TouchUpgradeable>();
    _touch->InitParameters(_touchDef, _spriteTouch, _spriteBlurredLow, _spriteBlurredHi);
    // Whichever of the two controllers wakes second links the tap to the global tap booster.
    if (BallsController* balls = BallsController::instance()) {
        _touch->SetTouchBoosterGlobal(balls->touchBooster());
    }
}

float InputController::touchDelayCurrent() const {
    const TimeBonus* speed = _touch ? _touch->boosterSpeed() : nullptr;
    return _touchDelay / (speed ? speed->currentMultiplier() : 1.0f);
}

void InputController::Update() {
    // Most frames nobody touches the screen.
    if (Input::idle()) {
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        if (Circle* circle = CircleUnder(Input::mousePosition())) {
            Tap(circle, true);
        }
    } else if (Input::GetMouseButton(0)) {
        if (Circle* circle = CircleUnder(Input::mousePosition())) {
            Tap(circle, false);
        }
    }
    const int count = Input::touchCount();
    for (i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        bool isForce = false;
        if (touch.phase == TouchPhase::Began) {
            isForce = true;
        } else if (touch.phase != TouchPhase::Stationary) {
            // A finger that moves deals nothing until it rests again.
            continue;
        }
        if (Circle* circle = CircleUnder(touch.position)) {
            Tap(circle, isForce);
        }
    }
}

Circle* InputController::CircleUnder(Vector2 screenPosition) {
    SceneObject* object = GetTouchedObjectOfTag(kCircleTag, screenPosition);
    return object ? object->GetComponent<Circle>() : nullptr;
}

SceneObject* InputController::GetTouchedObjectOfTag(const std::string& tag, Vector2 pos) {
    const Camera* camera = Camera::MainOf(scene());
    if (!camera) {
        return nullptr;
    }
    // The field camera is orthographic and looks straight at the field: what lies under the world point under
    // the finger is what the finger touches.
    const Vector2 world = camera->ScreenToWorldPoint({pos.x, pos.y, 0.0f}).xy();
    PhysicsWorld::Of(scene()).OverlapPointAll(world, _under);
    for (Collider2D* collider : _under) {
        if (collider && collider->sceneObject().CompareTag(tag)) {
            return &collider->sceneObject();
        }
    }
    return nullptr;
}

void InputController::Hit(Circle& c, double damage, bool isForce) {
    // The circle reads the cooldown from this controller while it lasts, and only while it exists.
    Circle::TapPace pace = RefTo(this);
    BallsController::PayFor(isForce ? c.TapDamageForce(damage, std::move(pace))
                                    : c.TapDamage(damage, std::move(pace)));
}

void InputController::Tap(Circle* c, bool isForce) {
    if (!c || !_touch) {
        return;
    }
    if (const TimeBonus* size = _touch->boosterSize(); size && size->isActiveNow()) {
        TapAOE(c, isForce);
        return;
    }
    Hit(*c, _touch->damageCurrent(), isForce);
}

void InputController::TapAOE(Circle* c, bool isForce) {
    if (!c || !_touch) {
        return;
    }
    const double damage = _touch->damageCurrent();
    const TimeBonus* size = _touch->boosterSize();
    // The booster's factor is the radius in world units.
    const float range = size ? size->currentMultiplier() : 1.0f;
    _splash.Aim(PhysicsWorld::Of(scene()), c, c->transform().position().xy(), range, damage);
    Hit(*c, damage, isForce);
    _splash.Land([this, isForce](Circle& neighbour, double amount) { Hit(neighbour, amount, isForce); });
}

}  // namespace orb
