#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace orb {

struct DrawContext;

// A component that draws something in the world (sprites, text, particles). The world renderer draws every
// active one, lower sortingOrder first; within one order, farther objects (larger z) first.
class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order) { _sortingOrder = order; }
    // A backdrop looks the same from frame to frame unless it is moved or changed. The backdrops that come
    // first in the draw order are drawn once into a screen-sized picture that the world renderer reuses
    // until the screen, the camera or one of them changes.
    bool backdrop() const { return _backdrop; }
    void setBackdrop(bool backdrop) { _backdrop = backdrop; }
    // Rises whenever what the renderer draws changes other than through its transform.
    uint64_t revision() const { return _revision; }

    // Draws with the frame's camera and renderer. Only called while active and enabled.
    virtual void Draw(DrawContext& context) = 0;

    // Every renderer component alive, in no particular order (the world renderer sorts what it draws).
    static const std::vector<Renderer*>& all();
    // Creation order, the last tie-breaker of the draw order, so equal keys never flicker.
    uint64_t serial() const { return _serial; }

  protected:
    void MarkChanged() { ++_revision; }

  private:
    int _sortingOrder = 0;
    bool _backdrop = false;
    uint64_t _revision = 0;
    uint64_t _serial;
    size_t _registryIndex;
};

}  // namespace orb
