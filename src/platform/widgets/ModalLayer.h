#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/routine/Routine.h"

namespace orb {

class Image;
class SceneObject;

// The layer for panels and dialogs that take the whole screen's attention: while one is open, a dimmed
// blocker lies under the top-most one and over everything else, so nothing under it takes the pointer.
// Put it on an element that spans the screen, on a canvas drawn over the others.
class ModalLayer : public Component {
  public:
    Color dimColor() const { return _dimColor; }
    void setDimColor(Color color);
    // Seconds (real time) in which a panel opened on an empty layer fades in with the veil, and a panel
    // opened over another one fades in alone; 0, the default, shows them at once.
    float fadeSeconds() const { return _fadeSeconds; }
    void setFadeSeconds(float seconds) { _fadeSeconds = seconds; }

    // Shows the panel (a child of this element, reparented when it isn't) on top of the open ones.
    void Open(SceneObject* panel);
    // Hides it; the blocker moves under the next one down, or goes when none is left.
    void Close(SceneObject* panel);
    bool IsOpen(const SceneObject* panel) const;
    int openCount() const;
    SceneObject* top() const;
    Image* blocker() const { return _blocker; }

  protected:
    void Awake() override;

  private:
    void Restack();
    void FadeIn(SceneObject& panel, bool withVeil);
    // Ends a fade under way at full opacity, so nothing open stays see-through.
    void FinishFade();

    Color _dimColor{0.0f, 0.0f, 0.0f, 0.55f};
    float _fadeSeconds = 0.0f;
    RoutineId _fade;
    Image* _blocker = nullptr;
    std::vector<Ref<SceneObject>> _open;
};

}  // namespace orb
