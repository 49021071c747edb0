/*
 * Moves a cursor round the list of ids chosen at construction, and answers an index outside that
 * list with an empty string.
 */
#include "ads/AdsIdRotator.h"

#include <utility>

namespace orb {

AdsIdRotator::AdsIdRotator(std::vector<std::string> androidUnitIds, std::vector<std::string> iosUnitIds)
    : _androidUnitIds(std::move(androidUnitIds)),
      _iosUnitIds(std::move(iosUnitIds)),
      _currentUnitIds(_androidUnitIds) {}

const std::string& AdsIdRotator::GetUnitId(int32_t i) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kNone;
    return i >= 0 && i < totalAdIds() ? _currentUnitIds[static_cast<size_t>(i)] : kNone;
}

void AdsIdRotator::NextAd() {
    ++_currentAdIdCounter;
    // With three ids the cursor runs 0, 1, 2, 0; with an empty list it returns to 0 at once.
    if (_currentAdIdCounter >= totalAdIds()) {
        _currentAdIdCounter = 0;
    }
}

}  // namespace orb
