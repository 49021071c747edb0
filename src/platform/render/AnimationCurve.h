#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

namespace orb {

// One key of a curve. A tangent left out is chosen smooth: the slope through the neighbouring keys (the
// slope towards the one neighbour at either end). An infinite tangent holds the value until the next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    std::optional<float> inTangent;
    std::optional<float> outTangent;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// A float that varies over time: cubic Hermite segments between keys, held flat before the first key and
// after the last. Used for scale pulses, grow-ins and particle sizes, mostly on 0..1.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends, an S between them.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }

  private:
    struct Segment {
        float time;
        float value;
        float inTangent;
        float outTangent;
        // Towards the next key, worked out once: the time between them, and whether the value holds.
        float spanToNext;
        bool steppedToNext;
    };
    void Resolve();

    std::vector<Keyframe> _keys;
    // The keys with every tangent filled in, so Evaluate does no more than pick a segment.
    std::vector<Segment> _resolved;
};

}  // namespace orb
