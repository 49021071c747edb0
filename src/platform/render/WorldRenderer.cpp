/*
 * Draws one frame in a fixed order: draw list, an optional measuring pass for the overlay,
 * backdrops, the remaining renderers, then the overlay's live parts. The list is rebuilt and
 * sorted every time and its leading run of backdrops is handled apart from the rest. The two
 * cached pictures are layered, the second being painted from the first, and each is compared with
 * a key of plain numbers to decide whether it must be painted again. When a picture can't be used,
 * the same content is drawn directly.
 */
#include "platform/render/WorldRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldOverlay.h"

namespace orb {
namespace {

constexpr int kSoftDotPixels = 64;

// The pixels start as white with zero alpha, so smoothing between neighbours at the rim brings in
// no dark colour. The glow is centred at 32, 32 with radius 32, so it just reaches the edges.
std::shared_ptr<Texture> MakeSoftDot() {
    PixelBuffer pixels(kSoftDotPixels, kSoftDotPixels, Color{1.0f, 1.0f, 1.0f, 0.0f});
    const float half = kSoftDotPixels * 0.5f;
    PixelPainter(pixels).SoftGlow({half, half}, half, Color::white(), 1.5f);
    return Texture::FromPixels(std::move(pixels), "soft dot");
}

}  // namespace

WorldRenderer::WorldRenderer(Scene& scene, SDL_Renderer* renderer)
    : WorldRenderer(scene, renderer, Settings()) {}

WorldRenderer::WorldRenderer(Scene& scene, SDL_Renderer* renderer, Settings settings)
    : _scene(scene),
      _renderer(renderer),
      _text(renderer, {std::move(settings.fontPath), settings.textCacheCapacity}),
      _softDot(MakeSoftDot()),
      _backdrop(renderer, "Backdrops"),
      _overlaid(renderer, "The interface's standing parts") {
    // These buffers are cleared and refilled, not replaced, so their capacity carries over between
    // frames.
    _drawList.reserve(1024);
    _backdropKey.reserve(64);
    _overlaidKey.reserve(512);
    _movingBoxes.reserve(1024);
}

WorldRenderer::~WorldRenderer() {
    // An installed hook holds its own share of the target, so nulling the pointer here is what
    // stops later calls from reaching a destroyed renderer.
    if (_hookTarget) {
        _hookTarget->target = nullptr;
    }
    Texture::ReleaseRenderer(_renderer);
}

void WorldRenderer::Install() {
    // Repeated installs share one target, so the destructor disarms every hook made from it.
    if (!_hookTarget) {
        _hookTarget = std::make_shared<HookTarget>(HookTarget{this});
    }
    _scene.SetRenderHook([target = _hookTarget] {
        if (target->target) {
            target->target->Render();
        }
    });
}

void WorldRenderer::Render() {
    Render(nullptr);
}

void WorldRenderer::Render(WorldOverlay* overlay) {
    // Runs before the camera lookup and the gathering, so whatever it changes in the scene counts
    // for this frame.
    _scene.onBeforeDraw();
    // Cleared ahead of the early returns, so drawCount gives 0 for a frame that drew no world.
    _drawList.clear();
    Camera* camera = Camera::MainOf(_scene);
    if (!camera) {
        if (!_warnedNoCamera) {
            Log::Warning("The world isn't drawn: no active camera is tagged \"MainCamera\"");
            _warnedNoCamera = true;
        }
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        int width = 0;
        int height = 0;
        if (overlay && SDL_GetRendererOutputSize(_renderer, &width, &height) == 0) {
            overlay->Prepare(width, height);
            overlay->DrawLive();
        }
        return;
    }
    // Rearms the warning, so losing the camera again later is logged again.
    _warnedNoCamera = false;

    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return;
    }
    camera->setPixelSize(width, height);
    if (overlay) {
        overlay->Prepare(width, height);
    }

    for (Renderer* r : Renderer::all()) {
        if (&r->scene() == &_scene && r->isActiveAndEnabled()) {
            _drawList.push_back({r, r->sortingOrder(), r->transform().position().z, r->serial()});
        }
    }
    // Order 0 at z 5 comes before order 0 at z 2, and both before order 1 at z 9. The serial
    // settles ties: std::sort isn't stable, and without it equal items could swap between frames
    // and flicker.
    std::sort(_drawList.begin(), _drawList.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.z != b.z) {
            return a.z > b.z;
        }
        return a.serial < b.serial;
    });

    DrawContext context;
    context.renderer = _renderer;
    context.camera = camera;
    context.width = width;
    context.height = height;
    context.pixelsPerUnit = camera->pixelsPerUnit();
    context.viewCentre = camera->transform().position().xy();
    context.text = _text.fontLoaded() ? &_text : nullptr;
    context.softDot = _softDot.get();
    size_t backdrops = 0;
    // Only the unbroken run at the bottom counts. For backdrop, backdrop, sprite, backdrop the
    // result is 2, and the last one is drawn with the ordinary items because the sprite belongs
    // beneath it.
    while (backdrops < _drawList.size() && _drawList[backdrops].renderer->backdrop()) {
        ++backdrops;
    }
    if (overlay) {
        // Measured first, so the overlay knows which of its parts moving things would cover.
        _movingBoxes.clear();
        context.measured = &_movingBoxes;
        for (size_t i = backdrops; i < _drawList.size(); ++i) {
            _drawList[i].renderer->Draw(context);
        }
        // The real passes below use this same context, so measuring has to be off before they
        // start.
        context.measured = nullptr;
        overlay->ChooseKept(_movingBoxes);
    }
    DrawBackdrop(context, camera->backgroundColor(), backdrops, overlay);
    for (size_t i = backdrops; i < _drawList.size(); ++i) {
        _drawList[i].renderer->Draw(context);
    }
    if (overlay) {
        overlay->DrawLive();
    }
}

