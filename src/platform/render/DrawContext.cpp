#include "platform/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"

namespace orb {

bool DrawContext::DrawTexture(SDL_Texture* texture, const PixelRect* region, Vector2 sdlPosition,
                              Vector2 sizePx, Vector2 pivotPx, float degrees, bool flipX, bool flipY,
                              Color tint) const {
    if (!texture || sizePx.x <= 0.0f || sizePx.y <= 0.0f || tint.a <= 0.0f) {
        return true;
    }
    // SDL mirrors the image inside its rectangle; mirror the pivot too so the image flips about it.
    const SDL_FPoint centre{flipX ? sizePx.x - pivotPx.x : pivotPx.x,
                            flipY ? sizePx.y - pivotPx.y : pivotPx.y};
    const SDL_FRect target{sdlPosition.x - centre.x, sdlPosition.y - centre.y, sizePx.x, sizePx.y};
    if (measured) {
        // A turned image stays within the circle through its farthest corner; a pixel more for rounding.
        PixelBox box{target.x - 1.0f, target.y - 1.0f, target.w + 2.0f, target.h + 2.0f};
        if (degrees != 0.0f) {
            const float reach =
                std::hypot(std::max(centre.x, sizePx.x - centre.x), std::max(centre.y, sizePx.y - centre.y)) +
                1.0f;
            box = {sdlPosition.x - reach, sdlPosition.y - reach, reach * 2.0f, reach * 2.0f};
        }
        measured->push_back(box);
        return true;
    }
    SDL_Rect source;
    if (region) {
        source = {region->x, region->y, region->width, region->height};
    }
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, Color::ToByte(tint.a));
    // SDL turns clockwise on its y-down screen, which is counter-clockwise in the world.
    return SDL_RenderCopyExF(renderer, texture, region ? &source : nullptr, &target,
                             -static_cast<double>(degrees), &centre,
                             static_cast<SDL_RendererFlip>(flip)) == 0;
}

}  // namespace orb
