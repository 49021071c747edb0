#pragma once

#include "platform/core/Component.h"
#include "platform/widgets/Rect.h"

namespace orb {

class RectTransform;

// Places the children of its element; the layout walk calls Arrange before it lays out the children.
class LayoutGroup : public Component {
  public:
    // rect: the element's own rectangle in canvas units.
    virtual void Arrange(RectTransform& self, const Rect& rect) = 0;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace orb
