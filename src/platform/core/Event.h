#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orb {

namespace event_detail {
struct Channel {
    virtual ~Channel() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace event_detail

// Keeps one handler subscribed while it lives; moving it moves the subscription.
// Safe to outlive the event it came from.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<event_detail::Channel> channel, uint64_t id)
        : _channel(std::move(channel)), _id(id) {}
    Subscription(Subscription&& other) noexcept
        : _channel(std::move(other._channel)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            _channel = std::move(other._channel);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (_id != 0) {
            if (auto channel = _channel.lock()) {
                channel->Remove(_id);
            }
            _id = 0;
        }
        _channel.reset();
    }
    bool active() const { return _id != 0 && !_channel.expired(); }

  private:
    std::weak_ptr<event_detail::Channel> _channel;
    uint64_t _id = 0;
};

// A multicast change event: handlers run synchronously, in subscription order.
// A handler may subscribe or unsubscribe (itself or others) while the event is being raised: handlers
// added during a raise first run on the next one, handlers removed during a raise don't run again.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : _channel(std::make_shared<ChannelImpl>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        // Destroyed by one of its own handlers: the raise under way still reads the channel, so the channel
        // keeps itself until that raise ends.
        if (_channel->raising > 0) {
            ChannelImpl& channel = *_channel;
            channel.keptUntilRaiseEnds = std::move(_channel);
            channel.raiseLeftWork = true;
        }
    }

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        ChannelImpl& channel = *_channel;
        const uint64_t id = channel.nextId++;
        // The handlers of a raise are called where they lie, so newcomers wait beside them until it ends.
        if (channel.raising > 0) {
            channel.added.push_back({id, std::move(handler)});
            channel.raiseLeftWork = true;
        } else {
            channel.entries.push_back({id, std::move(handler)});
        }
        return Subscription(_channel, id);
    }

    void Invoke(Args... args) {
        // Only the channel is read from here on: a handler may destroy the owner of this event.
        ChannelImpl& channel = *_channel;
        // Nothing is added to or taken out of entries during a raise, so they stay where they are.
        Entry* const entries = channel.entries.data();
        const size_t count = channel.entries.size();
        const size_t addedCount = channel.added.size();
        ++channel.raising;
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = entries[i];
            if (entry.handler && !entry.dropWhenDone) {
                ++entry.running;
                entry.handler(args...);
                // A handler unsubscribed while it ran is destroyed once it has returned.
                if (--entry.running == 0 && entry.dropWhenDone) {
                    entry.handler = nullptr;
                }
            }
        }
        if (addedCount > 0) [[unlikely]] {
            RaiseAdded(channel, addedCount, args...);
        }
        if (--channel.raising == 0 && channel.raiseLeftWork) [[unlikely]] {
            FinishRaise(channel);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t subscriberCount() const {
        size_t n = 0;
        for (const Entry& e : _channel->entries) {
            n += e.handler && !e.dropWhenDone ? 1 : 0;
        }
        for (const Entry& e : _channel->added) {
            n += e.handler ? 1 : 0;
        }
        return n;
    }

  private:
    struct ChannelImpl;

    // The rare parts of a raise stay out of line: Invoke is read into every place that raises an event, and
    // there it should cost no more code than its loop.
    // Subscribed during an outer raise of this event (this one is nested in it). Their list may grow while
    // they run, so each runs from a copy.
    [[gnu::cold, gnu::noinline]] static void RaiseAdded(ChannelImpl& channel, size_t addedCount,
                                                        Args... args) {
        for (size_t i = 0; i < addedCount; ++i) {
            if (channel.added[i].handler) {
                Handler handler = channel.added[i].handler;
                handler(args...);
            }
        }
    }
    // The outermost raise ended with lists to settle or the channel to let go.
    [[gnu::cold, gnu::noinline]] static void FinishRaise(ChannelImpl& channel) {
        channel.raiseLeftWork = false;
        if (channel.removedDuringRaise || !channel.added.empty()) {
            channel.Settle();
        }
        if (channel.keptUntilRaiseEnds) {
            // The event went while this raise ran; its channel goes now.
            std::shared_ptr<ChannelImpl> last = std::move(channel.keptUntilRaiseEnds);
        }
    }

    struct Entry {
        uint64_t id;
        Handler handler;
        // How many raises are inside this handler now, and whether it was unsubscribed meanwhile.
        int running = 0;
        bool dropWhenDone = false;
    };
    struct ChannelImpl : event_detail::Channel {
        std::vector<Entry> entries;
        // Subscribed during the current raise; they join entries when it ends.
        std::vector<Entry> added;
        uint64_t nextId = 1;
        int raising = 0;
        bool removedDuringRaise = false;
        // Whether the outermost raise has work left when it ends: lists to settle or the channel to let go.
        bool raiseLeftWork = false;
        // Set when the event is destroyed during a raise of its own.
        std::shared_ptr<ChannelImpl> keptUntilRaiseEnds;

        void Remove(uint64_t id) override {
            for (size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].id == id) {
                    if (raising == 0) {
                        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                    } else if (entries[i].running > 0) {
                        entries[i].dropWhenDone = true;
                        removedDuringRaise = true;
                        raiseLeftWork = true;
                    } else {
                        entries[i].handler = nullptr;
                        removedDuringRaise = true;
                        raiseLeftWork = true;
                    }
                    return;
                }
            }
            for (Entry& entry : added) {
                if (entry.id == id) {
                    entry.handler = nullptr;
                    return;
                }
            }
        }

        // After the outermost raise: the removed leave, the newcomers join in the order they came.
        void Settle() {
            std::erase_if(entries, [](const Entry& e) { return !e.handler; });
            removedDuringRaise = false;
            for (Entry& entry : added) {
                if (entry.handler) {
                    entries.push_back(std::move(entry));
                }
            }
            added.clear();
        }
    };
    std::shared_ptr<ChannelImpl> _channel;
};

}  // namespace orb