void WorldRenderer::DrawBackdrop(DrawContext& context, Color background, size_t count,
                                 WorldOverlay* overlay) {
    const auto clear = [&] {
        SDL_SetRenderDrawColor(_renderer, Color::ToByte(background.r), Color::ToByte(background.g),
                               Color::ToByte(background.b), Color::ToByte(background.a));
        SDL_RenderClear(_renderer);
    };
    bool kept = false;
    // Without backdrops there is nothing worth keeping, so kept stays false and a plain clear does
    // the job.
    if (count > 0 && _backdrop.Fit(context.width, context.height)) {
        DescribeBackdrop(count, context, background, _backdropKey);
        if (_backdrop.Stale(_backdropKey)) {
            _backdrop.BeginPaint();
            clear();
            for (size_t i = 0; i < count; ++i) {
                _drawList[i].renderer->Draw(context);
            }
            _backdrop.EndPaint(_backdropKey);
            // The overlaid picture's key holds only the backdrop count and background colour. A
            // backdrop that merely moved wouldn't change it, so the old image would stay under the
            // kept parts without this call.
            _overlaid.Forget();
        }
        kept = true;
    }
    // The picture holds the background too, so a plain copy replaces the clear.
    const auto drawBackdrops = [&] {
        if (kept) {
            _backdrop.Draw();
            return;
        }
        clear();
        for (size_t i = 0; i < count; ++i) {
            _drawList[i].renderer->Draw(context);
        }
    };
    if (!overlay) {
        drawBackdrops();
        return;
    }
    // The kept parts overlap nothing drawn after the backdrops, so under those is their right place.
    if ((kept || count == 0) && _overlaid.Fit(context.width, context.height)) {
        const auto bits = [](float value) { return static_cast<uint64_t>(std::bit_cast<uint32_t>(value)); };
        _overlaidKey.clear();
        _overlaidKey.insert(_overlaidKey.end(), {static_cast<uint64_t>(count), bits(background.r),
                                                 bits(background.g), bits(background.b), bits(background.a)});
        PixelBox changed;
        if (_overlaid.Stale(_overlaidKey)) {
            ++_overlayPaints;
            _overlaid.BeginPaint();
            drawBackdrops();
            overlay->DrawKept(nullptr);
            _overlaid.EndPaint(_overlaidKey);
        } else if (overlay->KeptChanged(changed)) {
            // Only the box where kept parts came, went or changed is painted again, from the backdrops up.
            ++_overlayPaints;
            _overlaid.BeginPaint();
            if (kept) {
                _backdrop.DrawPart(changed);
            } else {
                const SDL_Rect rect{static_cast<int>(changed.x), static_cast<int>(changed.y),
                                    static_cast<int>(changed.width), static_cast<int>(changed.height)};
                // Blending is off so the fill replaces the old pixels outright; a translucent
                // background would otherwise let the former kept parts show through.
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(_renderer, Color::ToByte(background.r), Color::ToByte(background.g),
                                       Color::ToByte(background.b), Color::ToByte(background.a));
                SDL_RenderFillRect(_renderer, &rect);
            }
            overlay->DrawKept(&changed);
            _overlaid.EndPaint(_overlaidKey);
        }
        _overlaid.Draw();
        return;
    }
    // Reached when there are backdrops but no picture of them, or when the overlaid picture can't
    // be fitted. Everything is then drawn directly, in the same order.
    drawBackdrops();
    overlay->DrawKept(nullptr);
}

void WorldRenderer::DescribeBackdrop(size_t count, const DrawContext& context, Color background,
                                     CachedPicture::Key& out) const {
    // Floats are compared by their exact bits, so 1.0 becomes 0x3F800000. A NaN with unchanged
    // bits matches itself, and 0.0 and -0.0 count as different, which costs only a repaint.
    const auto bits = [](float value) { return static_cast<uint64_t>(std::bit_cast<uint32_t>(value)); };
    out.clear();
    out.insert(out.end(),
               {static_cast<uint64_t>(context.width), static_cast<uint64_t>(context.height),
                bits(context.pixelsPerUnit), bits(context.viewCentre.x), bits(context.viewCentre.y),
                bits(background.r), bits(background.g), bits(background.b), bits(background.a)});
    // Each backdrop adds eight numbers to the nine above, so two backdrops give 25. They follow
    // draw order, so a swap of two backdrops changes the key as well. Any further property that
    // affects how a backdrop looks must show up here or in its revision, or the picture goes stale
    // unnoticed.
    for (size_t i = 0; i < count; ++i) {
        const Renderer& r = *_drawList[i].renderer;
        const Transform& t = r.transform();
        const Vector3 position = t.position();
        const Vector3 scale = t.lossyScale();
        out.insert(out.end(), {r.serial(), r.revision(), bits(position.x), bits(position.y), bits(position.z),
                               bits(scale.x), bits(scale.y), bits(t.rotation())});
    }
}

}  // namespace orb
