#include "ads/AdUnit.h"

#include "ads/MedleyMainThreadDispatcher.h"

namespace orb {

const char* AdUnit::LoadStatusName(LoadStatus status) {
    switch (status) {
        case LoadStatus::loading:
            return "loading";
        case LoadStatus::loaded:
            return "loaded";
        case LoadStatus::failed:
            return "failed";
    }
    return "loading";
}

void AdUnit::OnMainThread(std::function<void()> work) {
    // Runs on the SDK's thread: it only reads the life handle, which the main thread replaces only after the
    // handlers were removed.
    MedleyMainThreadDispatcher::Post([life = _life, work = std::move(work)] {
        if (life->alive) {
            work();
        }
    });
}

std::function<void()> AdUnit::Guarded(std::function<void()> work) const {
    return [life = _life, work = std::move(work)] {
        if (life->alive) {
            work();
        }
    };
}

void AdUnit::EndLife() {
    _life->alive = false;
    _life = std::make_shared<Lifetime>();
}

}  // namespace orb
