#include "platform/widgets/UiRenderer.h"

#include <SDL.h>

#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldRenderer.h"
#include "platform/storage/Resources.h"
#include "platform/widgets/Graphic.h"

namespace orb {

std::string UiRenderer::DefaultFontPath(bool bold) {
    return Resources::PathOf(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf").string();
}

UiRenderer::UiRenderer(Scene& scene, SDL_Renderer* renderer) : UiRenderer(scene, renderer, Settings()) {}

UiRenderer::UiRenderer(Scene& scene, SDL_Renderer* renderer, Settings settings)
    : _scene(scene),
      _renderer(renderer),
      _regular(renderer, {settings.regularFont.empty() ? DefaultFontPath(false) : settings.regularFont,
                          settings.textCacheCapacity}),
      _bold(renderer, {settings.boldFont.empty() ? DefaultFontPath(true) : settings.boldFont,
                       settings.textCacheCapacity}),
      _batch(renderer) {
    _clipEnds.reserve(16);
}

UiRenderer::~UiRenderer() {
    if (_hookTarget) {
        _hookTarget->ui = nullptr;
    }
    Texture::ReleaseRenderer(_renderer);
}

void UiRenderer::Install(WorldRenderer* world) {
    if (!_hookTarget) {
        _hookTarget = std::make_shared<HookTarget>(HookTarget{this, world});
    }
    _hookTarget->world = world;
    _scene.SetRenderHook([target = _hookTarget] {
        if (!target->ui) {
            return;
        }
        if (target->world) {
            target->world->Render();
        }
        target->ui->Render();
    });
}

void UiRenderer::Render() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return;
    }
    const float screenHeight = static_cast<float>(height);
    _layout.Build(_scene, {static_cast<float>(width), screenHeight});

    UiDrawContext context;
    context.batch = &_batch;
    context.renderer = _renderer;
    context.regularText = _regular.fontLoaded() ? &_regular : nullptr;
    context.boldText = _bold.fontLoaded() ? &_bold : context.regularText;
    _batch.Begin();
    _clipEnds.clear();
    const auto& nodes = _layout.nodes();
    const auto& clips = _layout.clips();
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        while (!_clipEnds.empty() && _clipEnds.back() <= i) {
            _batch.PopClip();
            _clipEnds.pop_back();
        }
        const UiLayout::Node& node = nodes[static_cast<size_t>(i)];
        if (node.graphic && node.alpha > 0.0f) {
            context.scale = node.scale;
            context.matrix = node.matrix;
            context.restingMatrix = node.restingMatrix;
            context.tint = node.tint;
            context.alpha = node.alpha;
            context.desaturation = node.desaturation;
            node.graphic->Populate(context, node.canvasRect);
        }
        if (node.childClip != node.clip) {
            const Rect& clip = clips[static_cast<size_t>(node.childClip)];
            _batch.PushClip({clip.min.x, screenHeight - clip.max().y, clip.size.x, clip.size.y});
            _clipEnds.push_back(node.subtreeEnd);
        }
    }
    _batch.End();
}

}  // namespace orb
