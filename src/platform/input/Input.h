#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/input/Touch.h"

union SDL_Event;

namespace orb {

// The player's input as the game reads it once per frame: the primary mouse button and the current touches.
// Screen positions are pixels, y up from the bottom-left. The app feeds platform events in; tests and the
// built-in player inject them directly.
class Input {
  public:
    // Held and pressed-this-frame state of the primary (left) mouse button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    // A letter key ('a'..'z', either case) went down in this frame; key repeats don't count.
    static bool GetKeyDown(char letter);

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // The wheel's movement this frame: y > 0 away from the player.
    static Vector2 mouseScrollDelta();

    // The interface's part: a press that landed on the interface belongs to it. A consumed mouse press reads
    // as no press at all until the button is released; a consumed finger leaves touches() until it lifts.
    static void ConsumeMouse();
    static void ConsumeTouch(int64_t fingerId);
    static bool mouseConsumed();
    // What the player did, consumed or not, for the interface's event system.
    struct MouseState {
        bool held = false;
        bool down = false;
        bool up = false;
        Vector2 position;
    };
    static MouseState rawMouse();
    static const std::vector<Touch>& allTouches();
    // No button held, pressed or released, no wheel movement and no finger in this frame, consumed or not.
    static bool idle() { return s_idle; }

    // When false, touches reach only the touch list and never also act as mouse clicks.
    static bool simulateMouseWithTouches();
    static void setSimulateMouseWithTouches(bool simulate);

    // The app's part: the size of the screen in pixels, then once per frame BeginFrame before the platform
    // events of that frame are handed in.
    static void SetScreenSize(int width, int height);
    static Vector2 screenSize() { return s_screen; }
    static void BeginFrame();
    static void ProcessEvent(const SDL_Event& event);

    // Direct injection (screen pixels, y up), as the platform events would deliver them.
    static void InjectMouseButton(bool down, Vector2 position);
    static void InjectMouseMove(Vector2 position);
    static void InjectKeyDown(char letter);
    static void InjectMouseWheel(Vector2 delta);
    static void InjectTouchDown(int64_t fingerId, Vector2 position);
    static void InjectTouchMove(int64_t fingerId, Vector2 position);
    static void InjectTouchUp(int64_t fingerId, Vector2 position, bool canceled = false);
    // Forgets all state (between tests).
    static void Reset();

  private:
    // Read by every frame's checks for input, so kept where those checks read them inline.
    static inline bool s_idle = true;
    static inline Vector2 s_screen{540.0f, 960.0f};
    // Brings s_idle up to date after anything that can change it.
    static void SettleIdle();
};

}  // namespace orb
