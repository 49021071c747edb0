#include "platform/routine/RoutineScheduler.h"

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
}  // namespace routine_detail

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : _clock(clock) {
    _slots.reserve(64);
    _earliestWake.reserve(64);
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
        _earliestWake.push_back(kNever);
    }
    Slot& slot = _slots[index];
    slot.handle = handle;
    slot.owner = owner;
    slot.live = true;
    slot.cancelled = false;
    SetKind(slot, kNone);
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
    slot.wakeTime = (kind == kRealSeconds ? _clock.unscaledTime() : _clock.time()) + seconds;
    slot.test = test;
    slot.testState = state;
    SetKind(slot, static_cast<WaitKind>(kind));
    // A NaN wake time compares false either way, so the full test decides, as it always did.
    _earliestWake[index] = slot.kind == kSeconds ? slot.wakeTime : -kNever;
}

void RoutineScheduler::SetKind(Slot& slot, WaitKind kind) {
    _endOfFrameWaits += (kind == kEndOfFrame ? 1 : 0) - (slot.kind == kEndOfFrame ? 1 : 0);
    slot.kind = kind;
}

void RoutineScheduler::Resume(uint32_t index) {
    Routine::Handle handle = _slots[index].handle;
    _slots[index].running = true;
    SetKind(_slots[index], kNone);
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
    SetKind(slot, kNone);
    _earliestWake[index] = kNever;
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

void RoutineScheduler::ResumeFramePhase() {
    ResumePhase(false);
}

void RoutineScheduler::ResumeEndOfFramePhase() {
    // Most frames have no routine waiting for their end: no walk over the table.
    if (_endOfFrameWaits > 0) {
        ResumePhase(true);
    }
}

void RoutineScheduler::ResumePhase(bool endOfFrame) {
    // A routine that suspends during this phase waits for a later one.
    const uint64_t phaseStamp = _stamp;
    const int64_t frame = _clock.frameCount();
    // Only the start of a frame moves the clock.
    const double now = _clock.time();
    for (uint32_t i = 0;; ++i) {
        // Passes over idle slots and routines waiting for seconds still to come: nothing to read in the slot.
        // The end of the frame resumes neither. The table only changes while a routine runs, below.
        const double* earliestWake = _earliestWake.data();
        const auto count = static_cast<uint32_t>(_earliestWake.size());
        while (i < count && now < earliestWake[i]) {
            ++i;
        }
        if (i >= count) {
            break;
        }
        const Slot& slot = _slots[i];
        if (!slot.live || slot.running || slot.cancelled || slot.waitStamp > phaseStamp) {
            continue;
        }
        bool ready = false;
        if (endOfFrame) {
            ready = slot.kind == kEndOfFrame;
        } else if (slot.waitFrame < frame) {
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
                default:
                    break;
            }
        }
        if (ready) {
            Resume(i);
        }
    }
}

}  // namespace orb
