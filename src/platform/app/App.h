#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/app/FrameStats.h"

namespace orb {

class Scene;
class Window;

// The frame loop of the game: a window with real frame times, or headless at a fixed frame time, until the
// window closes, --seconds runs out, the game asks to quit (Scene::RequestQuit) or SIGINT/SIGTERM/SIGHUP
// arrives; every way out ends with the orderly quit.
class App {
  public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitNoWindow = 1;
    // The game ended in order but its last saves failed (full disk, read-only folder...).
    static constexpr int kExitNotSaving = 4;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window (nothing when headless). Call it before the scene is built so that the scene's
    // renderers find their window; Run opens it when nobody did. False (with a log line) when SDL can't.
    bool Open();
    // Null when headless or not yet open.
    Window* window() const { return _window.get(); }

    // Runs frames until one of the ways out, then sends scene.SendApplicationQuit().
    // Returns kExitOk after an orderly end, kExitNotSaving after one whose last saves failed, kExitNoWindow
    // when the window can't open.
    int Run(Scene& scene);

  private:
    // Closed: the window closed or the system ended the app.
    enum class StopReason { None, Closed, TimeUp, Signal, SceneQuit };

    StopReason RunHeadless(Scene& scene);
    StopReason RunWindowed(Scene& scene);
    // Hands every waiting SDL event to Input and acts on the app's own ones. While the application is paused
    // it blocks in the event queue, so no frames run behind a minimised window; waited tells the caller to
    // restart its frame timer.
    StopReason PumpEvents(Scene& scene, bool& waited);
    StopReason CheckStop(const Scene& scene);
    std::string Describe(StopReason reason) const;
    // Waits out the rest of the frame when vsync doesn't hold the loop to the target frame rate; returns the
    // next frame's deadline.
    uint64_t PaceFrame(int targetFps, uint64_t frameStart, uint64_t deadline) const;

    // With --frame-stats: the work of one frame took this long (wall time); logs the report when one is due.
    void NoteFrame(uint64_t startCounter, uint64_t endCounter);

    AppOptions _options;
    std::unique_ptr<Window> _window;
    FrameStats _frameStats;
    int _receivedSignal = 0;
};

}  // namespace orb
