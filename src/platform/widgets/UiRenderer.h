#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/TextCache.h"
#include "platform/render/UiBatch.h"
#include "platform/render/WorldOverlay.h"
#include "platform/widgets/UiLayout.h"

struct SDL_Renderer;

namespace orb {

class Graphic;
class Scene;
class WorldRenderer;

// Draws one scene's canvases over the world, into the same SDL renderer: laid out afresh, in canvas order,
// batched, with scroll lists clipped. Text comes from two caches (the game's regular and bold font from the
// content folder). Drawn with the world, the elements that have looked the same for a second and that
// nothing moving or changing lies under are kept in the world's cached picture instead of drawn every frame.
// Destroy it before its SDL renderer.
class UiRenderer final : public WorldOverlay {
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
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Makes the scene draw, once per frame, the world (when given) and then the interface. The hook does
    // nothing once this is gone; the world renderer must outlive this one.
    void Install(WorldRenderer* world);
    // One frame of the interface, over whatever is drawn already.
    void Render();
    // Frames an element must look the same before it may be kept in the world's picture.
    static constexpr int32_t kSettleFrames = 60;

    TextCache& regularText() { return _regular; }
    TextCache& boldText() { return _bold; }
    const UiLayout& layout() const { return _layout; }
    // Of the last frame: SDL draw calls (the picture's painting included) and quads recorded.
    int drawCalls() const { return _batch.drawCalls(); }
    int quadCount() const { return _batch.quadCount(); }
    // Elements of the last frame that came from the world's picture.
    int keptCount() const { return _keptCount; }

  private:
    struct HookTarget {
        UiRenderer* ui;
        WorldRenderer* world;
    };
    // One element's drawing this frame: its commands in the batch, where they land, whether it is kept.
    struct Part {
        const Graphic* graphic;
        size_t begin;
        size_t end;
        PixelBox box;
        uint64_t digest;
        bool kept;
    };
    // How many frames in a row an element has drawn the same.
    struct History {
        const Graphic* graphic;
        uint64_t digest;
        int32_t sameFrames;
    };

    void Prepare(int width, int height) override;
    void ChooseKept(std::span<const PixelBox> worldBoxes) override;
    bool KeptChanged(PixelBox& changed) override;
    void DrawKept(const PixelBox* within) override;
    void DrawLive() override;

    Scene& _scene;
    SDL_Renderer* _renderer;
    TextCache _regular;
    TextCache _bold;
    UiBatch _batch;
    UiLayout _layout;
    std::vector<int> _clipEnds;
    std::vector<Part> _parts;
    // A kept element as drawn into the picture.
    struct Drawn {
        const Graphic* graphic;
        uint64_t digest;
        PixelBox box;
    };
    // Last frame's, sorted by element, and this frame's.
    std::vector<History> _history;
    std::vector<History> _nextHistory;
    bool _chose = false;
    // The kept elements, in drawing order: this frame's and those the picture shows.
    std::vector<Drawn> _keptNow;
    std::vector<Drawn> _inPicture;
    PixelBox _screen;
    std::vector<PixelBox> _liveBoxes;
    int _keptCount = 0;
    std::shared_ptr<HookTarget> _hookTarget;
};

}  // namespace orb
