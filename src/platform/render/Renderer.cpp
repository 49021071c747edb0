#include "platform/render/Renderer.h"

namespace orb {
namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

uint64_t g_nextSerial = 0;

}  // namespace

Renderer::Renderer() : _serial(g_nextSerial++), _registryIndex(Registry().size()) {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    // Swap with the last entry: removal stays O(1) however many renderers there are.
    auto& registry = Registry();
    Renderer* last = registry.back();
    registry[_registryIndex] = last;
    last->_registryIndex = _registryIndex;
    registry.pop_back();
}

const std::vector<Renderer*>& Renderer::all() {
    return Registry();
}

}  // namespace orb
