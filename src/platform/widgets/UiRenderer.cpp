/*
 * Draws a scene's interface by recording its graphics into one batch and then playing back ranges
 * of it. Prepare lays out the scene and records a part, with its box and digest, for each visible
 * graphic that drew something. Render alone draws them all live. With a world, ChooseKept splits
 * the parts between a cached picture and the live frame, KeptChanged finds the area of the picture
 * to repaint, and DrawKept and DrawLive play the two halves. Prepare must come first, and
 * ChooseKept before KeptChanged and DrawKept, which compare and store what it chose.
 */
#include "platform/widgets/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldRenderer.h"
#include "platform/storage/Resources.h"
#include "platform/widgets/Graphic.h"

namespace orb {

std::string UiRenderer::DefaultFontPath(bool bold) {
    return Resources::PathOf(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf").string();
}

UiRenderer::UiRenderer(Scene& scene, SDL_Renderer* renderer) : UiRenderer(scene, renderer, Settings()) {}

UiRenderer::UiRenderer(Scene& scene, SDL_Renderer* renderer, Settings settings)
    : _scene(scene),
      _renderer(renderer),
      _regular(renderer, {settings.regularFont.empty() ? DefaultFontPath(false) : settings.regularFont,
                          settings.textCacheCapacity}),
      _bold(renderer, {settings.boldFont.empty() ? DefaultFontPath(true) : settings.boldFont,
                       settings.textCacheCapacity}),
      _batch(renderer) {
    _clipEnds.reserve(16);
    _parts.reserve(512);
    _history.reserve(512);
    _nextHistory.reserve(512);
    _keptNow.reserve(512);
    _inPicture.reserve(512);
    _liveBoxes.reserve(512);
}

UiRenderer::~UiRenderer() {
    // The scene's hook shares the target and may outlive this object; the null makes it return
    // without drawing.
    if (_hookTarget) {
        _hookTarget->ui = nullptr;
    }
    Texture::ReleaseRenderer(_renderer);
}

void UiRenderer::Install(WorldRenderer* world) {
    // A second Install reuses the target, so hooks set earlier see the new world as well.
    if (!_hookTarget) {
        _hookTarget = std::make_shared<HookTarget>(HookTarget{this, world});
    }
    _hookTarget->world = world;
    _scene.SetRenderHook([target = _hookTarget] {
        if (!target->ui) {
            return;
        }
        if (target->world) {
            target->world->Render(target->ui);
        } else {
            target->ui->Render();
        }
    });
}

void UiRenderer::Render() {
    // Drawn without the world, the interface still gives the scene its notice before a draw.
    _scene.onBeforeDraw();
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return;
    }
    // Prepare marks every part as not kept and nothing here chooses, so DrawLive draws them all.
    Prepare(width, height);
    DrawLive();
}

void UiRenderer::Prepare(int width, int height) {
    // A frame drawn without choosing breaks every element's run of same frames.
    if (!_chose) {
        _history.clear();
    }
    // Only ChooseKept sets this again. If it hasn't run by the next Prepare, the history is
    // dropped there.
    _chose = false;
    _parts.clear();
    _keptCount = 0;
    _batch.Begin();
    if (width <= 0 || height <= 0) {
        return;
    }
    const float screenHeight = static_cast<float>(height);
    _screen = {0.0f, 0.0f, static_cast<float>(width), screenHeight};
    _layout.Build(_scene, {static_cast<float>(width), screenHeight});

    UiDrawContext context;
    context.batch = &_batch;
    context.renderer = _renderer;
    context.regularText = _regular.fontLoaded() ? &_regular : nullptr;
    // Without a bold font, bold text falls back to the regular one, which may itself be null.
    context.boldText = _bold.fontLoaded() ? &_bold : context.regularText;
    _clipEnds.clear();
    const auto& nodes = _layout.nodes();
    const auto& clips = _layout.clips();
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        // Closes each clip whose subtree ends before this node. Several can end at once: clips
        // opened at nodes 2 and 3 that both end at 6 are popped together at node 6. Inner clips
        // end no later than outer ones, so checking the back is enough.
        while (!_clipEnds.empty() && _clipEnds.back() <= i) {
            _batch.PopClip();
            _clipEnds.pop_back();
        }
        const UiLayout::Node& node = nodes[static_cast<size_t>(i)];
        if (node.graphic && node.alpha > 0.0f) {
            context.scale = node.scale;
            context.matrix = node.matrix;
            context.restingMatrix = node.restingMatrix;
            context.tint = node.tint;
            context.alpha = node.alpha;
            context.desaturation = node.desaturation;
            const size_t begin = _batch.Mark();
            node.graphic->Populate(context, node.canvasRect);
            const size_t end = _batch.Mark();
            if (end > begin) {
                _parts.push_back(
                    {node.graphic, begin, end, _batch.Bounds(begin, end), _batch.Digest(begin, end), false});
            }
        }
        // Opened after the element's own graphic is recorded, so the clip holds its descendants
        // but not itself. This also runs for an element with no graphic or zero alpha.
        if (node.childClip != node.clip) {
            const Rect& clip = clips[static_cast<size_t>(node.childClip)];
            // Flips y up to y down: on a screen 600 high, a clip from y 100 to 250 becomes top
            // 350, height 150.
            _batch.PushClip({clip.min.x, screenHeight - clip.max().y, clip.size.x, clip.size.y});
            _clipEnds.push_back(node.subtreeEnd);
        }
    }
    _batch.Mark();
}

