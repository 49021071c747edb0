/*
 * Animates interface values over unscaled time in two ways. Tween's Fade, Move, Scale and Count
 * wrap a setter in a lambda and hand it to Run, a routine that steps once a frame. UiAnimator
 * instead advances one clip at a time from Update; SetBool and SetTrigger look up a clip name and
 * pass it to Play.
 */
#include "platform/widgets/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/RectTransform.h"

namespace orb {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic:
            // The two halves meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            // Goes past 1 before settling: t = 0.5 gives about 1.088. Whatever is driven by this
            // ease must accept values above its target.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

Routine Tween::Run(float duration, Ease ease, std::function<void(float)> apply) {
    Scene* scene = Scene::current();
    const double start = scene ? scene->clock().unscaledTime() : 0.0;
    while (scene && duration > 0.0f) {
        // Measured from the start time instead of adding up frame times, so a slow frame doesn't
        // lengthen the tween.
        const float t = static_cast<float>((scene->clock().unscaledTime() - start) / duration);
        if (t >= 1.0f) {
            break;
        }
        apply(Evaluate(ease, t));
        co_await NextFrame();
    }
    // Also the whole tween when there is no scene or the duration is not positive: the target is
    // applied at once.
    apply(1.0f);
}

Routine Tween::Fade(Ref<RectTransform> rect, float toAlpha, float duration, Ease ease) {
    // Fade is a plain function that returns Run's routine, so the starting alpha is read at the
    // call.
    const float from = rect ? rect->alpha() : toAlpha;
    return Run(duration, ease, [rect, from, toAlpha](float t) {
        if (rect) {
            rect->setAlpha(from + (toAlpha - from) * t);
        }
    });
}

Routine Tween::Move(Ref<RectTransform> rect, Vector2 toPosition, float duration, Ease ease) {
    const Vector2 from = rect ? rect->anchoredPosition() : toPosition;
    return Run(duration, ease, [rect, from, toPosition](float t) {
        if (rect) {
            rect->setAnchoredPosition(from + (toPosition - from) * t);
        }
    });
}

Routine Tween::Scale(Ref<RectTransform> rect, float toScale, float duration, Ease ease) {
    // The x scale stands for both axes; an uneven scale becomes even on the first step.
    const float from = rect ? rect->transform().localScale().x : toScale;
    return Run(duration, ease, [rect, from, toScale](float t) {
        if (rect) {
            const float s = from + (toScale - from) * t;
            rect->transform().setLocalScale({s, s, 1.0f});
        }
    });
}

Routine Tween::Count(double from, double to, float duration, std::function<void(double)> show) {
    return Run(duration, Ease::OutCubic, [from, to, show = std::move(show)](float t) {
        // Shows the target itself at the end, free of rounding from the sum.
        show(t >= 1.0f ? to : from + (to - from) * static_cast<double>(t));
    });
}

void UiAnimator::AddClip(const std::string& name, float duration, Clip clip) {
    _clips[name] = {std::max(0.0f, duration), std::move(clip)};
    _current = nullptr;  // the map may have moved nothing, but a replaced entry must not run on
    _playing.clear();
}

void UiAnimator::BindBool(const std::string& parameter, const std::string& whenTrue,
                          const std::string& whenFalse) {
    _bools[parameter] = {whenTrue, whenFalse};
}

void UiAnimator::BindTrigger(const std::string& trigger, const std::string& clip) {
    _triggers[trigger] = clip;
}

void UiAnimator::SetBool(const std::string& parameter, bool value) {
    // The first call for a parameter plays its clip even for false; after that, repeating the same
    // value does nothing.
    auto [it, added] = _boolValues.try_emplace(parameter, value);
    if (!added && it->second == value) {
        return;
    }
    it->second = value;
    if (auto binding = _bools.find(parameter); binding != _bools.end()) {
        Play(value ? binding->second.first : binding->second.second);
    }
}

bool UiAnimator::GetBool(const std::string& parameter) const {
    const auto it = _boolValues.find(parameter);
    return it != _boolValues.end() && it->second;
}

void UiAnimator::SetTrigger(const std::string& trigger) {
    if (auto binding = _triggers.find(trigger); binding != _triggers.end()) {
        Play(binding->second);
    }
}

bool UiAnimator::Play(const std::string& clip) {
    const auto it = _clips.find(clip);
    if (it == _clips.end()) {
        return false;
    }
    // Map entries stay put when others are added, so the pointer holds until AddClip clears it.
    _current = &it->second;
    _playing = clip;
    _elapsed = 0.0f;
    // Applies the starting pose now instead of at the next Update.
    if (_current->clip) {
        _current->clip(0.0f);
    }
    return true;
}

void UiAnimator::Update() {
    if (!_current) {
        return;
    }
    _elapsed += scene().clock().unscaledDeltaTime();
    const float progress = _current->duration > 0.0f ? std::min(1.0f, _elapsed / _current->duration) : 1.0f;
    const ClipEntry* clip = _current;
    // Cleared before the last call, so a clip that starts another one from its callback doesn't
    // have that new state wiped.
    if (progress >= 1.0f) {
        _current = nullptr;
        _playing.clear();
    }
    if (clip->clip) {
        clip->clip(progress);
    }
}

}  // namespace orb
