#include "field/Circle.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "field/GameFieldController.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "ui/format/NumsExt.h"

namespace orb {
namespace {

bool SameKeys(const AnimationCurve& a, const AnimationCurve& b) {
    return std::equal(a.keys().begin(), a.keys().end(), b.keys().begin(), b.keys().end(),
                      [](const Keyframe& x, const Keyframe& y) {
                          return x.time == y.time && x.value == y.value && x.inTangent == y.inTangent &&
                                 x.outTangent == y.outTangent;
                      });
}

// Every circle of a level pulses and pops in along the same curves. One shared copy of each stays in the
// cache while the circles take turns; a copy per circle was one more cold block at every step of every pulse.
std::shared_ptr<const AnimationCurve> SharedCurve(AnimationCurve curve) {
    static std::vector<std::weak_ptr<const AnimationCurve>> shelf;
    std::erase_if(shelf, [](const std::weak_ptr<const AnimationCurve>& kept) { return kept.expired(); });
    for (const std::weak_ptr<const AnimationCurve>& kept : shelf) {
        if (std::shared_ptr<const AnimationCurve> shared = kept.lock(); shared && SameKeys(*shared, curve)) {
            return shared;
        }
    }
    auto shared = std::make_shared<const AnimationCurve>(std::move(curve));
    shelf.push_back(shared);
    return shared;
}

}  // namespace

Circle::Circle() : _sizeDamageCurve(SharedCurve({})), _showAnimationCurve(_sizeDamageCurve) {}

void Circle::setShowAnimation(float seconds, AnimationCurve curve) {
    _showAnimationTime = seconds;
    _showAnimationCurve = SharedCurve(std::move(curve));
}

void Circle::setSizeDamageCurve(AnimationCurve curve) {
    _sizeDamageCurve = SharedCurve(std::move(curve));
}

void Circle::Awake() {
    const Vector3 scale = transform().localScale();
    _sizeScaleDefault = {scale.x, scale.y};
    _beforeDraw = scene().onBeforeDraw.Subscribe([this] { ShowOwedLook(); });
}

void Circle::OnEnable() {
    ++_placements;
    StartRoutine(ShowAnimation());
    SetTextColor(_colorTextNormal);
    _isColorDamaged = false;
    _isTapCooldown = false;
}

float Circle::DeltaTime() const {
    return scene().clock().deltaTime();
}

void Circle::SetImageColor(Color color) {
    // A colour set now stands over a wear colour still owed.
    _wearColorOwed = false;
    if (_sprite) {
        _sprite->setColor(color);
    }
}

void Circle::SetTextColor(Color color) {
    if (_textHealth) {
        _textHealth->setColor(color);
    }
}

void Circle::SetHealth(double hp) {
    _healthCurrent = hp;
    _healthMax = hp;
    SetColor();
    SetHealthText();
}

void Circle::SetHealthCurrent(double hp) {
    _healthCurrent = hp;
    SetColor();
    SetHealthText();
}

void Circle::SetHealthText() {
    _healthTextOwed = false;
    if (_healthCurrent == _hpShown && !_hpTmp.empty()) {
        return;
    }
    _hpShown = _healthCurrent;
    _hpTmp = NumsExt::Shorten(_healthCurrent);
    // Health that rounds to nothing still takes a hit, so it never reads as empty.
    if (_hpTmp.empty()) {
        _hpTmp.assign(1, '1');
    }
    if (_textHealth && _textHealth->text() != _hpTmp) {
        _textHealth->setText(_hpTmp);
    }
}

void Circle::ShowOwedLook() {
    if (_wearColorOwed) {
        SetColor();
    }
    if (_healthTextOwed) {
        SetHealthText();
    }
}

void Circle::SetColor() {
    // A circle without full health (never placed) shows as untouched.
    const float worn = _healthMax == 0.0 ? 0.0f : static_cast<float>(1.0 - _healthCurrent / _healthMax);
    SetImageColor(_gradient.Evaluate(worn));
}

double Circle::GetDamage(double damage) {
    double taken = damage;
    if (damage < 0.0) {
        taken = 0.0;
    } else if (_healthCurrent < damage) {
        taken = _healthCurrent;
    }
    _healthCurrent -= taken;
    // Owed before the flash can start: a flash's colour stands over the wear colour until it ends.
    _wearColorOwed = true;
    SizeChange();
    _healthTextOwed = true;
    if (_healthCurrent <= 0.0) {
        const Vector2 where = transform().position().xy();
        sceneObject().SetActive(false);
        if (GameFieldController* field = GameFieldController::instance()) {
            field->SpawnParticle(true, where);
        }
    }
    if (GameFieldController* field = GameFieldController::instance()) {
        field->HandleDamage(taken);
    }
    return taken;
}

double Circle::GetTapDamage(double damage, TapPace pace) {
    GameFieldController* field = GameFieldController::instance();
    // The HUD's tutorial panel closes at the first tap; it listens on the field.
    if (field) {
        field->onCircleTapped.Invoke();
    }
    const uint32_t placement = _placements;
    // Taken before the damage: a killing tap may lay out the next level, which can re-use this circle
    // elsewhere, and the tap effect belongs where the finger was.
    const Vector2 where = transform().position().xy();
    const double taken = GetDamage(damage);
    if ((field = GameFieldController::instance())) {
        field->SpawnParticle(false, where);
    }
    if (placement == _placements && sceneObject().activeInHierarchy()) {
        _tapPace = std::move(pace);
        CoolDownStart();
    }
    return taken;
}

double Circle::TapDamage(double damage, TapPace pace) {
    if (_isTapCooldown) {
        return 0.0;
    }
    return GetTapDamage(damage, std::move(pace));
}

double Circle::TapDamageForce(double damage, TapPace pace) {
    return GetTapDamage(damage, std::move(pace));
}

void Circle::CoolDownStart() {
    if (_isTapCooldown) {
        _cooldownTimer = 0.0f;
        return;
    }
    if (sceneObject().activeInHierarchy()) {
        _cooldownTimer = 0.0f;
        StartRoutine(TouchCooldown());
    }
}

void Circle::SizeChange() {
    // Routines can't run on a switched-off circle; the one that died of this hit needs none.
    const bool canRun = isActiveAndEnabled();
    if (_isSizeChanging) {
        _sizePointer = kPulseRestart;
    } else if (canRun) {
        StartRoutine(SizeChanging());
    }
    _timerColorDmg = 0.0f;
    if (!_isColorDamaged && canRun) {
        StartRoutine(ColorOnDamage());
    }
}

Routine Circle::ShowAnimation() {
    const Vector3 own = transform().localScale();
    transform().setLocalScale({0.0f, 0.0f, own.z});
    co_await NextFrame();
    _isSizeChanging = true;
    float timer = 0.0f;
    co_await Seconds(Random::Range(0.0f, 1.0f));
    const auto grow = [this, &timer, z = own.z] {
        const float factor = _showAnimationCurve->Evaluate(timer / _showAnimationTime);
        transform().setLocalScale({_sizeScaleDefault.x * factor, _sizeScaleDefault.y * factor, z});
    };
    if (timer < _showAnimationTime) {
        grow();
        co_await EachFrameWhile([&] {
            timer += DeltaTime();
            if (!(timer < _showAnimationTime)) {
                return false;
            }
            grow();
            return true;
        });
    }
    transform().setLocalScale({_sizeScaleDefault.x, _sizeScaleDefault.y, own.z});
    _isSizeChanging = false;
}

Routine Circle::TouchCooldown() {
    _isTapCooldown = true;
    // The delay is read at every check, so a tap-speed booster that starts or ends meanwhile counts at once.
    auto delay = [this] { return _tapPace ? _tapPace->tapCooldown() : kDefaultTouchDelay; };
    while (_cooldownTimer < delay()) {
        co_await NextFrame();
        _cooldownTimer += DeltaTime();
    }
    _cooldownTimer = 0.0f;
    _isTapCooldown = false;
}

Routine Circle::SizeChanging() {
    _isSizeChanging = true;
    _sizePointer = 0.0f;
    const float z = transform().localScale().z;
    // One frame of the pulse; false once it has run its course. A hit meanwhile sets the pointer back.
    const auto pulse = [this, z] {
        if (!(_sizePointer <= 1.0f)) {
            return false;
        }
        _sizePointer += DeltaTime();
        const float factor = _sizeDamageCurve->Evaluate(_sizePointer);
        transform().setLocalScale({_sizeScaleDefault.x * factor, _sizeScaleDefault.y * factor, z});
        return true;
    };
    if (pulse()) {
        co_await EachFrameWhile(pulse);
    }
    transform().setLocalScale({_sizeScaleDefault.x, _sizeScaleDefault.y, z});
    _isSizeChanging = false;
}

Routine Circle::ColorOnDamage() {
    _isColorDamaged = true;
    SetTextColor(_colorTextDamaged);
    SetImageColor(_colorImageDamaged);
    // A hit meanwhile sets the timer back to 0.
    co_await AccrueFrameTime(_timerColorDmg, _timeColorDamaged);
    SetImageColor(_colorImageNormal);
    SetTextColor(_colorTextNormal);
    _isColorDamaged = false;
}

}  // namespace orb
