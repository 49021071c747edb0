#include "ads/MedleyMainThreadDispatcher.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace orb {
namespace {

using Job = std::function<void(MedleyMainThreadDispatcher&)>;

struct SharedQueue {
    std::mutex mutex;
    std::deque<Job> jobs;
    // Set with every job queued and cleared when the queue is taken empty, so a frame with nothing
    // queued reads one flag instead of taking the lock.
    std::atomic<bool> posted = false;
};

// Made before main and never destroyed, so a late SDK thread can still queue while the process ends. Not a
// function's own static: every frame's drain would pay for its guard.
SharedQueue* const gQueue = new SharedQueue();

inline SharedQueue& Queue() {
    return *gQueue;
}

}  // namespace

void MedleyMainThreadDispatcher::Enqueue(RoutineFactory routine) {
    Push([routine = std::move(routine)](MedleyMainThreadDispatcher& dispatcher) {
        if (routine) {
            dispatcher.StartRoutine(routine());
        }
    });
}

void MedleyMainThreadDispatcher::Enqueue(Action action) {
    Post(std::move(action));
}

void MedleyMainThreadDispatcher::Post(Action action) {
    // The action runs in the drain itself, as the first step of a one-step routine would, without taking a
    // routine slot of the scene for the frame it would wait.
    Push([action = std::move(action)](MedleyMainThreadDispatcher&) {
        if (action) {
            action();
        }
    });
}

bool MedleyMainThreadDispatcher::Exists() {
    return static_cast<bool>(_instance);
}

MedleyMainThreadDispatcher* MedleyMainThreadDispatcher::Instance() {
    if (!_instance) {
        Log::Error(
            "MedleyMainThreadDispatcher: the main thread dispatcher object is missing; add the main thread "
            "executor object to the scene");
    }
    return _instance.get();
}

size_t MedleyMainThreadDispatcher::pendingCount() {
    SharedQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    return queue.jobs.size();
}

void MedleyMainThreadDispatcher::DiscardQueued() {
    std::deque<Job> dropped;
    SharedQueue& queue = Queue();
    {
        std::lock_guard lock(queue.mutex);
        dropped.swap(queue.jobs);
        queue.posted.store(false, std::memory_order_relaxed);
    }
}

void MedleyMainThreadDispatcher::Awake() {
    if (!_instance) {
        _instance = RefTo(this);
        sceneObject().KeepAcrossScenes();
    }
}

void MedleyMainThreadDispatcher::OnDestroy() {
    // Only the registered dispatcher gives up the registration; a later duplicate going away leaves it.
    if (_instance.raw() == this) {
        _instance.reset();
    }
}

void MedleyMainThreadDispatcher::Update() {
    // Most frames find nothing queued: one flag read, and no deque made (an empty one still allocates).
    if (Queue().posted.load(std::memory_order_acquire)) {
        Drain();
    }
}

void MedleyMainThreadDispatcher::Drain() {
    SharedQueue& queue = Queue();
    // The batch is taken out under the lock and run outside it: a queuing thread never waits for a running
    // action, and an action that throws cannot leave the lock held. What the batch queues runs in this drain.
    std::deque<Job> batch;
    while (true) {
        {
            std::lock_guard lock(queue.mutex);
            batch.swap(queue.jobs);
            queue.posted.store(false, std::memory_order_relaxed);
        }
        if (batch.empty()) {
            return;
        }
        while (!batch.empty()) {
            Job job = std::move(batch.front());
            batch.pop_front();
            job(*this);
        }
    }
}

void MedleyMainThreadDispatcher::Push(Job job) {
    SharedQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.jobs.push_back(std::move(job));
    queue.posted.store(true, std::memory_order_release);
}

}  // namespace orb
