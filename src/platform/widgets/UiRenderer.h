#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/TextCache.h"
#include "platform/render/UiBatch.h"
#include "platform/widgets/UiLayout.h"

struct SDL_Renderer;

namespace orb {

class Scene;
class WorldRenderer;

// Draws one scene's canvases over the world, into the same SDL renderer: laid out afresh, in canvas order,
// batched, with scroll lists clipped. Text comes from two caches (the game's regular and bold font from the
// content folder). Destroy it before its SDL renderer.
class UiRenderer {
  public:
    struct Settings {
        // Paths of the fonts; empty: the game's own under "fonts/" of the content folder.
        std::string regularFont;
        std::string boldFont;
        int textCacheCapacity = 256;
    };
    static std::string DefaultFontPath(bool bold);

    UiRenderer(Scene& scene, SDL_Renderer* renderer);
    UiRenderer(Scene& scene, SDL_Renderer* renderer, Settings settings);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Makes the scene draw, once per frame, the world (when given) and then the interface. The hook does
    // nothing once this is gone; the world renderer must outlive this one.
    void Install(WorldRenderer* world);
    // One frame of the interface, over whatever is drawn already.
    void Render();

    TextCache& regularText() { return _regular; }
    TextCache& boldText() { return _bold; }
    const UiLayout& layout() const { return _layout; }
    // Of the last Render: SDL geometry calls and quads.
    int drawCalls() const { return _batch.drawCalls(); }
    int quadCount() const { return _batch.quadCount(); }

  private:
    struct HookTarget {
        UiRenderer* ui;
        WorldRenderer* world;
    };

    Scene& _scene;
    SDL_Renderer* _renderer;
    TextCache _regular;
    TextCache _bold;
    UiBatch _batch;
    UiLayout _layout;
    std::vector<int> _clipEnds;
    std::shared_ptr<HookTarget> _hookTarget;
};

}  // namespace orb
