#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace orb {

class Renderer;
class Scene;
struct DrawContext;
class Texture;

// Draws one scene's world through its main camera onto an SDL renderer: clears to the camera's background,
// then draws every active renderer component by sortingOrder, then farther (larger z) first. Backdrops at the
// bottom of the order come from a cached screen-sized picture. It presents nothing; the window does that
// after the HUD. Destroy it before its SDL renderer: it frees what it uploaded.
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
    // Draws the leading backdrops of the draw list (and the background) from the cached picture, painting it
    // again first when anything it shows changed; returns how many items it covered (0: it only cleared).
    size_t DrawBackdrop(DrawContext& context, Color background);
    // Everything the cached picture depends on, as numbers to compare.
    void DescribeBackdrop(size_t count, const DrawContext& context, Color background,
                          std::vector<double>& out) const;

    // Shared with the installed hook, which checks it before drawing.
    struct HookTarget {
        WorldRenderer* target;
    };

    Scene& _scene;
    SDL_Renderer* _renderer;
    TextCache _text;
    std::shared_ptr<Texture> _softDot;
    std::vector<DrawItem> _drawList;
    SDL_Texture* _backdrop = nullptr;
    int _backdropWidth = 0;
    int _backdropHeight = 0;
    std::vector<double> _backdropKey;
    std::vector<double> _nextBackdropKey;
    std::shared_ptr<HookTarget> _hookTarget;
    bool _warnedNoCamera = false;
};

}  // namespace orb
