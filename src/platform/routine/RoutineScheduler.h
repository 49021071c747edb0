#pragma once

#include <cstdint>
#include <vector>

#include "platform/routine/FrameClock.h"
#include "platform/routine/Routine.h"

namespace orb {

// Owns every running routine and resumes each when its wait is over.
// Resuming never allocates: waits are recorded in place in a slot table that only grows.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const FrameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait at once; returns an invalid id when it ended right there.
    RoutineId Start(Routine routine, const void* owner);
    // Ends the routine: its coroutine frame is destroyed (locals' destructors run). A routine that stops
    // itself, or is stopped while it runs, ends at its next suspension.
    void Stop(RoutineId id);
    void StopAllOwnedBy(const void* owner);
    bool IsRunning(RoutineId id) const;
    int CountOwnedBy(const void* owner) const;
    int activeCount() const { return _activeCount; }

    // Resumes routines waiting for the next frame, for seconds or for a condition.
    void ResumeFramePhase();
    // Resumes routines waiting for the end of the frame; most frames have none, which is read inline.
    void ResumeEndOfFramePhase() {
        if (_endOfFrameWaits != 0) {
            ResumeEndOfFrameWaits();
        }
    }

    // Used by the awaiters while a routine suspends.
    void RecordWait(uint32_t slot, int kind, double seconds, bool (*test)(void*), void* state);

  private:
    enum WaitKind : uint8_t { kNone, kNextFrame, kSeconds, kEndOfFrame, kUntil, kRealSeconds, kAccruing };
    struct Slot {
        Routine::Handle handle;
        const void* owner = nullptr;
        uint32_t generation = 0;
        WaitKind kind = kNone;
        bool live = false;
        bool running = false;
        bool cancelled = false;
        int64_t waitFrame = 0;
        uint64_t waitStamp = 0;
        // The time a timed wait ends; for an accruing wait, its limit.
        double wakeTime = 0.0;
        bool (*test)(void*) = nullptr;
        // The condition's state; for an accruing wait, the float that accrues.
        void* testState = nullptr;
    };

    void ResumeEndOfFrameWaits();
    void SetWatched(uint32_t index, bool watched);
    void Resume(uint32_t index);
    void Release(uint32_t index);
    // Moves the routines whose seconds are over into the watched set.
    void WatchDueTimedWaits(double now);

    const FrameClock& _clock;
    std::vector<Slot> _slots;
    // One bit per slot that the frame's walk looks at: routines waiting for the next frame, a condition or
    // real seconds, and those whose seconds are over. Walking its set bits in order keeps the resume order
    // of the slot table while passing over idle slots and waits still to come without reading them.
    std::vector<uint64_t> _watched;
    // Per slot, the wake time of a routine waiting for seconds still to come, and +infinity otherwise; dense,
    // so the frames when one is due look through it quickly.
    std::vector<double> _timedWake;
    // No timed wait wakes before this: until then the frame's walk doesn't look at timed waits at all.
    double _nextTimedWake;
    std::vector<uint32_t> _free;
    uint64_t _stamp = 0;
    int _activeCount = 0;
    int _endOfFrameWaits = 0;
};

}  // namespace orb
