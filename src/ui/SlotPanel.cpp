/*
 * Animates the slot machine's panel: opening and closing, a shake, and the reels' text. SetBool
 * and SetTrigger only store the wanted state under a parameter name and ignore other names; Update
 * does the movement each frame. The shake timer drives both the sideways offset and the spinning
 * symbols.
 */
#include "ui/SlotPanel.h"

#include <array>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"

namespace orb {
namespace {

// The reels' symbols while they spin and where they settle: star, bolt, coin, gem.
constexpr std::array<const char*, 4> kReelFaces = {"\u2605 \u26A1 \u25C6", "\u26A1 \u25C6 $",
                                                   "\u25C6 $ \u2605", "$ \u2605 \u26A1"};
constexpr const char* kReelsSettled = "\u2605 \u2605 \u2605";

// Runs from 0 at t = 0 to 1 at t = 1, overshooting to about 1.1 near t = 0.58.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

SlotPanel::SlotPanel(RectTransform* body, Text* reels, Text* result)
    : _body(body), _reels(reels), _result(result) {}

void SlotPanel::SetBool(const std::string& name, bool value) {
    if (name == kParamIsOpen) {
        _isOpen = value;
    }
}

void SlotPanel::SetTrigger(const std::string& name) {
    if (name == kTriggerShake) {
        _shakeLeft = kShakeSeconds;
    }
}

void SlotPanel::ShowResult(const std::string& text) {
    if (_result) {
        _result->setText(text);
    }
}

void SlotPanel::Update() {
    // Unscaled time keeps the panel moving at its own pace when game time is paused or sped up.
    const float dt = scene().clock().unscaledDeltaTime();
    const float step = dt / kOpenSeconds;
    _openness = _isOpen ? std::fmin(1.0f, _openness + step) : std::fmax(0.0f, _openness - step);
    if (_body) {
        // Opening starts at scale 0.6 and peaks near 1.04 before settling at 1; closing shrinks
        // linearly to 0.
        const float scale = _isOpen ? 0.6f + 0.4f * EaseOutBack(_openness) : _openness;
        _body->transform().setLocalScale({scale, scale, 1.0f});
        float offset = 0.0f;
        if (_shakeLeft > 0.0f) {
            _shakeLeft = std::fmax(0.0f, _shakeLeft - dt);
            // The swing fades with the time left and is exactly 0 at the end, so the body comes to
            // rest at x = 0.
            offset = 14.0f * std::sin(_shakeLeft * 60.0f) * (_shakeLeft / kShakeSeconds);
        }
        _body->setAnchoredPosition({offset, _body->anchoredPosition().y});
    }
    if (_reels) {
        if (_shakeLeft > 0.0f) {
            // Dividing the counter by 3 holds each face for three updates.
            _reels->setText(kReelFaces[static_cast<size_t>(++_reelFrame / 3) % kReelFaces.size()]);
        } else if (_reels->text() != kReelsSettled) {
            _reels->setText(kReelsSettled);
        }
    }
}

}  // namespace orb
