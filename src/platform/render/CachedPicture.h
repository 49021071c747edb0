#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/PixelBox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace orb {

// A screen-sized picture kept on one SDL renderer between frames and painted again only when what it shows
// changes, which its owner tells by a key of numbers (anything the picture depends on). Destroy it before
// its renderer.
class CachedPicture {
  public:
    using Key = std::vector<uint64_t>;

    CachedPicture(SDL_Renderer* renderer, std::string what);
    ~CachedPicture();
    CachedPicture(const CachedPicture&) = delete;
    CachedPicture& operator=(const CachedPicture&) = delete;

    // Makes the picture the screen's size; false (and one log line) when SDL can't make one, and then the
    // owner draws every frame instead.
    bool Fit(int width, int height);
    // Whether the picture must be painted again to show what the key describes.
    bool Stale(const Key& key) const { return !_painted || key != _key; }
    // Points the renderer at the picture; EndPaint points it back and keeps the key.
    void BeginPaint();
    void EndPaint(const Key& key);
    // Copies the whole picture onto the current target, replacing what is there.
    void Draw() const;
    // Copies the part of the picture in the box (whole pixels) to the same place.
    void DrawPart(const PixelBox& box) const;
    // Forgets what was painted, so the next key is stale.
    void Forget() { _painted = false; }

  private:
    SDL_Renderer* _renderer;
    std::string _what;
    SDL_Texture* _texture = nullptr;
    SDL_Texture* _screen = nullptr;
    int _width = 0;
    int _height = 0;
    bool _painted = false;
    bool _warned = false;
    Key _key;
};

}  // namespace orb
