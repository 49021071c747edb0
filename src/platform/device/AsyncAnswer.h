#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

namespace orb {

// One answer that a platform callback may deliver on any thread and the main thread picks up in its frame
// loop (a routine's Until(ready)). Shared by both sides, so a late answer to a caller that is gone is
// harmless.
template <class T>
class AsyncAnswer {
  public:
    // The first answer counts; later ones are dropped.
    void Set(T value) {
        std::lock_guard lock(_mutex);
        if (!_value) {
            _value = std::move(value);
            _ready.store(true, std::memory_order_release);
        }
    }
    bool ready() const { return _ready.load(std::memory_order_acquire); }
    // Only once ready().
    const T& value() const { return *_value; }

  private:
    std::mutex _mutex;
    std::optional<T> _value;
    std::atomic<bool> _ready{false};
};

}  // namespace orb
