/*
 * Flattens the canvas trees of a scene into one list of nodes, filled afresh by each Build. Build
 * collects the outermost canvases, sorts them and has Visit walk each tree depth first, so a
 * node's index is its place in the drawing order and its descendants follow it directly. Matrix,
 * tint, alpha and clip come down from the parent's node, while clip rectangles sit in a second
 * list that nodes point into by index. HitTest and Find only read these lists, so they answer for
 * the last Build and rely on the elements it saw still existing.
 */
#include "platform/widgets/UiLayout.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"

namespace orb {
namespace {

// Rectangles that don't meet give a size of zero rather than a negative one: spans 0 to 10 and 20
// to 30 give a start of 20 and an end of 10, so the width is max(0, -10) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 min{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    const Vector2 max{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
    return {min, {std::max(0.0f, max.x - min.x), std::max(0.0f, max.y - min.y)}};
}

bool Lies(const SceneObject& object, const Scene& scene) {
    return &object.scene() == &scene && object.activeInHierarchy() && !object.destroyPending();
}

// The element of an object. RectTransform is final, so an exact type match finds it without the
// dynamic_cast per component a general lookup pays on every element of every pass.
RectTransform* RectOf(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (typeid(*component) == typeid(RectTransform) && !component->destroyPending()) {
            return static_cast<RectTransform*>(component.get());
        }
    }
    return nullptr;
}

}  // namespace

UiLayout::UiLayout() {
    _canvases.reserve(8);
    _nodes.reserve(512);
    _clips.reserve(16);
}

void UiLayout::Build(const Scene& scene, Vector2 screenSize) {
    _canvases.clear();
    _nodes.clear();
    _clips.clear();
    for (Canvas* canvas : Canvas::all()) {
        if (canvas->isActiveAndEnabled() && Lies(canvas->sceneObject(), scene)) {
            // A canvas inside another one is laid out as part of it.
            const SceneObject* parent = canvas->sceneObject().parent();
            bool nested = false;
            for (; parent && !nested; parent = parent->parent()) {
                nested = parent->GetComponent<Canvas>() != nullptr;
            }
            if (!nested) {
                _canvases.push_back(canvas);
            }
        }
    }
    // An insertion sort: stable like std::stable_sort, without its scratch buffer, and a handful of canvases.
    for (size_t i = 1; i < _canvases.size(); ++i) {
        for (size_t j = i; j > 0 && _canvases[j]->sortingOrder() < _canvases[j - 1]->sortingOrder(); --j) {
            std::swap(_canvases[j], _canvases[j - 1]);
        }
    }

    for (Canvas* canvas : _canvases) {
        if (canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay) {
            canvas->setScreenSize(screenSize);
        }
        const Vector2 screen = canvas->screenSize();
        const float scale = canvas->scaleFactor();
        // Written as a negated comparison so that a scale that is not a number is turned away too.
        if (screen.x <= 0.0f || screen.y <= 0.0f || !(scale > 0.0f)) {
            continue;  // a minimised window: nothing to lay out
        }
        Node root;
        // With scale 2 and a screen 600 high, the canvas point (10, 50) lands on SDL pixel (20,
        // 500).
        root.matrix = UiMatrix::CanvasToSdl(scale, screen.y);
        root.restingMatrix = root.matrix;
        root.scale = scale;
        const Rect canvasRect{{}, canvas->size()};
        for (const Transform* child : canvas->sceneObject().transform().children()) {
            SceneObject& object = child->sceneObject();
            if (!Lies(object, scene)) {
                continue;
            }
            if (auto* rect = RectOf(object)) {
                Visit(*rect, canvasRect, root);
            }
        }
    }
}

