/*
 * Drives one simulated finger from a single timer that covers both the time a touch is held and
 * the pause after it. When the timer runs out, Update either lifts the finger or has PickTarget
 * choose a circle and lands near its centre. The random generator belongs to the caller, and each
 * decision draws from it in turn, so adding or reordering draws changes every later choice for the
 * same seed. ExpectedHitsPerSecond estimates the result of the same pace by arithmetic and touches
 * none of the state.
 */
#include "tools/TapFinger.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "field/Circle.h"
#include "field/GameFieldController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace orb {
namespace {

// Lets the player look again soon when no circle stands (between levels, while they pop in).
constexpr float kLookAgainSeconds = 0.1f;

}  // namespace

TapFinger::TapFinger(TapPace pace) : _pace(pace) {
    _standing.reserve(32);
}

float TapFinger::Uniform(std::mt19937_64& random, float min, float max) const {
    return std::uniform_real_distribution<float>(min, max)(random);
}

void TapFinger::Update(const Scene& scene, float deltaTime, std::mt19937_64& random) {
    _timer -= deltaTime;
    // At most one action happens per call, so a touch stays down until a later Update even when
    // its hold is shorter than the frame.
    if (_timer > 0.0f) {
        return;
    }
    if (_down) {
        // The lift uses the stored landing point, wherever the circle is by now.
        Input::InjectTouchUp(kFingerId, _screenPosition);
        _down = false;
        _timer = Uniform(random, _pace.gapMin, _pace.gapMax);
        return;
    }
    const Camera* camera = Camera::MainOf(scene);
    const GameFieldController* field = GameFieldController::instance();
    // PickTarget uses the field instance without a check, so the field has to be tested first.
    const Circle* target = camera && field ? PickTarget(random) : nullptr;
    if (!target) {
        _timer = kLookAgainSeconds;
        return;
    }
    const float angle = Uniform(random, 0.0f, 2.0f * std::numbers::pi_v<float>);
    // With a spread of 0.35 and a circleSize of 2, the finger lands at most 0.7 from the centre. A
    // uniform distance also crowds landings towards the middle.
    const float reach = Uniform(random, 0.0f, _pace.aimSpread) * field->circleSize();
    const Vector2 aim =
        target->transform().position().xy() + Vector2{std::cos(angle) * reach, std::sin(angle) * reach};
    _screenPosition = camera->WorldToScreenPoint({aim.x, aim.y, 0.0f}).xy();
    Input::InjectTouchDown(kFingerId, _screenPosition);
    _down = true;
    ++_taps;
    const bool rests = Uniform(random, 0.0f, 1.0f) < _pace.restChance;
    _timer = rests ? Uniform(random, _pace.restMin, _pace.restMax)
                   : Uniform(random, _pace.quickHoldMin, _pace.quickHoldMax);
}

void TapFinger::Lift() {
    if (_down) {
        Input::InjectTouchUp(kFingerId, _screenPosition);
        _down = false;
    }
}

const Circle* TapFinger::PickTarget(std::mt19937_64& random) {
    // The pointers serve this one pick; rebuilding the list each time keeps circles that are gone
    // out of the choice.
    _standing.clear();
    for (const Ref<SceneObject>& object : GameFieldController::instance()->circlesList()) {
        if (!object || !object->activeInHierarchy()) {
            continue;
        }
        const Circle* circle = object->GetComponent<Circle>();
        // A circle that has just been placed is still too small to be hit where the finger lands.
        if (circle && circle->healthCurrent() > 0.0 &&
            object->transform().localScale().x >= kGrownEnough * circle->sizeScaleDefault().x) {
            _standing.push_back(circle);
        }
    }
    if (_standing.empty()) {
        return nullptr;
    }
    if (Uniform(random, 0.0f, 1.0f) < _pace.weakestChance) {
        return *std::min_element(_standing.begin(), _standing.end(), [](const Circle* a, const Circle* b) {
            return a->healthCurrent() < b->healthCurrent();
        });
    }
    // The upper bound is inclusive, and the empty case has already returned, so the subtraction
    // can't wrap.
    const auto index = std::uniform_int_distribution<size_t>(0, _standing.size() - 1)(random);
    return _standing[index];
}

double TapFinger::ExpectedHitsPerSecond(float touchDelay) const {
    const double quick = 0.5 * (_pace.quickHoldMin + _pace.quickHoldMax);
    const double rest = 0.5 * (_pace.restMin + _pace.restMax);
    const double gap = 0.5 * (_pace.gapMin + _pace.gapMax);
    const double chance = _pace.restChance;
    // A resting finger hits once it lands and then about once per cooldown.
    const double extra = touchDelay > 0.0f ? std::max(0.0, rest / touchDelay - 0.5) : 0.0;
    // With the default pace and a cooldown of 0.25, rest averages 0.475, extra is 1.9 - 0.5 = 1.4
    // and a touch gives 1.42 hits. It takes 0.042 + 0.1425 + 0.25 = 0.4345 seconds, so about 3.27
    // hits per second.
    const double hitsPerTouch = 1.0 + chance * extra;
    const double secondsPerTouch = (1.0 - chance) * quick + chance * rest + gap;
    return hitsPerTouch / secondsPerTouch;
}

}  // namespace orb
