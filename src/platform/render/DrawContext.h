#pragma once

#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/PixelBox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace orb {

class Camera;
class TextCache;
class Texture;
struct PixelRect;

// What a renderer component draws with during one frame: the SDL renderer, the camera's mapping from world
// to SDL pixels (origin top-left, y down), and shared resources. Filled in by the world renderer.
struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    const Camera* camera = nullptr;
    int width = 0;
    int height = 0;
    // SDL pixels per world unit.
    float pixelsPerUnit = 1.0f;
    // The world point at the centre of the screen.
    Vector2 viewCentre;
    // Null when no font could be opened; text is then skipped.
    TextCache* text = nullptr;
    // A white dot that fades out towards its rim, for particles.
    Texture* softDot = nullptr;
    // When set, draws only measure: each appends the screen box it would cover and draws nothing.
    std::vector<PixelBox>* measured = nullptr;

    Vector2 WorldToSdl(Vector3 world) const {
        return {(world.x - viewCentre.x) * pixelsPerUnit + static_cast<float>(width) * 0.5f,
                static_cast<float>(height) * 0.5f - (world.y - viewCentre.y) * pixelsPerUnit};
    }
    // Whether a disc of this radius (SDL pixels) around the point touches the screen.
    bool Visible(Vector2 sdlCentre, float radius) const {
        return sdlCentre.x + radius >= 0.0f && sdlCentre.y + radius >= 0.0f &&
               sdlCentre.x - radius <= static_cast<float>(width) &&
               sdlCentre.y - radius <= static_cast<float>(height);
    }

    // Draws the region (the whole texture when null) with size sizePx, so that the point pivotPx of it (from
    // its top-left, before flipping) lands on sdlPosition, turned counter-clockwise by degrees about that
    // point, tinted. Returns false when SDL refused the draw.
    bool DrawTexture(SDL_Texture* texture, const PixelRect* region, Vector2 sdlPosition, Vector2 sizePx,
                     Vector2 pivotPx, float degrees, bool flipX, bool flipY, Color tint) const;
};

}  // namespace orb
