/*
 * Evaluates a keyframed curve with cubic Hermite segments. Every constructor and AddKey goes
 * through Resolve, which sorts the keys and derives the segments that Evaluate reads, so a change
 * to _keys has no effect on results until Resolve runs again.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orb {
namespace {

float Slope(const Keyframe& from, const Keyframe& to) {
    // Keys at the same time give slope 0 instead of a division by zero.
    const float span = to.time - from.time;
    return span > 0.0f ? (to.value - from.value) / span : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : _keys(keys) {
    Resolve();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    Resolve();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    // Both inner tangents equal the straight slope, which makes the cubic a line. The outer ones
    // are 0 and don't matter while these are the end keys, as Evaluate clamps there.
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)});
}

void AnimationCurve::AddKey(Keyframe key) {
    _keys.push_back(key);
    Resolve();
}

void AnimationCurve::Resolve() {
    // Stable, so keys with equal times stay in the order they were added.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
    _resolved.clear();
    _resolved.reserve(_keys.size());
    const size_t n = _keys.size();
    for (size_t i = 0; i < n; ++i) {
        const Keyframe& key = _keys[i];
        float smooth = 0.0f;
        if (n > 1) {
            // A key without its own tangents takes the slope between its neighbours; an end key
            // stands in for its missing neighbour. Keys (0, 0), (1, 1), (3, 6) get 1, 2 and 2.5.
            const Keyframe& before = _keys[i == 0 ? 0 : i - 1];
            const Keyframe& after = _keys[i + 1 == n ? n - 1 : i + 1];
            smooth = Slope(before, after);
        }
        _resolved.push_back({key.time, key.value, key.inTangent.value_or(smooth),
                             key.outTangent.value_or(smooth), 0.0f, false});
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        Segment& from = _resolved[i];
        const Segment& to = _resolved[i + 1];
        from.spanToNext = to.time - from.time;
        // An infinite or NaN tangent on either side makes the segment a step, and keeps such
        // values out of the Hermite sum.
        from.steppedToNext = !std::isfinite(from.outTangent) || !std::isfinite(to.inTangent);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_resolved.empty()) {
        return 0.0f;
    }
    if (!(time > _resolved.front().time)) {  // NaN lands here too
        return _resolved.front().value;
    }
    if (time >= _resolved.back().time) {
        return _resolved.back().value;
    }
    // The first key after the time; curves have a handful of keys, so a plain walk beats a binary search.
    // The last key lies beyond the time, so the walk stops there at the latest.
    const size_t last = _resolved.size() - 1;
    size_t next = 1;
    // Passes keys at exactly this time, so among inner keys sharing a time the last one added
    // starts the segment.
    while (next < last && !(time < _resolved[next].time)) {
        ++next;
    }
    const Segment& from = _resolved[next - 1];
    const Segment& to = _resolved[next];
    const float span = from.spanToNext;
    if (span <= 0.0f) {
        return to.value;
    }
    if (from.steppedToNext) {
        return from.value;
    }
    // Tangents are in value per unit of time while s runs from 0 to 1, hence the factor span
    // below. With flat tangents from 0 to 10, s = 0.25 gives h01 = 0.15625 and a result of 1.5625.
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace orb
