#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace orb {

// An SDK event that any thread may raise and any thread may subscribe to. Handlers run on the raising
// thread with the event's lock held, so once Remove has returned the handler never runs again; a handler
// must therefore stay short (hand its work to the main thread) and must not wait for another thread.
template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(Args...)>;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    int Add(Handler handler) {
        std::lock_guard lock(_mutex);
        const int id = _nextId++;
        _handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise(Args... args) {
        std::lock_guard lock(_mutex);
        // A handler that subscribes another one during the raise would invalidate the walk; take a copy.
        const auto handlers = _handlers;
        for (const auto& [id, handler] : handlers) {
            handler(args...);
        }
    }
    size_t handlerCount() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }

  private:
    mutable std::recursive_mutex _mutex;
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextId = 1;
};

}  // namespace orb