void UiRenderer::ChooseKept(std::span<const PixelBox> worldBoxes) {
    // Everything moving lies inside this; most elements (the panels round the field) are outside it.
    PixelBox moving;
    for (const PixelBox& box : worldBoxes) {
        moving = PixelBox::Union(moving, box);
    }
    const auto touches = [&](const PixelBox& box) {
        // The test against the union is a cheap way out before the boxes are tried one by one.
        // With no world boxes the answer is false for every part.
        return box.Overlaps(moving) &&
               std::any_of(worldBoxes.begin(), worldBoxes.end(),
                           [&](const PixelBox& world) { return world.Overlaps(box); });
    };
    _liveBoxes.clear();
    _nextHistory.clear();
    _keptNow.clear();
    for (Part& part : _parts) {
        const auto byGraphic = [](const History& entry, const Graphic* graphic) {
            return entry.graphic < graphic;
        };
        // The binary search relies on the history having been sorted by graphic at the end of the
        // last call.
        const auto last = std::lower_bound(_history.begin(), _history.end(), part.graphic, byGraphic);
        History history{part.graphic, part.digest, 0};
        // Drawn last frame exactly so: one more frame the same.
        if (last != _history.end() && last->graphic == part.graphic && last->digest == part.digest) {
            // The first frame counts as 0, so an element is kept from its 61st same frame at the
            // earliest. The cap stops the count from growing without end.
            history.sameFrames = std::min(last->sameFrames + 1, kSettleFrames);
        }
        // Something moving under it starts its wait again, so a ball passing by doesn't repaint the
        // picture on every frame it comes and goes.
        if (touches(part.box)) {
            history.sameFrames = 0;
        }
        // It may go under the world's moving things only if none of them, and no element drawn before it
        // and left live, lies under it: then drawing it first changes nothing.
        part.kept = history.sameFrames >= kSettleFrames &&
                    std::none_of(_liveBoxes.begin(), _liveBoxes.end(),
                                 [&](const PixelBox& live) { return live.Overlaps(part.box); });
        _nextHistory.push_back(history);
        if (part.kept) {
            _keptNow.push_back({part.graphic, part.digest, part.box});
            ++_keptCount;
        } else {
            // Later parts that overlap this box must stay live too: a still label over a changing
            // panel would otherwise be drawn first and end up beneath it.
            _liveBoxes.push_back(part.box);
        }
    }
    // Sorted by element, for the next frame's look-ups; the two lists keep their room, so nothing allocates.
    std::sort(_nextHistory.begin(), _nextHistory.end(),
              [](const History& a, const History& b) { return a.graphic < b.graphic; });
    _history.swap(_nextHistory);
    _chose = true;
}

