#include "platform/routine/RoutineScheduler.h"

#include <bit>
#include <exception>
#include <limits>
#include <string>

#include "platform/log/Log.h"

namespace orb {

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("A routine ended with an error: ") + error.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown error");
    }
}

namespace routine_detail {
namespace {
void Record(Routine::Handle handle, int kind, double seconds, bool (*test)(void*), void* state) {
    auto& promise = handle.promise();
    promise.scheduler->RecordWait(promise.slot, kind, seconds, test, state);
}
}  // namespace

// The numbers match RoutineScheduler::WaitKind.
void SuspendNextFrame(Routine::Handle handle) {
    Record(handle, 1, 0.0, nullptr, nullptr);
}
void SuspendSeconds(Routine::Handle handle, double seconds) {
    Record(handle, 2, seconds, nullptr, nullptr);
}
void SuspendEndOfFrame(Routine::Handle handle) {
    Record(handle, 3, 0.0, nullptr, nullptr);
}
void SuspendUntil(Routine::Handle handle, bool (*test)(void*), void* state) {
    Record(handle, 4, 0.0, test, state);
}
void SuspendRealSeconds(Routine::Handle handle, double seconds) {
    Record(handle, 5, seconds, nullptr, nullptr);
}
// The limit rides in the seconds, the accruing total in the state.
void SuspendAccruing(Routine::Handle handle, float& total, float limit) {
    Record(handle, 6, limit, nullptr, &total);
}
}  // namespace routine_detail

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr uint32_t kWordBits = 64;
}  // namespace

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : _clock(clock), _nextTimedWake(kNever) {
    _slots.reserve(64);
    _timedWake.reserve(64);
    _watched.reserve(1);
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : _slots) {
        if (slot.live && slot.handle) {
            auto handle = slot.handle;
            slot.handle = {};
            slot.live = false;
            handle.destroy();
        }
    }
}

RoutineId RoutineScheduler::Start(Routine routine, const void* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
        _timedWake.push_back(kNever);
        if (index % kWordBits == 0) {
            _watched.push_back(0);
        }
    }
    Slot& slot = _slots[index];
    slot.handle = handle;
    slot.owner = owner;
    slot.live = true;
    slot.cancelled = false;
    slot.kind = kNone;
    ++_activeCount;
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    const RoutineId id{index, slot.generation};
    Resume(index);
    return IsRunning(id) ? id : RoutineId{};
}

void RoutineScheduler::RecordWait(uint32_t index, int kind, double seconds, bool (*test)(void*),
                                  void* state) {
    Slot& slot = _slots[index];
    slot.waitFrame = _clock.frameCount();
    slot.waitStamp = ++_stamp;
    slot.kind = static_cast<WaitKind>(kind);
    if (kind == kNextFrame) {
        SetWatched(index, true);
        return;
    }
    if (kind == kAccruing) {
        // The slot's own fields hold the wait, so the frame's walk reads nothing of the routine's frame.
        slot.testState = state;
        slot.wakeTime = seconds;
        SetWatched(index, true);
        return;
    }
    slot.wakeTime = (kind == kRealSeconds ? _clock.unscaledTime() : _clock.time()) + seconds;
    slot.test = test;
    slot.testState = state;
    // A NaN wake time is never due, as it never was.
    const bool timed = kind == kSeconds;
    _timedWake[index] = timed ? slot.wakeTime : kNever;
    if (timed && slot.wakeTime < _nextTimedWake) {
        _nextTimedWake = slot.wakeTime;
    }
    _endOfFrameWaits += kind == kEndOfFrame ? 1 : 0;
    SetWatched(index, !timed && kind != kEndOfFrame);
}

void RoutineScheduler::SetWatched(uint32_t index, bool watched) {
    const uint64_t bit = uint64_t{1} << (index % kWordBits);
    uint64_t& word = _watched[index / kWordBits];
    word = watched ? (word | bit) : (word & ~bit);
}

void RoutineScheduler::Resume(uint32_t index) {
    Routine::Handle handle = _slots[index].handle;
    _slots[index].running = true;
    // Set apart from the wait it woke from, so a running routine is never due (and never counted as waiting
    // for the end of the frame: that phase takes it off the count before it resumes).
    _slots[index].kind = kNone;
    handle.resume();
    // The slot table may have grown while the routine ran.
    Slot& slot = _slots[index];
    slot.running = false;
    if (handle.done() || slot.cancelled) {
        Release(index);
    }
}

