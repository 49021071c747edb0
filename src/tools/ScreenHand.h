#pragma once

#include "platform/core/Vector.h"

namespace orb {

class RectTransform;
class ScrollRect;

// The built-in player's mouse on the game screen: it presses and releases where an element is drawn, and
// turns the wheel over a list until a row is in view. Everything goes through the input a real mouse feeds,
// so the interface's event system decides what each press does.
class ScreenHand {
  public:
    bool isDown() const { return _down; }
    // The button goes down in the middle of the element.
    void Down(const RectTransform& element);
    // The button comes up where it went down.
    void Release();
    // One notch of the wheel over the element's list, towards the element.
    static void ScrollTowards(const RectTransform& element);

    // The middle of an element, in screen pixels.
    static Vector2 CentreOf(const RectTransform& element);
    // The scroll list the element is in, if any.
    static const ScrollRect* ListOf(const RectTransform& element);
    // Inside its list's viewport from edge to edge (always, for an element outside lists).
    static bool IsInView(const RectTransform& element);

  private:
    bool _down = false;
    Vector2 _at;
};

}  // namespace orb
