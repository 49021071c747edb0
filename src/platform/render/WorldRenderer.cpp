#include "platform/render/WorldRenderer.h"

#include <SDL.h>

#include <algorithm>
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

namespace orb {
namespace {

constexpr int kSoftDotPixels = 64;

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
      _softDot(MakeSoftDot()) {
    _drawList.reserve(1024);
    _backdropKey.reserve(64);
    _nextBackdropKey.reserve(64);
}

WorldRenderer::~WorldRenderer() {
    if (_hookTarget) {
        _hookTarget->target = nullptr;
    }
    if (_backdrop) {
        SDL_DestroyTexture(_backdrop);
    }
    Texture::ReleaseRenderer(_renderer);
}

void WorldRenderer::Install() {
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
    _drawList.clear();
    Camera* camera = Camera::MainOf(_scene);
    if (!camera) {
        if (!_warnedNoCamera) {
            Log::Warning("The world isn't drawn: no active camera is tagged \"MainCamera\"");
            _warnedNoCamera = true;
        }
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        return;
    }
    _warnedNoCamera = false;

    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return;
    }
    camera->setPixelSize(width, height);

    for (Renderer* r : Renderer::all()) {
        if (&r->scene() == &_scene && r->isActiveAndEnabled()) {
            _drawList.push_back({r, r->sortingOrder(), r->transform().position().z, r->serial()});
        }
    }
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
    for (size_t i = DrawBackdrop(context, camera->backgroundColor()); i < _drawList.size(); ++i) {
        _drawList[i].renderer->Draw(context);
    }
}

size_t WorldRenderer::DrawBackdrop(DrawContext& context, Color background) {
    const auto clear = [&] {
        SDL_SetRenderDrawColor(_renderer, Color::ToByte(background.r), Color::ToByte(background.g),
                               Color::ToByte(background.b), Color::ToByte(background.a));
        SDL_RenderClear(_renderer);
    };
    size_t count = 0;
    while (count < _drawList.size() && _drawList[count].renderer->backdrop()) {
        ++count;
    }
    if (count == 0) {
        clear();
        return 0;
    }
    if (!_backdrop || _backdropWidth != context.width || _backdropHeight != context.height) {
        if (_backdrop) {
            SDL_DestroyTexture(_backdrop);
        }
        _backdrop = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      context.width, context.height);
        _backdropWidth = context.width;
        _backdropHeight = context.height;
        _backdropKey.clear();
        if (!_backdrop) {
            Log::Warning(std::string("Backdrops are drawn every frame: no picture to keep them in (") +
                         SDL_GetError() + ")");
        }
    }
    if (!_backdrop) {
        clear();
        return 0;
    }
    DescribeBackdrop(count, context, background, _nextBackdropKey);
    if (_nextBackdropKey != _backdropKey) {
        SDL_Texture* screen = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, _backdrop);
        clear();
        for (size_t i = 0; i < count; ++i) {
            _drawList[i].renderer->Draw(context);
        }
        SDL_SetRenderTarget(_renderer, screen);
        SDL_SetTextureBlendMode(_backdrop, SDL_BLENDMODE_NONE);
        _backdropKey.swap(_nextBackdropKey);
    }
    // A plain copy instead of the clear: the picture holds the background too.
    SDL_RenderCopy(_renderer, _backdrop, nullptr, nullptr);
    return count;
}

void WorldRenderer::DescribeBackdrop(size_t count, const DrawContext& context, Color background,
                                     std::vector<double>& out) const {
    out.clear();
    out.insert(out.end(), {static_cast<double>(context.width), static_cast<double>(context.height),
                           context.pixelsPerUnit, context.viewCentre.x, context.viewCentre.y, background.r,
                           background.g, background.b, background.a});
    for (size_t i = 0; i < count; ++i) {
        const Renderer& r = *_drawList[i].renderer;
        const Transform& t = r.transform();
        const Vector3 position = t.position();
        const Vector3 scale = t.lossyScale();
        out.insert(out.end(), {static_cast<double>(r.serial()), static_cast<double>(r.revision()), position.x,
                               position.y, position.z, scale.x, scale.y, t.rotation()});
    }
}

}  // namespace orb
