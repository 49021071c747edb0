#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orb {

// Walks a unit's list of ad-unit ids, one after another and round again, so a failing id gives way to the
// next. The iOS list is carried for a port; the desktop and Android builds use the Android list.
class AdsIdRotator {
  public:
    AdsIdRotator(std::vector<std::string> androidUnitIds, std::vector<std::string> iosUnitIds);

    const std::vector<std::string>& currentUnitIds() const { return _currentUnitIds; }
    int32_t currentAdIdCounter() const { return _currentAdIdCounter; }
    int32_t totalAdIds() const { return static_cast<int32_t>(_currentUnitIds.size()); }
    // Empty when the list is (a unit refuses such a list when it is initialised).
    const std::string& currentAdId() const { return GetUnitId(_currentAdIdCounter); }
    const std::string& GetUnitId(int32_t i) const;

    void NextAd();
    void UseFirstAdId() { _currentAdIdCounter = 0; }

  private:
    std::vector<std::string> _androidUnitIds;
    std::vector<std::string> _iosUnitIds;
    std::vector<std::string> _currentUnitIds;
    int32_t _currentAdIdCounter = 0;
};

}  // namespace orb
