#include <array>
#include <cstddef>
#include <new>
#include <utility>

#include "platform/routine/Routine.h"

namespace orb::routine_detail {
namespace {

// Frames are pooled in 64-byte classes up to 2 KiB; larger ones (none of ours) go to the heap each time.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;

struct FrameLink {
    FrameLink* next;
};

// The free frames of one thread. A frame freed on another thread joins that thread's lists.
struct FramePool {
    std::array<FrameLink*, kClasses> heads{};
    ~FramePool();
};

// Set once this thread's pool is gone, so a frame freed during the last static destructors goes to the heap.
thread_local bool t_poolGone = false;
thread_local FramePool t_pool;

FramePool::~FramePool() {
    for (FrameLink*& head : heads) {
        while (head) {
            ::operator delete(std::exchange(head, head->next));
        }
    }
    t_poolGone = true;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses || t_poolGone) {
        return ::operator new(size);
    }
    if (FrameLink* frame = t_pool.heads[sizeClass]) {
        t_pool.heads[sizeClass] = frame->next;
        return frame;
    }
    return ::operator new((sizeClass + 1) * kGrain);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses || t_poolGone) {
        ::operator delete(frame);
        return;
    }
    auto* link = static_cast<FrameLink*>(frame);
    link->next = t_pool.heads[sizeClass];
    t_pool.heads[sizeClass] = link;
}

}  // namespace orb::routine_detail
