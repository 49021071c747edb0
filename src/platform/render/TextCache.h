#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace orb {

// Rendered strings for one SDL renderer: each string at each pixel size is rasterised once (white, so a
// colour modulation tints it) and kept until it is the least recently used of a full cache.
class TextCache {
  public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int kSmallestPixelSize = 4;
    static constexpr int kLargestPixelSize = 512;

    struct Settings {
        std::string fontPath = kDefaultFontPath;
        // Most strings kept at once.
        int capacity = 256;
    };
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // Where a caller's string was last found, so a string that stays the same is found without a search.
    struct Handle {
        const TextCache* cache = nullptr;
        int slot = -1;
        uint64_t generation = 0;
    };

    // The font is opened here; without it every Get answers nullptr (with one log line).
    TextCache(SDL_Renderer* renderer, Settings settings);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The string rendered at the pixel size (clamped to the range above); nullptr for an empty string or
    // when rendering fails. The image stays valid until a later Get evicts it.
    const Image* Get(std::string_view text, int pixelSize, Handle* handle = nullptr);

    // The width in pixels the string takes at the pixel size, without rendering it; 0 without a font.
    int MeasureWidth(std::string_view text, int pixelSize);
    // The distance between two lines' baselines, and the height of one rendered line, at the pixel size.
    int LineSkip(int pixelSize);
    int LineHeight(int pixelSize);

    bool fontLoaded() const { return _font != nullptr; }
    int size() const;
    int capacity() const { return static_cast<int>(_slots.size()); }
    // Strings rasterised so far; a hit does not count.
    int64_t renderCount() const { return _renderCount; }

  private:
    struct Slot {
        std::string text;
        int pixelSize = 0;
        Image image;
        uint64_t generation = 0;  // 0: empty
        uint64_t lastUse = 0;
    };
    bool Matches(const Slot& slot, std::string_view text, int pixelSize) const;
    const Image* Use(int index, Handle* handle);
    bool Render(Slot& slot, std::string_view text, int pixelSize);
    bool UseSize(int pixelSize);

    SDL_Renderer* _renderer;
    std::string _fontPath;
    TTF_Font* _font = nullptr;
    int _fontPixelSize = 0;
    bool _ttfStarted = false;
    std::vector<Slot> _slots;
    uint64_t _clock = 0;
    uint64_t _nextGeneration = 1;
    int64_t _renderCount = 0;
    // A NUL-terminated copy for measuring; keeps its capacity.
    std::string _scratch;
};

}  // namespace orb
