/*
 * Keeps a running total of income and a ring of timed readings of it; what came in over a stretch
 * of time is the total minus an older reading.
 */
#include "tools/IncomeMeter.h"

namespace orb {

void IncomeMeter::Reset(double now) {
    _earned = 0.0;
    _first = 0;
    _count = 1;
    _points[0] = Point{now, 0.0};
}

void IncomeMeter::Add(double amount) {
    _earned += amount;
}

void IncomeMeter::Sample(double now) {
    if (_count == 0) {
        Reset(now);
    }
    const Point& newest = _points[(_first + _count - 1) % kCapacity];
    if (now - newest.time < kSampleSeconds) {
        return;
    }
    // A full ring gives up its oldest point. With 17 slots and _first at 0, _first becomes 1 and
    // the count 16, so the new point lands in slot (1 + 16) % 17 = 0.
    if (_count == kCapacity) {
        _first = (_first + 1) % kCapacity;
        --_count;
    }
    _points[(_first + _count) % kCapacity] = Point{now, _earned};
    ++_count;
}

const IncomeMeter::Point& IncomeMeter::Oldest() const {
    return _points[_first];
}

double IncomeMeter::EarnedSince(double now, double seconds) const {
    if (_count == 0) {
        return _earned;
    }
    // The newest point at least `seconds` old; the oldest one when the history is shorter.
    const Point* from = &Oldest();
    // Points run from oldest to newest, so the last match is the newest one old enough.
    for (size_t i = 0; i < _count; ++i) {
        const Point& point = _points[(_first + i) % kCapacity];
        if (point.time <= now - seconds) {
            from = &point;
        }
    }
    return _earned - from->earned;
}

double IncomeMeter::RatePerSecond(double now) const {
    if (_count == 0) {
        return 0.0;
    }
    const Point& oldest = Oldest();
    const double span = now - oldest.time;
    return span > 0.0 ? (_earned - oldest.earned) / span : 0.0;
}

}  // namespace orb
