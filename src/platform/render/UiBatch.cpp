/*
 * Turns quads into a list of draw commands and replays ranges of that list through SDL. Begin
 * empties the list and reads the output size; AddRect and AddQuad then cull, sort and append
 * quads, stamping the clip in force into each command, so Draw does not need the clip stack. Mark
 * gives the positions that Draw, Bounds and Digest take as ranges. Geometry commands refer to the
 * shared vertex and index buffers by offset, so a recorded range can be drawn until the next
 * Begin.
 */
#include "platform/render/UiBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orb {
namespace {

// FNV-1a over raw bytes: cheap, and plenty to tell one frame's drawing from the next.
void Mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
}

// Takes the value's raw bytes, so T must have no padding: unset bytes could make equal values hash
// differently.
template <typename T>
void MixValue(uint64_t& hash, const T& value) {
    Mix(hash, &value, sizeof(value));
}

}  // namespace

UiBatch::UiBatch(SDL_Renderer* renderer) : _renderer(renderer) {
    // Starting sizes, not limits: the vectors grow as needed. 4096 vertices and 6144 indices both
    // hold 1024 quads, at 4 and 6 each.
    _commands.reserve(1024);
    _vertices.reserve(4096);
    _indices.reserve(6144);
    _clips.reserve(16);
}

void UiBatch::Begin() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _clips.clear();
    _runOpen = false;
    _drawCalls = 0;
    _quadCount = 0;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _screen = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

PixelBox UiBatch::Visible(const PixelBox& box) const {
    PixelBox shown = PixelBox::Intersect(box, _screen);
    if (!_clips.empty()) {
        shown = PixelBox::Intersect(shown, _clips.back());
    }
    return shown;
}

void UiBatch::StampClip(Command& command) const {
    // The command keeps its zeroed clip here, so two unclipped commands compare equal byte for
    // byte.
    if (_clips.empty()) {
        return;
    }
    const PixelBox& box = _clips.back();
    // Rounded outwards so that no partly covered pixel is lost: a box from x 10.4 to 20.2 becomes
    // left 10 and width 11.
    const int left = static_cast<int>(std::floor(box.x));
    const int top = static_cast<int>(std::floor(box.y));
    command.clipped = true;
    command.clip[0] = left;
    command.clip[1] = top;
    command.clip[2] = static_cast<int>(std::ceil(box.right())) - left;
    command.clip[3] = static_cast<int>(std::ceil(box.bottom())) - top;
}

void UiBatch::AddQuad(SDL_Texture* texture, const Vector2 (&corners)[4], Vector2 uvMin, Vector2 uvMax,
                      Color tint) {
    if (tint.a <= 0.0f) {
        return;
    }
    // Upright means unrotated with positive width and height. Mirrored or turned corners take the
    // geometry path, which gives each corner its own texture coordinate.
    const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                         corners[0].x == corners[3].x && corners[1].x == corners[2].x &&
                         corners[1].x > corners[0].x && corners[3].y > corners[0].y;
    if (upright) {
        AddUpright(texture, corners[0], corners[2], uvMin, uvMax, tint);
        return;
    }
    float left = corners[0].x;
    float top = corners[0].y;
    float right = left;
    float bottom = top;
    // A turned quad is tested by its bounding box, so it is kept even when only an empty corner of
    // that box is visible.
    for (const Vector2& corner : corners) {
        left = std::min(left, corner.x);
        top = std::min(top, corner.y);
        right = std::max(right, corner.x);
        bottom = std::max(bottom, corner.y);
    }
    const PixelBox box{left, top, right - left, bottom - top};
    const PixelBox shown = Visible(box);
    if (shown.empty()) {
        return;
    }
    Command probe;
    StampClip(probe);
    // Only the last command can grow, because its vertices and indices are the tail of the
    // buffers; anything that closes the run or changes texture or clip starts a new one.
    const bool joins = _runOpen && !_commands.empty() && _commands.back().geometry &&
                       _commands.back().texture == texture && _commands.back().clipped == probe.clipped &&
                       std::memcmp(_commands.back().clip, probe.clip, sizeof(probe.clip)) == 0;
    if (!joins) {
        probe.texture = texture;
        probe.geometry = true;
        probe.source[0] = static_cast<int>(_vertices.size());
        probe.source[2] = static_cast<int>(_indices.size());
        _commands.push_back(probe);
        _runOpen = true;
    }
    Command& run = _commands.back();
    run.shown = PixelBox::Union(run.shown, shown);
    const unsigned char r = Color::ToByte(tint.r);
    const unsigned char g = Color::ToByte(tint.g);
    const unsigned char b = Color::ToByte(tint.b);
    const unsigned char a = Color::ToByte(tint.a);
    // Indices count from the run's first vertex, which Draw passes as the base: the second quad of
    // a run starts at 4 and adds 4, 5, 6, 4, 6, 7.
    const int first = run.source[1];
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i) {
        _vertices.push_back({corners[i].x, corners[i].y, r, g, b, a, uvs[i].x, uvs[i].y});
    }
    for (int index : {0, 1, 2, 0, 2, 3}) {
        _indices.push_back(first + index);
    }
    run.source[1] += 4;
    run.source[3] += 6;
    ++_quadCount;
}

