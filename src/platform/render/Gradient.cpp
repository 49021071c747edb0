/*
 * Blends colour and opacity over 0..1 from two independent lists of keys. SetKeys sorts both lists
 * by time, and Evaluate relies on that order: in each list it finds the first key after t, then
 * blends from the key before it. Since the lists are separate, their keys need not share times or
 * number.
 */
#include "platform/render/Gradient.h"

#include <algorithm>
#include <utility>

namespace orb {
namespace {

// Index of the first key later than t (keys sorted by time), so the segment is [found - 1, found]. A
// gradient has a handful of keys, so a plain walk beats a binary search.
template <class Key>
size_t FirstKeyAfter(const std::vector<Key>& keys, float t) {
    size_t next = 0;
    // A key exactly at t counts as passed. With times 0, 0.5, 0.5, 1 and t = 0.5 the result is 3,
    // so the segment starts at the second key at 0.5 and the colour jumps there.
    while (next < keys.size() && !(t < keys[next].time)) {
        ++next;
    }
    return next;
}

template <class Key>
float SegmentFraction(const Key& from, const Key& to, float t) {
    const float span = to.time - from.time;
    // Keys at the same time would divide by zero; they yield the later key instead.
    return span > 0.0f ? (t - from.time) / span : 1.0f;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::TwoColors(Color start, Color end) {
    // Evaluate drops the alpha of colour keys, so it is handed over again as alpha keys.
    return Gradient({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    const auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    // Stable, so keys with equal times stay in the order given, which decides the side of a jump
    // each one is on.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(), byTime);
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(), byTime);
}

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    Color result = Color::white();
    if (!_colorKeys.empty()) {
        const size_t next = FirstKeyAfter(_colorKeys, t);
        if (next == 0) {
            result = _colorKeys.front().color;
        } else if (next == _colorKeys.size()) {
            result = _colorKeys.back().color;
        } else {
            const GradientColorKey& from = _colorKeys[next - 1];
            const GradientColorKey& to = _colorKeys[next];
            result = Color::Lerp(from.color, to.color, SegmentFraction(from, to, t));
        }
    }
    result.a = 1.0f;
    if (!_alphaKeys.empty()) {
        const size_t next = FirstKeyAfter(_alphaKeys, t);
        if (next == 0) {
            result.a = _alphaKeys.front().alpha;
        } else if (next == _alphaKeys.size()) {
            result.a = _alphaKeys.back().alpha;
        } else {
            const GradientAlphaKey& from = _alphaKeys[next - 1];
            const GradientAlphaKey& to = _alphaKeys[next];
            // With alpha 1 at 0 and 0 at 1, t = 0.25 gives 1 + (0 - 1) × 0.25 = 0.75.
            result.a = from.alpha + (to.alpha - from.alpha) * SegmentFraction(from, to, t);
        }
    }
    return result;
}

}  // namespace orb