// The parent must not be a reference into _nodes, because the emplace_back below may move the
// vector; Build passes a local root and the recursion passes a local copy.
void UiLayout::Visit(RectTransform& rect, const Rect& parentRect, const Node& parent) {
    const size_t index = _nodes.size();
    _nodes.emplace_back();
    {
        Node& node = _nodes[index];
        node.rect = &rect;
        node.canvasRect = rect.RectIn(parentRect);
        node.scale = parent.scale;
        node.screenRect = {node.canvasRect.min * parent.scale, node.canvasRect.size * parent.scale};
        node.tint = parent.tint * rect.tint();
        node.alpha = parent.alpha * rect.alpha();
        // The strongest desaturation on the way down wins, whereas tint and alpha multiply.
        node.desaturation = std::max(parent.desaturation, rect.desaturation());
        node.clip = parent.childClip;
        node.childClip = parent.childClip;

        UiMatrix matrix = parent.matrix;
        const Transform& transform = rect.sceneObject().transform();
        const Vector2 pivot = node.canvasRect.PointAt(rect.pivot());
        const Vector3 scale = transform.localScale();
        if (scale.x != 1.0f || scale.y != 1.0f) {
            matrix = matrix.ScaledAbout(pivot, scale.x, scale.y);
        }
        if (transform.localRotation() != 0.0f) {
            matrix = matrix.RotatedAbout(pivot, transform.localRotation());
        }
        node.restingMatrix = matrix;
        // Children start from matrix, so they move along with this element's offset; restingMatrix
        // leaves out only the element's own offset, not those of its ancestors.
        node.matrix = rect.renderOffset() == Vector2{} ? matrix : matrix.Translated(rect.renderOffset());

        Graphic* graphic = rect.graphic();
        node.graphic = graphic && graphic->enabled() ? graphic : nullptr;
        node.hitsIgnored = parent.hitsIgnored || !rect.blocksRaycasts();
        node.hittable = node.graphic && node.graphic->raycastTarget() && !node.hitsIgnored;
        if (rect.clipsChildren()) {
            const Rect own = node.screenRect;
            // The new clip is already cut to the one around it, so a single index stands for the
            // whole chain of clips.
            _clips.push_back(node.clip >= 0 ? Intersect(_clips[static_cast<size_t>(node.clip)], own) : own);
            node.childClip = static_cast<int>(_clips.size()) - 1;
        }
    }
    // The group has to run before the children are visited, since it rewrites their rectangles.
    // This node's own rectangle is already taken, so a new size the group gives itself shows from
    // the next Build on.
    if (LayoutGroup* group = rect.layoutGroup(); group && group->isActiveAndEnabled()) {
        group->Arrange(rect, _nodes[index].canvasRect);
    }
    // Copies: the vector may grow under the references while the children are visited.
    const Node self = _nodes[index];
    for (const Transform* child : rect.sceneObject().transform().children()) {
        SceneObject& object = child->sceneObject();
        // The object's own flag is enough here: the walk only gets this far through active
        // parents.
        if (!object.activeSelf() || object.destroyPending()) {
            continue;
        }
        if (auto* childRect = RectOf(object)) {
            Visit(*childRect, self.canvasRect, self);
        }
    }
    // A leaf at index 4 gets 5. The node is looked up again by index because the visits may have
    // moved it.
    _nodes[index].subtreeEnd = static_cast<int>(_nodes.size());
}

// Walks the drawing order backwards, so the first match is the one drawn last, on top of the
// others.
SceneObject* UiLayout::HitTest(Vector2 point) const {
    for (size_t i = _nodes.size(); i-- > 0;) {
        const Node& node = _nodes[i];
        if (!node.hittable || !node.screenRect.Contains(point)) {
            continue;
        }
        if (node.clip >= 0 && !_clips[static_cast<size_t>(node.clip)].Contains(point)) {
            continue;
        }
        return &node.rect->sceneObject();
    }
    return nullptr;
}

const UiLayout::Node* UiLayout::Find(const RectTransform* rect) const {
    for (const Node& node : _nodes) {
        if (node.rect == rect) {
            return &node;
        }
    }
    return nullptr;
}

}  // namespace orb
