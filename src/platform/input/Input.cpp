/*
 * Keeps one process-wide record of mouse, wheel, finger and letter-key input, from which the
 * getters answer. ProcessEvent converts SDL events to screen pixels with y up and passes them to
 * the Inject methods, so injected input takes the same path as real input. BeginFrame has to run
 * before a frame's events, because it clears what lasts one frame and drops lifted fingers.
 * Consuming input hides it from the game's getters but leaves it visible through rawMouse and
 * allTouches.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>

namespace orb {
namespace {

struct InputState {
    bool mouseHeld = false;
    bool mouseDown = false;
    bool mouseUp = false;
    Vector2 mouse;
    bool mouseConsumed = false;
    Vector2 scroll;
    std::vector<Touch> touches;
    // The fingers the interface took, and touches less those, rebuilt when either changes.
    std::vector<int64_t> consumedFingers;
    std::vector<Touch> gameTouches;
    bool gameTouchesStale = false;
    bool simulateMouse = true;
    // Letters pressed this frame, bit 0 for 'a'.
    uint32_t lettersDown = 0;
};

// Maps a letter of either case to its bit number: 'C' gives 2, so its mask is 4. Anything else
// gives -1, which callers must rule out before shifting.
int LetterIndex(char letter) {
    if (letter >= 'A' && letter <= 'Z') {
        letter = static_cast<char>(letter - 'A' + 'a');
    }
    return letter >= 'a' && letter <= 'z' ? letter - 'a' : -1;
}

InputState MakeState() {
    InputState s;
    // Room for ten fingers up front, so that many touches need no allocation in the middle of a
    // frame.
    s.touches.reserve(10);
    s.consumedFingers.reserve(10);
    s.gameTouches.reserve(10);
    return s;
}

// Made before main rather than on first use: the getters are read several times a frame, and a function's
// own static costs each of them a guard check and a call.
InputState gState = MakeState();

inline InputState& State() {
    return gState;
}

// Finds the live contact of a finger. Ended and canceled entries stay listed until the next
// BeginFrame, so one id can occur twice and the finished entry must be passed over.
Touch* FindTouch(int64_t fingerId) {
    for (Touch& touch : State().touches) {
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended &&
            touch.phase != TouchPhase::Canceled) {
            return &touch;
        }
    }
    return nullptr;
}

// SDL gives touch positions as fractions of the window, y down.
Vector2 FromNormalised(float x, float y) {
    // On a 540 by 960 screen, (0.5, 0.25) becomes (270, 720).
    const Vector2 screen = Input::screenSize();
    return {x * screen.x, (1.0f - y) * screen.y};
}

Vector2 FromWindowPixel(int x, int y) {
    const Vector2 screen = Input::screenSize();
    int windowWidth = 0;
    int windowHeight = 0;
    // With no window under the mouse both sizes stay 0 and the scale falls back to 1, which also
    // avoids dividing by zero.
    if (SDL_Window* window = SDL_GetMouseFocus()) {
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    }
    // Window points and renderer pixels differ on high-density screens.
    const float sx = windowWidth > 0 ? screen.x / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? screen.y / static_cast<float>(windowHeight) : 1.0f;
    // With a 270 by 480 window on a 540 by 960 screen the scale is 2, so (100, 80) becomes (200,
    // 800).
    return {static_cast<float>(x) * sx, screen.y - static_cast<float>(y) * sy};
}

// Touches less the fingers the interface took, rebuilt when either changed.
const std::vector<Touch>& GameTouches(InputState& state) {
    if (state.gameTouchesStale) {
        state.gameTouches.clear();
        for (const Touch& touch : state.touches) {
            if (std::find(state.consumedFingers.begin(), state.consumedFingers.end(), touch.fingerId) ==
                state.consumedFingers.end()) {
                state.gameTouches.push_back(touch);
            }
        }
        state.gameTouchesStale = false;
    }
    return state.gameTouches;
}

}  // namespace

bool Input::GetMouseButton(int button) {
    return button == 0 && State().mouseHeld && !State().mouseConsumed;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().mouseDown && !State().mouseConsumed;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().mouseUp && !State().mouseConsumed;
}
Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}

void Input::ConsumeMouse() {
    InputState& state = State();
    // When nothing is held, pressed or released this leaves the flag false, so a later press isn't
    // swallowed.
    state.mouseConsumed = state.mouseHeld || state.mouseDown || state.mouseUp;
}
void Input::ConsumeTouch(int64_t fingerId) {
    InputState& state = State();
    if (std::find(state.consumedFingers.begin(), state.consumedFingers.end(), fingerId) ==
        state.consumedFingers.end()) {
        state.consumedFingers.push_back(fingerId);
        state.gameTouchesStale = true;
    }
}
bool Input::mouseConsumed() {
    return State().mouseConsumed;
}
Input::MouseState Input::rawMouse() {
    const InputState& state = State();
    return {state.mouseHeld, state.mouseDown, state.mouseUp, state.mouse};
}
const std::vector<Touch>& Input::allTouches() {
    return State().touches;
}
void Input::SettleIdle() {
    const InputState& state = State();
    // A lifted finger stays in touches until BeginFrame drops it, so the frame that reports its
    // end isn't idle. Mouse and finger moves don't call this, since they change none of these
    // conditions.
    s_idle = !state.mouseHeld && !state.mouseDown && !state.mouseUp && state.scroll == Vector2{} &&
             state.touches.empty();
}
Vector2 Input::mousePosition() {
    return State().mouse;
}

int Input::touchCount() {
    return static_cast<int>(touches().size());
}
Touch Input::GetTouch(int index) {
    // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
    // throws as well.
    return touches().at(static_cast<size_t>(index));
}
const std::vector<Touch>& Input::touches() {
    InputState& state = State();
    // With no finger consumed the full list is handed out directly, and the filtered copy isn't
    // rebuilt.
    if (state.consumedFingers.empty()) {
        return state.touches;
    }
    return GameTouches(state);
}

bool Input::simulateMouseWithTouches() {
    return State().simulateMouse;
}
void Input::setSimulateMouseWithTouches(bool simulate) {
    State().simulateMouse = simulate;
    // The hint tells SDL whether to make mouse events from touches; ProcessEvent also checks the
    // flag, so such events that still arrive are dropped.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, simulate ? "1" : "0");
}

void Input::SetScreenSize(int width, int height) {
    s_screen = {static_cast<float>(width), static_cast<float>(height)};
}

void Input::BeginFrame() {
    InputState& state = State();
    state.mouseDown = false;
    state.mouseUp = false;
    state.lettersDown = 0;
    state.scroll = {};
    // Cleared only once the button is up at the start of a frame, so the frame of the release
    // itself still reads as consumed.
    if (!state.mouseHeld) {
        state.mouseConsumed = false;
    }
    // Fingers lifted last frame are gone; the rest rest still until they move again.
    std::erase_if(state.touches, [&state](const Touch& t) {
        const bool gone = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (gone) {
            // Released with the contact, so a later touch that reuses the id reaches the game.
            std::erase(state.consumedFingers, t.fingerId);
        }
        return gone;
    });
    // The filtered list holds copies, so the phases and deltas reset below reach it only through a
    // rebuild.
    state.gameTouchesStale = true;
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    SettleIdle();
}

void Input::ProcessEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT ||
                (event.button.which == SDL_TOUCH_MOUSEID && !State().simulateMouse)) {
                return;
            }
            InjectMouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                              FromWindowPixel(event.button.x, event.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID && !State().simulateMouse) {
                return;
            }
            InjectMouseMove(FromWindowPixel(event.motion.x, event.motion.y));
            return;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 && event.key.keysym.sym >= SDLK_a && event.key.keysym.sym <= SDLK_z) {
                InjectKeyDown(static_cast<char>('a' + (event.key.keysym.sym - SDLK_a)));
            }
            return;
        case SDL_MOUSEWHEEL:
            // Wheel events that come from touch are ignored whatever the simulation setting.
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            InjectMouseWheel({event.wheel.preciseX, event.wheel.preciseY});
            return;
        case SDL_FINGERDOWN:
            InjectTouchDown(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERMOTION:
            InjectTouchMove(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERUP:
            InjectTouchUp(event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
            return;
        default:
            return;
    }
}

bool Input::GetKeyDown(char letter) {
    const int index = LetterIndex(letter);
    return index >= 0 && (State().lettersDown & (1u << index)) != 0;
}

void Input::InjectKeyDown(char letter) {
    if (const int index = LetterIndex(letter); index >= 0) {
        State().lettersDown |= 1u << index;
    }
}

void Input::InjectMouseButton(bool down, Vector2 position) {
    InputState& state = State();
    state.mouse = position;
    // Only a change of state sets a flag, so a repeated press doesn't count again. A press and
    // release within one frame set both mouseDown and mouseUp and leave mouseHeld false.
    if (down && !state.mouseHeld) {
        state.mouseDown = true;
    }
    if (!down && state.mouseHeld) {
        state.mouseUp = true;
    }
    state.mouseHeld = down;
    SettleIdle();
}

void Input::InjectMouseMove(Vector2 position) {
    State().mouse = position;
}

void Input::InjectTouchDown(int64_t fingerId, Vector2 position) {
    State().gameTouchesStale = true;
    // This must come before the push_back, which may move the list and leave the pointer dangling.
    // The frame then shows the old contact as Canceled and the new one as Began.
    if (Touch* existing = FindTouch(fingerId)) {
        existing->phase = TouchPhase::Canceled;  // a finger can't land twice; the old contact is lost
    }
    State().touches.push_back({fingerId, position, {}, TouchPhase::Began});
    SettleIdle();
}

void Input::InjectTouchMove(int64_t fingerId, Vector2 position) {
    State().gameTouchesStale = true;
    if (Touch* touch = FindTouch(fingerId)) {
        if (position == touch->position) {
            return;
        }
        // Deltas add up over the frame: moves from (10, 10) to (15, 10) and on to (15, 14) give
        // (5, 4).
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        // A finger that lands and moves in the same frame still begins in that frame.
        if (touch->phase != TouchPhase::Began) {
            touch->phase = TouchPhase::Moved;
        }
    }
}

void Input::InjectTouchUp(int64_t fingerId, Vector2 position, bool canceled) {
    State().gameTouchesStale = true;
    if (Touch* touch = FindTouch(fingerId)) {
        touch->position = position;
        // The entry is only marked, so the game can see the end in this frame; an unknown finger
        // is ignored.
        touch->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
}

void Input::InjectMouseWheel(Vector2 delta) {
    State().scroll += delta;
    SettleIdle();
}

void Input::Reset() {
    InputState& state = State();
    // The assignment replaces the vectors too, so their room is reserved again. The screen size
    // isn't part of this state and stays as set.
    state = InputState{};
    state.touches.reserve(10);
    state.consumedFingers.reserve(10);
    state.gameTouches.reserve(10);
    SettleIdle();
}

}  // namespace orb
