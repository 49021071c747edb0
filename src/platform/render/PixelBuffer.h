#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Color.h"

namespace orb {

// An image in memory: RGBA8 pixels with straight alpha, rows from the top like image files. Generated art is
// painted into one (PixelPainter) and handed to a Texture; PNG files load into one.
class PixelBuffer {
  public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Color fill = Color::clear());

    // Nothing (and a log line) when the file can't be read or decoded.
    static std::optional<PixelBuffer> LoadPng(const std::string& path);
    // False (and a log line) when the file can't be written.
    bool SavePng(const std::string& path) const;

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    // Bytes per row.
    int pitch() const { return _width * 4; }
    const uint8_t* data() const { return _bytes.data(); }
    uint8_t* data() { return _bytes.data(); }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    // Clear outside the image.
    Color GetPixel(int x, int y) const;
    // Ignored outside the image.
    void SetPixel(int x, int y, Color color);
    // Lays color over the pixel with coverage (0..1) as extra opacity: the usual "over" of straight alpha.
    void BlendPixel(int x, int y, Color color, float coverage = 1.0f);
    void Fill(Color color);

  private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _bytes;
};

}  // namespace orb
