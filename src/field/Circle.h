#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Color.h"
#include "platform/render/Gradient.h"
#include "platform/routine/Routine.h"

namespace orb {

class SpriteRenderer;
class TextLabel;

// Whatever sets the tap cooldown in force (the input controller, with its speed booster).
class TapPaceSource {
  public:
    virtual float tapCooldown() const = 0;

  protected:
    ~TapPaceSource() = default;
};

// One target on the field: a tinted disc with its health in the middle. It takes damage from balls and
// taps, hands exactly what it lost on to the level and back to the hitter (who turns it into income), pops
// in when placed, pulses and flashes when hit, limits how fast a resting finger deals damage, and switches
// itself off when its health is gone.
class Circle final : public Component {
  public:
    // The tap cooldown in force, read at every check so a booster that starts or ends counts at once; a
    // reference that knows when its source is gone, copied without allocating.
    using TapPace = Ref<const TapPaceSource>;

    // Without an input controller a tap waits this long before the next one counts.
    static constexpr float kDefaultTouchDelay = 0.2f;
    // A hit during a running pulse sends the pulse back to this point of its curve.
    static constexpr float kPulseRestart = 0.33f;

    double healthCurrent() const { return _healthCurrent; }
    double healthMax() const { return _healthMax; }
    // Full and remaining health, for a freshly placed circle.
    void SetHealth(double hp);
    // The remaining health only, for a restored circle.
    void SetHealthCurrent(double hp);
    void SetHealthText();

    // Damage from any source, clamped to what is left; returns what the circle lost.
    double GetDamage(double damage);
    // A tap that is ignored while the circle's tap cooldown runs; returns what the circle lost. Without a
    // pace the cooldown is kDefaultTouchDelay.
    double TapDamage(double damage, TapPace pace = {});
    // A tap that deals damage whatever the cooldown, and restarts it.
    double TapDamageForce(double damage, TapPace pace = {});

    bool isTapCooldown() const { return _isTapCooldown; }
    bool isSizeChanging() const { return _isSizeChanging; }
    bool isColorDamaged() const { return _isColorDamaged; }
    // The health as the circle shows it: a hit's change shows from the next draw on.
    const std::string& hpText() const { return _hpTmp; }
    Vector2 sizeScaleDefault() const { return _sizeScaleDefault; }
    // How many times the circle was switched on: a pooled circle placed again has a new number.
    uint32_t placement() const { return _placements; }

    // Scene set-up, done by the circle's template.
    void setSprite(SpriteRenderer* sprite) { _sprite = sprite; }
    void setTextHealth(TextLabel* text) { _textHealth = text; }
    void setGradient(Gradient gradient) { _gradient = std::move(gradient); }
    void setShowAnimation(float seconds, AnimationCurve curve);
    void setSizeDamageCurve(AnimationCurve curve);
    void setImageColors(Color normal, Color damaged) {
        _colorImageNormal = normal;
        _colorImageDamaged = damaged;
    }
    void setTextColors(Color normal, Color damaged) {
        _colorTextNormal = normal;
        _colorTextDamaged = damaged;
    }
    void setTimeColorDamaged(float seconds) { _timeColorDamaged = seconds; }

    Circle();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    // A tap's damage and its effect; the cooldown starts when the circle still stands afterwards (the same
    // circle, not one the next level's layout took from the pool during the tap).
    double GetTapDamage(double damage, TapPace pace);
    void CoolDownStart();
    void SetColor();
    // Brings what a hit left to the draw on screen: the wear colour (unless a flash has set a colour since)
    // and the health text. Formatting on every hit cost more than the hit itself, and a frame draws once.
    void ShowOwedLook();
    void SizeChange();
    void SetImageColor(Color color);
    void SetTextColor(Color color);
    float DeltaTime() const;

    Routine ShowAnimation();
    Routine TouchCooldown();
    Routine SizeChanging();
    Routine ColorOnDamage();

    // What the frame's routines and a hit read comes first, together, so that a pulsing, flashing circle
    // touches few cache lines a frame.
    float _sizePointer = 0.0f;
    float _timerColorDmg = 0.0f;
    Vector2 _sizeScaleDefault{1.0f, 1.0f};
    std::shared_ptr<const AnimationCurve> _sizeDamageCurve;
    double _healthCurrent = 0.0;
    float _timeColorDamaged = 0.3f;
    float _cooldownTimer = 0.0f;
    bool _isSizeChanging = false;
    bool _isColorDamaged = false;
    bool _isTapCooldown = false;
    // A hit leaves the wear colour and the health text to the next draw (see ShowOwedLook).
    bool _wearColorOwed = false;
    bool _healthTextOwed = false;
    float _showAnimationTime = 0.75f;
    double _healthMax = 0.0;
    // Shared by every circle given an equal curve (see SharedCurve in Circle.cpp); never null.
    std::shared_ptr<const AnimationCurve> _showAnimationCurve;
    SpriteRenderer* _sprite = nullptr;
    TextLabel* _textHealth = nullptr;
    Gradient _gradient;
    Color _colorImageNormal = Color::white();
    Color _colorImageDamaged = Color::green();
    Color _colorTextNormal = Color::black();
    Color _colorTextDamaged = Color::white();
    std::string _hpTmp;
    // The health _hpTmp shows; a hit that leaves the health as it was formats nothing.
    double _hpShown = 0.0;
    TapPace _tapPace;
    // Counts the times the circle was switched on, so a tap can tell its circle from a re-used one.
    uint32_t _placements = 0;
    Subscription _beforeDraw;
};

}  // namespace orb
