/*
 * Holds an image's pixels in memory and hands out one SDL texture per renderer, made at the first
 * Acquire there. The pixels are given ready or come from a painter that runs when they are first
 * read. The constructors enter the object in a shared list and the destructor takes it out, which
 * is how ReleaseRenderer reaches every texture's uploads. It has to run before the renderer is
 * destroyed, because SDL frees a renderer's textures along with it.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace orb {
namespace {

// Every live texture, so a renderer that goes away can take its uploads with it.
std::vector<Texture*>& LiveTextures() {
    // Built on the first call, so it outlives even a static Texture, whose constructor calls this
    // before it finishes.
    static std::vector<Texture*> textures;
    return textures;
}

SDL_ScaleMode ToSdl(Texture::Filter filter) {
    return filter == Texture::Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromPng(const std::string& path) {
    std::optional<PixelBuffer> pixels = PixelBuffer::LoadPng(path);
    if (!pixels) {
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*pixels), path);
}

std::shared_ptr<Texture> Texture::FromPixels(PixelBuffer pixels, std::string name) {
    return std::make_shared<Texture>(std::move(pixels), std::move(name));
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, Painter paint, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(paint), std::move(name));
}

// Members initialise in declaration order, so the sizes are read before pixels is moved from.
Texture::Texture(PixelBuffer pixels, std::string name)
    : _name(std::move(name)), _width(pixels.width()), _height(pixels.height()), _pixels(std::move(pixels)) {
    LiveTextures().push_back(this);
}

Texture::Texture(int width, int height, Painter paint, std::string name)
    : _name(std::move(name)), _width(width), _height(height), _paint(std::move(paint)) {
    LiveTextures().push_back(this);
}

const PixelBuffer& Texture::pixels() const {
    if (_paint) {
        // The painter is cleared before it runs, so a nested pixels() call returns instead of
        // painting again. A moved-from function need not be empty, hence the explicit nullptr.
        Painter paint = std::move(_paint);
        _paint = nullptr;
        _pixels = paint();
        if (_pixels.width() != _width || _pixels.height() != _height) {
            Log::Error("Texture '" + _name + "' was painted at the wrong size");
        }
    }
    return _pixels;
}

Texture::~Texture() {
    ReleaseUploads();
    auto& live = LiveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Drops a painter that has not run, as it would later overwrite the new image, and lets a failed
// upload be tried again. SDL textures handed out earlier are destroyed.
void Texture::SetPixels(PixelBuffer pixels) {
    _paint = nullptr;
    _width = pixels.width();
    _height = pixels.height();
    _pixels = std::move(pixels);
    _uploadFailed = false;
    ReleaseUploads();
}

void Texture::setFilter(Filter filter) {
    _filter = filter;
    for (auto& [renderer, texture] : _uploads) {
        SDL_SetTextureScaleMode(texture, ToSdl(filter));
    }
}

SDL_Texture* Texture::Acquire(SDL_Renderer* renderer) {
    for (auto& [owner, texture] : _uploads) {
        if (owner == renderer) {
            return texture;
        }
    }
    // One failed upload stops new uploads to every renderer until SetPixels. An empty image gives
    // nullptr without a log line or that mark.
    if (_uploadFailed || pixels().empty() || !renderer) {
        return nullptr;
    }
    // Sized from the pixels, not from _width and _height, which differ after a painting of the
    // wrong size.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             _pixels.width(), _pixels.height());
    if (!texture || SDL_UpdateTexture(texture, nullptr, _pixels.data(), _pixels.pitch()) != 0) {
        Log::Error("Texture '" + _name + "' couldn't be uploaded: " + SDL_GetError());
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        _uploadFailed = true;  // once is enough for the log
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, ToSdl(_filter));
    _uploads.emplace_back(renderer, texture);
    return texture;
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    for (Texture* texture : LiveTextures()) {
        auto& uploads = texture->_uploads;
        for (auto it = uploads.begin(); it != uploads.end();) {
            if (it->first == renderer) {
                SDL_DestroyTexture(it->second);
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void Texture::ReleaseUploads() {
    for (auto& [renderer, texture] : _uploads) {
        SDL_DestroyTexture(texture);
    }
    _uploads.clear();
}

}  // namespace orb
