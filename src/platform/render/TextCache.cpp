/*
 * Turns strings into textures and keeps them in a fixed set of slots for repeated requests. Get
 * tries the slot remembered by the caller's handle, then scans all slots, and failing that renders
 * over the least recently used one, so a returned image may be replaced by a later Get. One open
 * font serves all sizes, and UseSize switches it before measuring or rendering. Without a working
 * font, Get returns null and the measuring methods return fallback values.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace orb {

// Capacity is raised to at least 1, because Get needs a slot to replace and starts its search at
// slot 0.
TextCache::TextCache(SDL_Renderer* renderer, Settings settings)
    : _renderer(renderer),
      _fontPath(std::move(settings.fontPath)),
      _slots(static_cast<size_t>(std::max(settings.capacity, 1))) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text can't be drawn, SDL_ttf didn't start: ") + TTF_GetError());
        return;
    }
    // Noted apart from the font, so that TTF_Quit still balances TTF_Init when the font doesn't
    // open.
    _ttfStarted = true;
    _font = TTF_OpenFont(_fontPath.c_str(), 32);
    if (!_font) {
        Log::Error("Text can't be drawn, font '" + _fontPath + "' didn't open: " + TTF_GetError());
        return;
    }
    _fontPixelSize = 32;
}

// The textures belong to _renderer, so the cache has to be destroyed before that renderer. The
// font must close before TTF_Quit.
TextCache::~TextCache() {
    for (Slot& slot : _slots) {
        if (slot.image.texture) {
            SDL_DestroyTexture(slot.image.texture);
        }
    }
    if (_font) {
        TTF_CloseFont(_font);
    }
    if (_ttfStarted) {
        TTF_Quit();  // SDL_ttf counts starts and stops
    }
}

// Generation 0 stands for an unused slot. Slots whose rendering failed are counted too, since
// Render numbers a slot before it tries.
int TextCache::size() const {
    return static_cast<int>(
        std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.generation != 0; }));
}

bool TextCache::Matches(const Slot& slot, std::string_view text, int pixelSize) const {
    return slot.generation != 0 && slot.pixelSize == pixelSize && slot.text == text;
}

const TextCache::Image* TextCache::Use(int index, Handle* handle) {
    Slot& slot = _slots[static_cast<size_t>(index)];
    // The clock rises with each use, so the smallest lastUse marks the slot left alone longest.
    slot.lastUse = ++_clock;
    if (handle) {
        *handle = {this, index, slot.generation};
    }
    // A slot without a texture holds a failed text; asking again finds that slot and returns null
    // without another attempt.
    return slot.image.texture ? &slot.image : nullptr;
}

const TextCache::Image* TextCache::Get(std::string_view text, int pixelSize, Handle* handle) {
    if (text.empty() || !_font) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, kSmallestPixelSize, kLargestPixelSize);
    if (handle && handle->cache == this && handle->slot >= 0 && handle->slot < capacity()) {
        const Slot& remembered = _slots[static_cast<size_t>(handle->slot)];
        // Reusing a slot gives it a new generation, so an outdated handle fails here and falls
        // through to the scan.
        if (remembered.generation == handle->generation && Matches(remembered, text, pixelSize)) {
            return Use(handle->slot, handle);
        }
    }
    // A miss costs a rasterisation anyway, next to which a scan of the slots is nothing.
    int victim = 0;
    for (int i = 0; i < capacity(); ++i) {
        const Slot& slot = _slots[static_cast<size_t>(i)];
        if (Matches(slot, text, pixelSize)) {
            return Use(i, handle);
        }
        // With lastUse values 7, 3 and 5, slot 1 becomes the victim.
        if (slot.lastUse < _slots[static_cast<size_t>(victim)].lastUse) {
            victim = i;
        }
    }
    Slot& slot = _slots[static_cast<size_t>(victim)];
    // The old image is gone even when this fails. Use is skipped then, so lastUse stays low and
    // the slot remains first in line for replacement.
    if (!Render(slot, text, pixelSize)) {
        return nullptr;
    }
    return Use(victim, handle);
}

bool TextCache::UseSize(int pixelSize) {
    if (pixelSize != _fontPixelSize) {
        if (TTF_SetFontSize(_font, pixelSize) != 0) {
            Log::Error(std::string("Font size couldn't be set: ") + TTF_GetError());
            return false;
        }
        // Updated only after success, so a size that failed is tried again next time.
        _fontPixelSize = pixelSize;
    }
    return true;
}

int TextCache::MeasureWidth(std::string_view text, int pixelSize) {
    if (text.empty() || !_font || !UseSize(std::clamp(pixelSize, kSmallestPixelSize, kLargestPixelSize))) {
        return 0;
    }
    // A string_view need not end in NUL, which SDL_ttf requires, so the text is copied into a
    // reused string.
    _scratch.assign(text);
    int width = 0;
    int height = 0;
    return TTF_SizeUTF8(_font, _scratch.c_str(), &width, &height) == 0 ? width : 0;
}

int TextCache::LineSkip(int pixelSize) {
    // The fallback is the size as requested, before clamping, so lines still get a height without
    // a font.
    if (!_font || !UseSize(std::clamp(pixelSize, kSmallestPixelSize, kLargestPixelSize))) {
        return pixelSize;
    }
    return TTF_FontLineSkip(_font);
}

int TextCache::LineHeight(int pixelSize) {
    if (!_font || !UseSize(std::clamp(pixelSize, kSmallestPixelSize, kLargestPixelSize))) {
        return pixelSize;
    }
    return TTF_FontHeight(_font);
}

bool TextCache::Render(Slot& slot, std::string_view text, int pixelSize) {
    if (slot.image.texture) {
        SDL_DestroyTexture(slot.image.texture);
    }
    // Cleared before the steps that can fail, so the slot never keeps a pointer to the destroyed
    // texture.
    slot.image = {};
    slot.text.assign(text);  // also the NUL-terminated string SDL_ttf wants
    slot.pixelSize = pixelSize;
    slot.generation = _nextGeneration++;
    ++_renderCount;
    if (!UseSize(pixelSize)) {
        return false;
    }
    // Rendered in white, which takes on whatever colour it is multiplied by; the slot's key
    // therefore needs no colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(_font, slot.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Error("Text '" + slot.text + "' couldn't be rendered: " + TTF_GetError());
        return false;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("Text '" + slot.text + "' couldn't be uploaded: " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    slot.image = {texture, width, height};
    return true;
}

}  // namespace orb
