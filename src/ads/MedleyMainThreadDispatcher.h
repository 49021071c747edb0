#pragma once

#include <cstddef>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace orb {

// Moves work from other threads (SDK callbacks) onto the main thread: any thread queues, and every
// dispatcher component drains the one shared queue in its per-frame update.
class MedleyMainThreadDispatcher : public Component {
  public:
    using Action = std::function<void()>;
    using RoutineFactory = std::function<Routine()>;

    // Any thread. Queues a routine that the next drain starts on the dispatcher that drains it.
    void Enqueue(RoutineFactory routine);
    // Any thread. Queues an action that the next drain runs.
    void Enqueue(Action action);
    // Any thread, no dispatcher object needed: what Enqueue(action) does.
    static void Post(Action action);

    static bool Exists();
    // The registered dispatcher; none (with an error in the log) when none is registered.
    static MedleyMainThreadDispatcher* Instance();
    static size_t pendingCount();
    // Drops everything queued and not yet run (a test starting afresh).
    static void DiscardQueued();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static void Push(std::function<void(MedleyMainThreadDispatcher&)> job);
    void Drain();

    inline static Ref<MedleyMainThreadDispatcher> _instance;
};

}  // namespace orb
