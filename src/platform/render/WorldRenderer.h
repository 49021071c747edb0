#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/TextCache.h"

struct SDL_Renderer;

namespace orb {

class Renderer;
class Scene;
class Texture;

// Draws one scene's world through its main camera onto an SDL renderer: clears to the camera's background,
// then draws every active renderer component by sortingOrder, then farther (larger z) first. It presents
// nothing; the window does that after the HUD. Destroy it before its SDL renderer: it frees what it uploaded.
class WorldRenderer {
  public:
    struct Settings {
        std::string fontPath = TextCache::kDefaultFontPath;
        int textCacheCapacity = 256;
    };

    WorldRenderer(Scene& scene, SDL_Renderer* renderer);
    WorldRenderer(Scene& scene, SDL_Renderer* renderer, Settings settings);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Makes the scene call Render once per frame. The hook outlives this object harmlessly: it does
    // nothing once this is gone.
    void Install();
    // One frame of the world. Without a main camera it clears to black, draws nothing and says so once.
    void Render();

    SDL_Renderer* renderer() const { return _renderer; }
    TextCache& textCache() { return _text; }
    // Renderer components drawn by the last Render.
    int drawCount() const { return static_cast<int>(_drawList.size()); }

  private:
    struct DrawItem {
        Renderer* renderer;
        int sortingOrder;
        float z;
        uint64_t serial;
    };
    // Shared with the installed hook, which checks it before drawing.
    struct HookTarget {
        WorldRenderer* target;
    };

    Scene& _scene;
    SDL_Renderer* _renderer;
    TextCache _text;
    std::shared_ptr<Texture> _softDot;
    std::vector<DrawItem> _drawList;
    std::shared_ptr<HookTarget> _hookTarget;
    bool _warnedNoCamera = false;
};

}  // namespace orb
