/*
 * Keeps a rendered picture in an SDL target texture so that an unchanged frame can be copied
 * instead of drawn again. The owner calls Fit with the screen size and, when Stale says so, draws
 * between BeginPaint and EndPaint; Draw or DrawPart then copies the result. The picture counts as
 * painted only from EndPaint on, and a change of size clears that.
 */
#include "platform/render/CachedPicture.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace orb {

CachedPicture::CachedPicture(SDL_Renderer* renderer, std::string what)
    : _renderer(renderer), _what(std::move(what)) {
    _key.reserve(64);
}

CachedPicture::~CachedPicture() {
    if (_texture) {
        SDL_DestroyTexture(_texture);
    }
}

bool CachedPicture::Fit(int width, int height) {
    if (_texture && _width == width && _height == height) {
        return true;
    }
    if (_texture) {
        SDL_DestroyTexture(_texture);
    }
    _texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    _width = width;
    _height = height;
    // The new texture holds nothing yet, so even an unchanged key must read as stale.
    _painted = false;
    // A null _texture fails the check at the top, so the next call tries again even at the same
    // size.
    if (!_texture) {
        if (!_warned) {
            Log::Warning(_what + " are drawn every frame: no picture to keep them in (" + SDL_GetError() +
                         ")");
            _warned = true;
        }
        return false;
    }
    // Copied over everything below it: no blending to pay for.
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
    return true;
}

void CachedPicture::BeginPaint() {
    // The current target may itself be a texture, so it is remembered for EndPaint to restore.
    _screen = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _texture);
}

void CachedPicture::EndPaint(const Key& key) {
    SDL_SetRenderTarget(_renderer, _screen);
    _screen = nullptr;
    // A copy, not a swap: both vectors keep their room, so repainting allocates nothing once warmed up.
    _key.assign(key.begin(), key.end());
    _painted = true;
}

void CachedPicture::Draw() const {
    if (_texture) {
        SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    }
}

void CachedPicture::DrawPart(const PixelBox& box) const {
    if (_texture) {
        const SDL_Rect rect{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
                            static_cast<int>(box.height)};
        SDL_RenderCopy(_renderer, _texture, &rect, &rect);
    }
}

}  // namespace orb
