#pragma once

#include <cstdint>
#include <string>

#include "platform/device/DateTime.h"

namespace orb {

// The rules of coming back: which absences pay, what an absence and a time warp pay, and the return income
// that waits in a save entry of its own until the player collects it.
class ReturnVisit {
  public:
    // An absence must be longer than this to pay at all ...
    static constexpr double kSecondsShortest = 5.0;
    // ... and longer than this when it began while an advert was on screen.
    static constexpr double kSecondsAfterAd = 90.0;
    static constexpr const char* KEY_RETURN_PENDING = "returnIncomePending";

    // The amount waiting on the return panel, and the moment up to which the time away is paid in it: an
    // absence is counted from the later of the last visit and this, so none is offered twice.
    struct Pending {
        double credits = 0.0;
        DateTime until;
    };

    ReturnVisit() = delete;

    // Whether an absence of secondsAway pays (both comparisons are strict).
    static bool Counts(double secondsAway, bool wasAd);
    // secondsAway × damage per second × multiplier cut to its whole part; 0 when the absence doesn't count
    // or the amount is not a finite number above 0.
    static double Income(double secondsAway, bool wasAd, double dpsTotal, int32_t multiplier);
    // hours × 3600 × damage per second × multiplier cut to its whole part, the hours counted in 64 bits;
    // 0 unless that is a finite number above 0.
    static double TimeWarpCredits(int32_t hours, double dpsTotal, int32_t multiplier);

    // Nothing pending (0 credits) when the entry is absent or damaged.
    static Pending LoadPending();
    // One file, written whole: the amount and its moment never come apart.
    static bool SavePending(const Pending& pending);
    static bool ClearPending();
};

}  // namespace orb
