#include "platform/render/WorldRenderer.h"

#include <SDL.h>

#include <algorithm>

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
}

WorldRenderer::~WorldRenderer() {
    if (_hookTarget) {
        _hookTarget->target = nullptr;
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

    const Color background = camera->backgroundColor();
    SDL_SetRenderDrawColor(_renderer, Color::ToByte(background.r), Color::ToByte(background.g),
                           Color::ToByte(background.b), Color::ToByte(background.a));
    SDL_RenderClear(_renderer);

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
    for (const DrawItem& item : _drawList) {
        item.renderer->Draw(context);
    }
}

}  // namespace orb
