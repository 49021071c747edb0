#include "platform/render/UiBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace orb {

PixelBox PixelBox::Intersect(const PixelBox& a, const PixelBox& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.right(), b.right());
    const float bottom = std::min(a.bottom(), b.bottom());
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

UiBatch::UiBatch(SDL_Renderer* renderer) : _renderer(renderer) {
    _vertices.reserve(4096);
    _indices.reserve(6144);
    _clips.reserve(16);
}

void UiBatch::Begin() {
    _vertices.clear();
    _indices.clear();
    _clips.clear();
    _texture = nullptr;
    _drawCalls = 0;
    _quadCount = 0;
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void UiBatch::AddQuad(SDL_Texture* texture, const Vector2 (&corners)[4], Vector2 uvMin, Vector2 uvMax,
                      Color tint) {
    if (tint.a <= 0.0f) {
        return;
    }
    const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                         corners[0].x == corners[3].x && corners[1].x == corners[2].x &&
                         corners[1].x > corners[0].x && corners[3].y > corners[0].y;
    if (upright) {
        DrawUpright(texture, corners[0], corners[2], uvMin, uvMax, tint);
        return;
    }
    if (texture != _texture) {
        Flush();
        _texture = texture;
    }
    const unsigned char r = Color::ToByte(tint.r);
    const unsigned char g = Color::ToByte(tint.g);
    const unsigned char b = Color::ToByte(tint.b);
    const unsigned char a = Color::ToByte(tint.a);
    const int first = static_cast<int>(_vertices.size());
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back({corners[i].x, corners[i].y, r, g, b, a, uvs[i].x, uvs[i].y});
    }
    for (int index : {0, 1, 2, 0, 2, 3}) {
        _indices.push_back(first + index);
    }
    ++_quadCount;
}

void UiBatch::DrawUpright(SDL_Texture* texture, Vector2 topLeft, Vector2 bottomRight, Vector2 uvMin,
                          Vector2 uvMax, Color tint) {
    // Upright quads take SDL's copy and fill, which its renderers (the software one above all) draw far
    // faster than triangles; SDL queues them in order with the geometry.
    Flush();
    const SDL_FRect target{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    const Uint8 r = Color::ToByte(tint.r);
    const Uint8 g = Color::ToByte(tint.g);
    const Uint8 b = Color::ToByte(tint.b);
    const Uint8 a = Color::ToByte(tint.a);
    ++_quadCount;
    ++_drawCalls;
    if (!texture) {
        SDL_SetRenderDrawBlendMode(_renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, r, g, b, a);
        SDL_RenderFillRectF(_renderer, &target);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float left = uvMin.x * static_cast<float>(width);
    const float top = uvMin.y * static_cast<float>(height);
    // A region that rounds to nothing still shows its texel, as the stretched middle of a slice.
    const SDL_Rect source{
        static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
        std::max(1, static_cast<int>(std::lround(uvMax.x * static_cast<float>(width) - left))),
        std::max(1, static_cast<int>(std::lround(uvMax.y * static_cast<float>(height) - top)))};
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_RenderCopyF(_renderer, texture, &source, &target);
}

void UiBatch::AddRect(SDL_Texture* texture, const PixelBox& box, Vector2 uvMin, Vector2 uvMax, Color tint) {
    if (box.empty()) {
        return;
    }
    const Vector2 corners[4] = {
        {box.x, box.y}, {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}};
    AddQuad(texture, corners, uvMin, uvMax, tint);
}

void UiBatch::PushClip(const PixelBox& box) {
    Flush();
    _clips.push_back(_clips.empty() ? box : PixelBox::Intersect(_clips.back(), box));
    ApplyClip();
}

void UiBatch::PopClip() {
    Flush();
    if (!_clips.empty()) {
        _clips.pop_back();
    }
    ApplyClip();
}

void UiBatch::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const PixelBox& box = _clips.back();
    const int left = static_cast<int>(std::floor(box.x));
    const int top = static_cast<int>(std::floor(box.y));
    // SDL reads an empty clip rectangle as no clip at all; a one-pixel box off screen clips everything.
    SDL_Rect rect{left, top, static_cast<int>(std::ceil(box.right())) - left,
                  static_cast<int>(std::ceil(box.bottom())) - top};
    if (rect.w <= 0 || rect.h <= 0) {
        rect = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(_renderer, &rect);
}

void UiBatch::Flush() {
    static_assert(
        sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord),
        "the batch hands its vertices to SDL as they are");
    if (_indices.empty()) {
        return;
    }
    if (_texture) {
        // Tints come with the vertices; a modulation left on a shared texture would tint twice.
        SDL_SetTextureColorMod(_texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(_texture, 255);
    } else {
        // Plain quads blend by the renderer's draw mode, which is opaque unless told otherwise.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(_renderer, _texture, reinterpret_cast<const SDL_Vertex*>(_vertices.data()),
                       static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

void UiBatch::End() {
    Flush();
    _texture = nullptr;
    if (!_clips.empty()) {
        _clips.clear();
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

}  // namespace orb
