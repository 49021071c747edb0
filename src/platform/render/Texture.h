#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/PixelBuffer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace orb {

// An image that sprites show: the pixels stay in memory and are uploaded to each SDL renderer that draws
// them, lazily, once. Whoever destroys an SDL renderer calls ReleaseRenderer first (WorldRenderer does).
class Texture {
  public:
    enum class Filter { Linear, Nearest };

    // Nothing (and a log line) when the file can't be read.
    static std::shared_ptr<Texture> FromPng(const std::string& path);
    static std::shared_ptr<Texture> FromPixels(PixelBuffer pixels, std::string name = "generated");
    // Procedural art, painted the first time its pixels are read or it is drawn: a headless run, which never
    // draws, pays nothing for it. paint must return a width × height image.
    using Painter = std::function<PixelBuffer()>;
    static std::shared_ptr<Texture> Painted(int width, int height, Painter paint, std::string name);

    explicit Texture(PixelBuffer pixels, std::string name = "generated");
    Texture(int width, int height, Painter paint, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    // Paints a Painted texture first.
    const PixelBuffer& pixels() const;
    // Whether the pixels exist yet (false for a Painted texture nobody has needed).
    bool painted() const { return !_paint; }
    // Replaces the image; renderers upload the new one at their next draw.
    void SetPixels(PixelBuffer pixels);
    Filter filter() const { return _filter; }
    void setFilter(Filter filter);

    // This texture on that renderer, uploaded on first use; nullptr (and one log line) when that fails.
    SDL_Texture* Acquire(SDL_Renderer* renderer);
    // Frees what every texture uploaded to this renderer; they upload again if drawn there later.
    static void ReleaseRenderer(SDL_Renderer* renderer);
    int uploadCount() const { return static_cast<int>(_uploads.size()); }

  private:
    void ReleaseUploads();

    std::string _name;
    int _width = 0;
    int _height = 0;
    mutable PixelBuffer _pixels;
    mutable Painter _paint;
    Filter _filter = Filter::Linear;
    // Usually one renderer; a short list beats a map.
    std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> _uploads;
    bool _uploadFailed = false;
};

}  // namespace orb