void RoutineScheduler::Release(uint32_t index) {
    Slot& slot = _slots[index];
    Routine::Handle handle = slot.handle;
    slot.handle = {};
    slot.live = false;
    slot.cancelled = false;
    slot.owner = nullptr;
    _endOfFrameWaits -= slot.kind == kEndOfFrame ? 1 : 0;
    slot.kind = kNone;
    _timedWake[index] = kNever;
    SetWatched(index, false);
    ++slot.generation;
    --_activeCount;
    _free.push_back(index);
    // Destroyed last: the locals' destructors may start or stop other routines.
    handle.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
    if (!IsRunning(id)) {
        return;
    }
    Slot& slot = _slots[id.slot];
    if (slot.running) {
        slot.cancelled = true;
    } else {
        Release(id.slot);
    }
}

void RoutineScheduler::StopAllOwnedBy(const void* owner) {
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (slot.live && !slot.cancelled && slot.owner == owner) {
            Stop({i, slot.generation});
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return id.valid() && id.slot < _slots.size() && _slots[id.slot].live &&
           _slots[id.slot].generation == id.generation && !_slots[id.slot].cancelled;
}

int RoutineScheduler::CountOwnedBy(const void* owner) const {
    int count = 0;
    for (const Slot& slot : _slots) {
        count += (slot.live && !slot.cancelled && slot.owner == owner) ? 1 : 0;
    }
    return count;
}

void RoutineScheduler::WatchDueTimedWaits(double now) {
    double next = kNever;
    const auto count = static_cast<uint32_t>(_timedWake.size());
    for (uint32_t i = 0; i < count; ++i) {
        const double wake = _timedWake[i];
        if (now >= wake) {
            _timedWake[i] = kNever;
            SetWatched(i, true);
        } else if (wake < next) {
            next = wake;
        }
    }
    _nextTimedWake = next;
}

void RoutineScheduler::ResumeFramePhase() {
    // A routine that suspends during this phase waits for a later one: its wait is of this frame.
    const int64_t frame = _clock.frameCount();
    // Only the start of a frame moves the clock.
    const double now = _clock.time();
    if (now >= _nextTimedWake) {
        WatchDueTimedWaits(now);
    }
    // The bits are read a word at a time as the walk gets there. Whatever routines change meanwhile can't
    // resume in this phase anyway: a slot freed on the way waits for nothing, a wait recorded on the way is
    // of this frame, and slots added on the way come after the words already read.
    for (uint32_t word = 0; word < _watched.size(); ++word) {
        for (uint64_t pending = _watched[word]; pending != 0; pending &= pending - 1) {
            const uint32_t i = word * kWordBits + static_cast<uint32_t>(std::countr_zero(pending));
            const Slot& slot = _slots[i];
            bool ready = false;
            // A wait recorded before this frame was recorded before this phase too; a running routine (a
            // cancelled one too) or a free slot waits for nothing.
            if (slot.waitFrame < frame) {
                switch (slot.kind) {
                    case kNextFrame:
                        ready = true;
                        break;
                    case kSeconds:
                        ready = now >= slot.wakeTime;
                        break;
                    case kUntil:
                        ready = slot.test(slot.testState);
                        break;
                    case kRealSeconds:
                        ready = _clock.unscaledTime() >= slot.wakeTime;
                        break;
                    case kAccruing: {
                        float& total = *static_cast<float*>(slot.testState);
                        total += _clock.deltaTime();
                        ready = !(total < static_cast<float>(slot.wakeTime));
                        break;
                    }
                    default:
                        break;
                }
            }
            if (ready) {
                Resume(i);
            }
        }
    }
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    const uint64_t phaseStamp = _stamp;
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        const Slot& slot = _slots[i];
        if (slot.live && !slot.running && !slot.cancelled && slot.waitStamp <= phaseStamp &&
            slot.kind == kEndOfFrame) {
            --_endOfFrameWaits;
            Resume(i);
        }
    }
}

}  // namespace orb
