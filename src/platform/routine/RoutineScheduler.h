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
    // Resumes routines waiting for the end of the frame.
    void ResumeEndOfFramePhase();

    // Used by the awaiters while a routine suspends.
    void RecordWait(uint32_t slot, int kind, double seconds, bool (*test)(void*), void* state);

  private:
    enum WaitKind : uint8_t { kNone, kNextFrame, kSeconds, kEndOfFrame, kUntil, kRealSeconds };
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
        double wakeTime = 0.0;
        bool (*test)(void*) = nullptr;
        void* testState = nullptr;
    };

    // Every change of a slot's wait goes through here, so the count of end-of-frame waits stays right.
    void SetKind(Slot& slot, WaitKind kind);
    void Resume(uint32_t index);
    void Release(uint32_t index);
    void ResumePhase(bool endOfFrame);

    const FrameClock& _clock;
    std::vector<Slot> _slots;
    // Per slot, the game time before which its routine surely can't resume in the frame phase: its wake time
    // when it waits for seconds, never when the slot is free, and -infinity otherwise (a running routine
    // keeps the time of the wait it woke from, which was due). Kept apart and dense, so the frame's walk
    // passes over most slots with one comparison.
    std::vector<double> _earliestWake;
    std::vector<uint32_t> _free;
    uint64_t _stamp = 0;
    int _activeCount = 0;
    int _endOfFrameWaits = 0;
};

}  // namespace orb
