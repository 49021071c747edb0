#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/CachedPicture.h"
#include "platform/render/Color.h"
#include "platform/render/PixelBox.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace orb {

class Renderer;
class Scene;
struct DrawContext;
class Texture;
class WorldOverlay;

// Draws one scene's world through its main camera onto an SDL renderer: clears to the camera's background,
// then draws every active renderer component by sortingOrder, then farther (larger z) first. Backdrops at the
// bottom of the order come from a cached screen-sized picture, and so do the standing parts of an overlay
// drawn over the world (the interface) that nothing moving covers. It presents nothing; the window does that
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
    // The same with the overlay drawn over it; its standing parts come from the cached picture.
    void Render(WorldOverlay* overlay);

    SDL_Renderer* renderer() const { return _renderer; }
    TextCache& textCache() { return _text; }
    // Renderer components drawn by the last Render.
    int drawCount() const { return static_cast<int>(_drawList.size()); }
    // Times the picture with the overlay's kept parts was painted (wholly or in part), since this was made.
    int64_t overlayPaints() const { return _overlayPaints; }

  private:
    struct DrawItem {
        Renderer* renderer;
        int sortingOrder;
        float z;
        uint64_t serial;
    };
    // Draws the background, the first count items of the draw list (the backdrops) and the overlay's kept
    // parts from the cached pictures, painting them again first when anything they show changed.
    void DrawBackdrop(DrawContext& context, Color background, size_t count, WorldOverlay* overlay);
    // Everything the backdrops' picture depends on, as numbers to compare.
    void DescribeBackdrop(size_t count, const DrawContext& context, Color background,
                          CachedPicture::Key& out) const;

    // Shared with the installed hook, which checks it before drawing.
    struct HookTarget {
        WorldRenderer* target;
    };

    Scene& _scene;
    SDL_Renderer* _renderer;
    TextCache _text;
    std::shared_ptr<Texture> _softDot;
    std::vector<DrawItem> _drawList;
    // The backdrops alone, and the backdrops with the overlay's kept parts over them.
    CachedPicture _backdrop;
    CachedPicture _overlaid;
    CachedPicture::Key _backdropKey;
    CachedPicture::Key _overlaidKey;
    std::vector<PixelBox> _movingBoxes;
    int64_t _overlayPaints = 0;
    std::shared_ptr<HookTarget> _hookTarget;
    bool _warnedNoCamera = false;
};

}  // namespace orb
