#pragma once

#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace orb {

// A rectangle in SDL pixels: left, top, width and height (y down).
struct PixelBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }
    static PixelBox Intersect(const PixelBox& a, const PixelBox& b);
};

// Draws the interface's textured and plain quads. Upright ones go to SDL as copies and fills, which every
// SDL renderer queues and the software one draws fastest; turned ones that follow each other with the same
// texture and clip go in one geometry call. The buffers are kept between frames, so a steady frame
// allocates nothing.
class UiBatch {
  public:
    explicit UiBatch(SDL_Renderer* renderer);
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }

    void Begin();
    // A quad given by its corners (top-left, top-right, bottom-right, bottom-left in SDL pixels) and the
    // matching texture coordinates (0..1); a null texture draws the tint as a plain colour.
    void AddQuad(SDL_Texture* texture, const Vector2 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color tint);
    // An upright quad.
    void AddRect(SDL_Texture* texture, const PixelBox& box, Vector2 uvMin, Vector2 uvMax, Color tint);
    // Clips what follows to the box (intersected with the clip already set) until the matching PopClip.
    void PushClip(const PixelBox& box);
    void PopClip();
    void End();

    // Geometry calls made since Begin.
    int drawCalls() const { return _drawCalls; }
    int quadCount() const { return _quadCount; }

  private:
    struct Vertex {
        float x, y;
        unsigned char r, g, b, a;
        float u, v;
    };
    void Flush();
    void ApplyClip();
    void DrawUpright(SDL_Texture* texture, Vector2 topLeft, Vector2 bottomRight, Vector2 uvMin, Vector2 uvMax,
                     Color tint);

    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<PixelBox> _clips;
    int _drawCalls = 0;
    int _quadCount = 0;
};

}  // namespace orb
