#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/core/Component.h"
#include "tools/GameSnapshot.h"

namespace orb {

// What one run did besides the standing it left: its spins, the taps on the screen and how long it ran.
struct RunCounts {
    int32_t spins = 0;
    int64_t taps = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    int64_t frames = 0;
    bool savingOk = true;  // every save of the run reached the disk
    int32_t interstitialsShown = 0;
    int32_t rewardedWatched = 0;
};

// Writes one JSON line with the run's final state when the game quits in order (--summary), so scripts and
// tests can read a run's outcome from stdout while the log goes to stderr.
class RunSummary : public Component {
  public:
    // out outlives the component; the game passes stdout.
    explicit RunSummary(std::ostream& out);

    // One line without its line break, the fields in a fixed order.
    static std::string ToJson(const GameSnapshot& snapshot, const RunCounts& counts);

    // Touches and clicks that began since the run started.
    int64_t taps() const { return _taps; }

  protected:
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

  private:
    std::ostream& _out;
    std::chrono::steady_clock::time_point _created = std::chrono::steady_clock::now();
    int32_t _spinsAtStart = 0;
    int64_t _taps = 0;
};

}  // namespace orb
