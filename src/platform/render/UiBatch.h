#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/PixelBox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace orb {

// Records the interface's textured and plain quads, then draws them (all, or chosen runs of them). Upright
// ones become SDL copies and fills, which every SDL renderer queues and the software one draws fastest;
// turned ones that follow each other in one run with the same texture and clip become one geometry call.
// Quads that their clip or the screen hides entirely are dropped. The buffers are kept between frames, so a
// steady frame allocates nothing.
class UiBatch {
  public:
    explicit UiBatch(SDL_Renderer* renderer);
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }

    // Starts recording afresh for the renderer's current output.
    void Begin();
    // A quad given by its corners (top-left, top-right, bottom-right, bottom-left in SDL pixels) and the
    // matching texture coordinates (0..1); a null texture draws the tint as a plain colour.
    void AddQuad(SDL_Texture* texture, const Vector2 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color tint);
    // An upright quad.
    void AddRect(SDL_Texture* texture, const PixelBox& box, Vector2 uvMin, Vector2 uvMax, Color tint);
    // Clips what follows to the box (intersected with the clip already set) until the matching PopClip.
    void PushClip(const PixelBox& box);
    void PopClip();
    // Ends the current run: what was recorded so far is the commands [0, the result).
    size_t Mark();
    // Draws the commands [begin, end) as recorded.
    void Draw(size_t begin, size_t end);
    // Draws everything recorded (and ends the run).
    void End();

    // What the commands [begin, end) cover on screen, and a digest of everything they draw, so a run that
    // draws the same as last frame can be recognised.
    PixelBox Bounds(size_t begin, size_t end) const;
    uint64_t Digest(size_t begin, size_t end) const;

    // Draw calls sent to SDL since Begin, and quads recorded.
    int drawCalls() const { return _drawCalls; }
    int quadCount() const { return _quadCount; }

  private:
    struct Vertex {
        float x, y;
        unsigned char r, g, b, a;
        float u, v;
    };
    struct Command {
        SDL_Texture* texture = nullptr;
        // Copies: the texture's region; geometry: first vertex, vertex count, first index, index count.
        int source[4] = {0, 0, 0, 0};
        // Copies and fills: where on screen.
        float target[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // In whole pixels; clipped false: none.
        int clip[4] = {0, 0, 0, 0};
        bool clipped = false;
        bool geometry = false;
        unsigned char rgba[4] = {0, 0, 0, 0};
        PixelBox shown;
    };
    void AddUpright(SDL_Texture* texture, Vector2 topLeft, Vector2 bottomRight, Vector2 uvMin, Vector2 uvMax,
                    Color tint);
    // The visible part of a box under the current clip and the screen.
    PixelBox Visible(const PixelBox& box) const;
    void StampClip(Command& command) const;
    void ApplyClip(const Command& command);

    SDL_Renderer* _renderer;
    PixelBox _screen;
    std::vector<Command> _commands;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<PixelBox> _clips;
    // The geometry command that turned quads may still join, or none.
    bool _runOpen = false;
    bool _appliedClip = false;
    int _applied[4] = {0, 0, 0, 0};
    int _drawCalls = 0;
    int _quadCount = 0;
};

}  // namespace orb
