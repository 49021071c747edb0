#include "economy/Multiplier.h"

#include <utility>

#include "economy/StoredValues.h"

namespace orb {

Multiplier::Multiplier(std::string name) : _name(std::move(name)) {
    _value = StoredValues::GetInt(_name, 0);
    if (_value == 0) {
        _value = 1;
    }
}

void Multiplier::UpgradeBy(int32_t value) {
    if (_value == 1) {
        _value = 0;
    }
    _value += value;
    onChanged.Invoke(_value);
    Save();
    // A stored 0 loads as 1 as well, so memory and disk agree on the next start.
    if (_value == 0) {
        _value = 1;
    }
}

void Multiplier::Save() {
    StoredValues::SetInt(_name, _value);
}

}  // namespace orb