void UiBatch::AddUpright(SDL_Texture* texture, Vector2 topLeft, Vector2 bottomRight, Vector2 uvMin,
                         Vector2 uvMax, Color tint) {
    // Closed even when this quad turns out to be hidden. A later turned quad that joined a command
    // recorded before this one would be drawn under it.
    _runOpen = false;
    const PixelBox box{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    const PixelBox shown = Visible(box);
    if (shown.empty()) {
        return;
    }
    Command command;
    command.texture = texture;
    command.target[0] = box.x;
    command.target[1] = box.y;
    command.target[2] = box.width;
    command.target[3] = box.height;
    command.rgba[0] = Color::ToByte(tint.r);
    command.rgba[1] = Color::ToByte(tint.g);
    command.rgba[2] = Color::ToByte(tint.b);
    command.rgba[3] = Color::ToByte(tint.a);
    command.shown = shown;
    StampClip(command);
    if (texture) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        // Kept unrounded so that the size comes from the true extent: texels 10.4 to 20.6 give
        // start 10 and size 10, where rounding both edges would give 11.
        const float left = uvMin.x * static_cast<float>(width);
        const float top = uvMin.y * static_cast<float>(height);
        // A region that rounds to nothing still shows its texel, as the stretched middle of a slice.
        command.source[0] = static_cast<int>(std::lround(left));
        command.source[1] = static_cast<int>(std::lround(top));
        command.source[2] =
            std::max(1, static_cast<int>(std::lround(uvMax.x * static_cast<float>(width) - left)));
        command.source[3] =
            std::max(1, static_cast<int>(std::lround(uvMax.y * static_cast<float>(height) - top)));
    }
    _commands.push_back(command);
    ++_quadCount;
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
    _runOpen = false;
    // Each entry is already cut by those below it, so Visible and StampClip need only the top one.
    _clips.push_back(_clips.empty() ? box : PixelBox::Intersect(_clips.back(), box));
}

void UiBatch::PopClip() {
    _runOpen = false;
    if (!_clips.empty()) {
        _clips.pop_back();
    }
}

size_t UiBatch::Mark() {
    // A turned quad added later could otherwise join the last command and land in the range before
    // the mark.
    _runOpen = false;
    return _commands.size();
}

void UiBatch::ApplyClip(const Command& command) {
    // Skips the SDL call when this clip is the one last set.
    if (_appliedClip == command.clipped &&
        (!command.clipped || std::memcmp(_applied, command.clip, sizeof(_applied)) == 0)) {
        return;
    }
    _appliedClip = command.clipped;
    std::memcpy(_applied, command.clip, sizeof(_applied));
    if (!command.clipped) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // SDL reads an empty clip rectangle as no clip at all; a one-pixel box off screen clips everything.
    SDL_Rect rect{command.clip[0], command.clip[1], command.clip[2], command.clip[3]};
    if (rect.w <= 0 || rect.h <= 0) {
        rect = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(_renderer, &rect);
}

void UiBatch::Draw(size_t begin, size_t end) {
    static_assert(
        sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord),
        "the batch hands its vertices to SDL as they are");
    end = std::min(end, _commands.size());
    if (begin >= end) {
        return;
    }
    // Whatever drew in between may have left any clip: set the first one afresh.
    _appliedClip = !_commands[begin].clipped;
    for (size_t i = begin; i < end; ++i) {
        const Command& c = _commands[i];
        ApplyClip(c);
        ++_drawCalls;
        if (c.geometry) {
            if (c.texture) {
                // Tints come with the vertices; a modulation left on a shared texture would tint twice.
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            } else {
                // Plain quads blend by the renderer's draw mode, which is opaque unless told otherwise.
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            }
            SDL_RenderGeometry(_renderer, c.texture,
                               reinterpret_cast<const SDL_Vertex*>(_vertices.data() + c.source[0]),
                               c.source[1], _indices.data() + c.source[2], c.source[3]);
            continue;
        }
        const SDL_FRect target{c.target[0], c.target[1], c.target[2], c.target[3]};
        if (!c.texture) {
            // An opaque fill needs no blending, which the software renderer does several times slower.
            SDL_SetRenderDrawBlendMode(_renderer,
                                       c.rgba[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
            SDL_RenderFillRectF(_renderer, &target);
            continue;
        }
        const SDL_Rect source{c.source[0], c.source[1], c.source[2], c.source[3]};
        // Modulation stays on an SDL texture until it is changed, so both are set for each copy,
        // even a white one. The texture's own blend mode applies as it stands.
        SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
        SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
        SDL_RenderCopyF(_renderer, c.texture, &source, &target);
    }
    // Leaves the renderer unclipped for whatever draws next.
    SDL_RenderSetClipRect(_renderer, nullptr);
    _appliedClip = false;
}

void UiBatch::End() {
    Draw(0, Mark());
}

// Unites the parts left visible after culling, not the full quads. An empty range gives a default
// box.
PixelBox UiBatch::Bounds(size_t begin, size_t end) const {
    PixelBox box;
    for (size_t i = begin; i < end && i < _commands.size(); ++i) {
        box = PixelBox::Union(box, _commands[i].shown);
    }
    return box;
}

// Hashes field by field, since Command may have padding. Geometry offsets count too, so turned
// quads added or removed earlier in the batch also change the digest of a later range that has
// turned quads.
uint64_t UiBatch::Digest(size_t begin, size_t end) const {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = begin; i < end && i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        MixValue(hash, c.texture);
        MixValue(hash, c.source);
        MixValue(hash, c.target);
        MixValue(hash, c.clip);
        MixValue(hash, c.clipped);
        MixValue(hash, c.rgba);
        if (c.geometry) {
            // The indices repeat one pattern per quad, so the counts in source already settle them
            // and only the vertices need hashing.
            Mix(hash, _vertices.data() + c.source[0], sizeof(Vertex) * static_cast<size_t>(c.source[1]));
        }
    }
    return hash;
}

}  // namespace orb