// Returns true with the area to repaint, or false when the picture can stay. _inPicture isn't
// updated on true; DrawKept does that, so until it runs the same difference is reported again.
bool UiRenderer::KeptChanged(PixelBox& changed) {
    const auto same = [](const Drawn& a, const Drawn& b) {
        return a.graphic == b.graphic && a.digest == b.digest && a.box.x == b.box.x && a.box.y == b.box.y &&
               a.box.width == b.box.width && a.box.height == b.box.height;
    };
    if (std::equal(_keptNow.begin(), _keptNow.end(), _inPicture.begin(), _inPicture.end(), same)) {
        return false;
    }
    const auto find = [](const std::vector<Drawn>& list, const Graphic* graphic) {
        return std::find_if(list.begin(), list.end(), [&](const Drawn& d) { return d.graphic == graphic; });
    };
    PixelBox dirty;
    for (const Drawn& now : _keptNow) {
        const auto before = find(_inPicture, now.graphic);
        if (before == _inPicture.end() || !same(*before, now)) {
            dirty = PixelBox::Union(dirty, now.box);
            // The old box counts as well, since an element that moved or shrank leaves pixels
            // behind there.
            if (before != _inPicture.end()) {
                dirty = PixelBox::Union(dirty, before->box);
            }
        }
    }
    for (const Drawn& before : _inPicture) {
        if (find(_keptNow, before.graphic) == _keptNow.end()) {
            dirty = PixelBox::Union(dirty, before.box);
        }
    }
    // Those that stayed the same must stay in the same order, or they would need drawing again in the new.
    auto a = _keptNow.begin();
    auto b = _inPicture.begin();
    // Walks both lists side by side, skipping new, altered and removed elements. With A, B, C kept
    // now and B, A, C in the picture, the first pair differs and the whole screen is repainted; A,
    // X, B against A, B passes, as X is skipped.
    while (true) {
        const auto unchanged = [&](const std::vector<Drawn>& other) {
            return [&](const Drawn& d) {
                const auto match = find(other, d.graphic);
                return match != other.end() && same(*match, d);
            };
        };
        a = std::find_if(a, _keptNow.end(), unchanged(_inPicture));
        b = std::find_if(b, _inPicture.end(), unchanged(_keptNow));
        if (a == _keptNow.end() || b == _inPicture.end()) {
            if (a != _keptNow.end() || b != _inPicture.end()) {
                dirty = _screen;
            }
            break;
        }
        if (a->graphic != b->graphic) {
            dirty = _screen;
            break;
        }
        ++a;
        ++b;
    }
    // Grown to whole pixels and over every kept part it touches, so none is drawn cut.
    bool grew = true;
    // Taking in one part can make the area touch another, so this repeats until no kept part is
    // cut. The area only grows, and a part taken in stays inside, so the loop ends.
    while (grew) {
        const float left = std::floor(dirty.x);
        const float top = std::floor(dirty.y);
        dirty = {left, top, std::ceil(dirty.right()) - left, std::ceil(dirty.bottom()) - top};
        grew = false;
        for (const Drawn& now : _keptNow) {
            const bool inside = now.box.x >= dirty.x && now.box.y >= dirty.y &&
                                now.box.right() <= dirty.right() && now.box.bottom() <= dirty.bottom();
            if (!inside && now.box.Overlaps(dirty)) {
                dirty = PixelBox::Union(dirty, now.box);
                grew = true;
            }
        }
    }
    changed = PixelBox::Intersect(dirty, _screen);
    // The changes lie wholly off the screen. The new list is stored even so, or the next frame
    // would find the same difference again.
    if (changed.empty()) {
        _inPicture.assign(_keptNow.begin(), _keptNow.end());
        return false;
    }
    return true;
}

void UiRenderer::DrawKept(const PixelBox* within) {
    for (const Part& part : _parts) {
        // A part that overlaps the area is played whole, not cut to it; a null area plays every
        // kept part.
        if (part.kept && (!within || part.box.Overlaps(*within))) {
            _batch.Draw(part.begin, part.end);
        }
    }
    // Copied into room kept from frame to frame.
    _inPicture.assign(_keptNow.begin(), _keptNow.end());
}

void UiRenderer::DrawLive() {
    // Runs of live parts go to the batch together.
    size_t i = 0;
    while (i < _parts.size()) {
        if (_parts[i].kept) {
            ++i;
            continue;
        }
        size_t j = i;
        // Only parts that meet end to end are joined. Live parts 0 to 4 and 4 to 7, a kept one 7
        // to 9 and a live one 9 to 12 give two draws: 0 to 7 and 9 to 12.
        while (j + 1 < _parts.size() && !_parts[j + 1].kept && _parts[j + 1].begin == _parts[j].end) {
            ++j;
        }
        _batch.Draw(_parts[i].begin, _parts[j].end);
        i = j + 1;
    }
}

}  // namespace orb
