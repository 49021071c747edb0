#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/routine/Routine.h"

namespace orb {

class RectTransform;

// Easing of a tween's progress t in 0..1.
enum class Ease { Linear, OutCubic, InOutCubic, OutBack };
float Evaluate(Ease ease, float t);

// Tweens for the interface, as routines to start on a component: they run in real time (panels animate
// while the game is paused) and end early, harmlessly, if their element is destroyed.
//   host->StartRoutine(Tween::Fade(panel, 1.0f, 0.2f));
class Tween {
  public:
    // Calls apply with the eased progress 0..1 each frame for duration seconds, ending at exactly 1.
    static Routine Run(float duration, Ease ease, std::function<void(float)> apply);
    static Routine Fade(Ref<RectTransform> rect, float toAlpha, float duration, Ease ease = Ease::OutCubic);
    static Routine Move(Ref<RectTransform> rect, Vector2 toPosition, float duration,
                        Ease ease = Ease::OutCubic);
    static Routine Scale(Ref<RectTransform> rect, float toScale, float duration, Ease ease = Ease::OutBack);
    // A number counted from one value to another (a return panel's amount), handed to show each frame.
    static Routine Count(double from, double to, float duration, std::function<void(double)> show);
};

// An animation controller with named parameters: clips are functions of their progress, bool parameters
// play one clip when set and another when cleared, triggers play their clip each time they fire. Clips run
// in real time; a new clip replaces the one playing, starting from the start.
class UiAnimator : public Component {
  public:
    using Clip = std::function<void(float progress)>;

    void AddClip(const std::string& name, float duration, Clip clip);
    // Setting the bool to true plays whenTrue, to false whenFalse (either may be empty).
    void BindBool(const std::string& parameter, const std::string& whenTrue, const std::string& whenFalse);
    void BindTrigger(const std::string& trigger, const std::string& clip);

    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;
    void SetTrigger(const std::string& trigger);
    // Plays the clip by name; false when there is none.
    bool Play(const std::string& clip);
    const std::string& playing() const { return _playing; }

  protected:
    void Update() override;

  private:
    struct ClipEntry {
        float duration = 0.0f;
        Clip clip;
    };
    std::map<std::string, ClipEntry> _clips;
    std::map<std::string, std::pair<std::string, std::string>> _bools;
    std::map<std::string, bool> _boolValues;
    std::map<std::string, std::string> _triggers;
    std::string _playing;
    const ClipEntry* _current = nullptr;
    float _elapsed = 0.0f;
};

}  // namespace orb
