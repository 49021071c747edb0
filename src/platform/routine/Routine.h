#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace orb {

class RoutineScheduler;

namespace routine_detail {
// Coroutine frames come from per-thread free lists by size, so starting a routine in steady play allocates
// nothing once a frame of its size has been made and freed.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
}  // namespace routine_detail

// A timed routine: a coroutine that a component starts and the scheduler resumes on later frames.
// Write one as a function returning Routine that co_awaits NextFrame, Seconds, RealSeconds, EndOfFrame,
// Until, EachFrameWhile or AccrueFrameTime.
class Routine {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;

        static void* operator new(std::size_t size) { return routine_detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_detail::FreeFrame(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Lazy: the scheduler runs it to its first wait when it is started.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

  private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// Identifies a started routine; stays safe to use after the routine has ended.
struct RoutineId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return slot != UINT32_MAX; }
};

namespace routine_detail {
void SuspendNextFrame(Routine::Handle handle);
void SuspendSeconds(Routine::Handle handle, double seconds);
void SuspendEndOfFrame(Routine::Handle handle);
void SuspendUntil(Routine::Handle handle, bool (*test)(void*), void* state);
void SuspendRealSeconds(Routine::Handle handle, double seconds);
void SuspendAccruing(Routine::Handle handle, float& total, float limit);
}  // namespace routine_detail

// Resumes on the next frame, after the components' per-frame update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { routine_detail::SuspendNextFrame(handle); }
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of game time have passed (never before the next frame).
// The time scale stretches the wait; a time scale of 0 holds it.
struct Seconds {
    float seconds = 0.0f;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { routine_detail::SuspendSeconds(handle, seconds); }
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of real time have passed (never before the next frame), whatever the time
// scale: for interface waits (hold-to-repeat, dialogs) that must run while the game is paused or sped up.
struct RealSeconds {
    float seconds = 0.0f;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { routine_detail::SuspendRealSeconds(handle, seconds); }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { routine_detail::SuspendEndOfFrame(handle); }
    void await_resume() const noexcept {}
};

// Resumes on the first frame (from the next one on) when the condition holds.
// The condition lives in the awaiter, inside the suspended coroutine frame, so waiting allocates nothing.
template <class Predicate>
struct Until {
    Predicate predicate;
    explicit Until(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) {
        routine_detail::SuspendUntil(
            handle, [](void* state) { return static_cast<bool>((*static_cast<Predicate*>(state))()); },
            &predicate);
    }
    void await_resume() const noexcept {}
};
template <class Predicate>
Until(Predicate) -> Until<Predicate>;

// Runs step on each later frame, at the routine's turn in the frame's walk, and resumes the routine on the
// first frame when step answers false:
//     do { co_await NextFrame(); } while (step());
// without resuming the routine on the frames in between: an Until whose condition is the step's end.
template <class Step>
auto EachFrameWhile(Step step) {
    return Until([step = std::move(step)]() mutable { return !static_cast<bool>(step()); });
}

// Adds each later frame's time to total and resumes on the first frame when it is no longer below limit:
//     while (total < limit) { co_await NextFrame(); total += frame time; }
// without resuming the routine on the frames in between. The total is read anew every frame, so whatever
// sets it back meanwhile lengthens the wait; the limit is the one given. A total already at its limit
// doesn't wait. The total must outlive the wait, as a field of the routine's own component does.
struct AccrueFrameTime {
    float& total;
    float limit;
    AccrueFrameTime(float& accrued, float until) : total(accrued), limit(until) {}
    bool await_ready() const noexcept { return !(total < limit); }
    void await_suspend(Routine::Handle handle) const {
        routine_detail::SuspendAccruing(handle, total, limit);
    }
    void await_resume() const noexcept {}
};

}  // namespace orb
