#pragma once

#include "platform/widgets/LayoutGroup.h"

namespace orb {

// Stacks its active children from the top down, each spanning its width less the padding and keeping its
// own height; optionally grows its own height to hold them all (a scroll list's content).
class VerticalLayoutGroup : public LayoutGroup {
  public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    Padding padding() const { return _padding; }
    void setPadding(Padding padding) { _padding = padding; }
    float spacing() const { return _spacing; }
    void setSpacing(float spacing) { _spacing = spacing; }
    bool fitHeightToChildren() const { return _fitHeight; }
    void setFitHeightToChildren(bool fit) { _fitHeight = fit; }

    // The height the children need, padding included.
    float PreferredHeight() const;

    void Arrange(RectTransform& self, const Rect& rect) override;

  private:
    Padding _padding;
    float _spacing = 0.0f;
    bool _fitHeight = false;
};

}  // namespace orb
