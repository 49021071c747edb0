/*
 * Holds one amount in memory and decides when it reaches the store. Add changes memory alone and
 * leaves the writing to a later save, while Consume saves at once, before its listeners run. Both
 * compute the new amount first and commit it only if it is finite.
 */
#include "economy/Currency.h"

#include <cmath>
#include <utility>

#include "economy/StoredValues.h"
#include "platform/log/Log.h"

namespace orb {

Currency::Currency(std::string name) : _currencyName(std::move(name)) {
    Load();
}

bool Currency::Add(double value) {
    const double next = _count + value;
    if (!Accepts(next)) {
        return false;
    }
    _count = next;
    onChanged.Invoke(_count);
    return true;
}

bool Currency::Consume(double consume) {
    // False for NaN on either side, as the comparison itself is.
    if (!(_count >= consume)) {
        Log::Info("Not enough currency!");
        return false;
    }
    const double next = _count - consume;
    if (!Accepts(next)) {
        return false;
    }
    // An exact payment is covered: 5 taken from 5 leaves 0.
    _count = next;
    Save();
    onChanged.Invoke(_count);
    return true;
}

void Currency::Save() {
    StoredValues::Save(_count, _currencyName);
    _stored = _count;
}

void Currency::SaveIfChanged() {
    // Exact comparison works because _stored is a copy of _count, never a separately computed
    // value.
    if (_count != _stored) {
        Save();
    }
}

void Currency::Load() {
    _count = StoredValues::LoadDouble(_currencyName);
    _stored = _count;
}

// Two finite amounts can still overflow: 1e308 + 1e308 is infinite.
bool Currency::Accepts(double next) const {
    if (std::isfinite(next)) {
        return true;
    }
    Log::Error("Refused a non-finite amount of " + _currencyName + "; it keeps its last good amount");
    return false;
}

}  // namespace orb
