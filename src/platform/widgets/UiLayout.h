#pragma once

#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/Color.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/UiMatrix.h"

namespace orb {

class Canvas;
class Graphic;
class RectTransform;
class Scene;
class SceneObject;

// The canvases of one scene laid out and flattened into drawing order (lower canvases first, parents
// before children): every active element with its rectangle, where it lands on screen and the clip it lies
// in. The event system builds one before Update to hit-test, the renderer one to draw. Its lists only grow,
// so a steady frame allocates nothing.
class UiLayout {
  public:
    struct Node {
        RectTransform* rect = nullptr;
        // The element's graphic when it is enabled, else null.
        Graphic* graphic = nullptr;
        Rect canvasRect;
        // In screen pixels, y up, as the pointer is given; turns and press offsets left out.
        Rect screenRect;
        UiMatrix matrix;
        UiMatrix restingMatrix;
        float scale = 1.0f;
        Color tint = Color::white();
        float alpha = 1.0f;
        float desaturation = 0.0f;
        // The clip (index into clips()) the element is drawn and hit in; -1 for none.
        int clip = -1;
        // The clip the element's children are in, when it clips them; else the same as clip.
        int childClip = -1;
        // One past the index of its last descendant.
        int subtreeEnd = 0;
        // It or an element above it lets the hit test pass through.
        bool hitsIgnored = false;
        // Its graphic is a raycast target and nothing above it lets hits pass.
        bool hittable = false;
    };

    UiLayout();

    // Lays out every active canvas of the scene. Canvases drawn over the screen take its size (pixels).
    void Build(const Scene& scene, Vector2 screenSize);

    const std::vector<Node>& nodes() const { return _nodes; }
    // Clip rectangles in screen pixels, y up.
    const std::vector<Rect>& clips() const { return _clips; }
    // The top-most hittable element under the screen point, or null.
    SceneObject* HitTest(Vector2 screenPoint) const;
    // The rectangle of the element laid out last in screen pixels (y up), if it was laid out.
    const Node* Find(const RectTransform* rect) const;

  private:
    void Visit(RectTransform& rect, const Rect& parentRect, const Node& parent);

    std::vector<Canvas*> _canvases;
    std::vector<Node> _nodes;
    std::vector<Rect> _clips;
};

}  // namespace orb
