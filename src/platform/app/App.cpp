#include "platform/app/App.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include "platform/app/Window.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/SaveWriter.h"

namespace orb {
namespace {

// Written by the signal handler, read once per frame; a lock-free atomic is safe to touch from a handler.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnSignal(int number) {
    g_signal.store(number, std::memory_order_relaxed);
}

// Catches SIGINT, SIGTERM and SIGHUP (the terminal went away) for the length of one run and restores the
// previous handlers afterwards, so the quit that follows a signal still runs in order.
class SignalGuard {
  public:
    SignalGuard() {
        g_signal.store(0, std::memory_order_relaxed);
        _previousInt = std::signal(SIGINT, OnSignal);
        _previousTerm = std::signal(SIGTERM, OnSignal);
        _previousHup = std::signal(SIGHUP, OnSignal);
    }
    ~SignalGuard() {
        std::signal(SIGINT, _previousInt == SIG_ERR ? SIG_DFL : _previousInt);
        std::signal(SIGTERM, _previousTerm == SIG_ERR ? SIG_DFL : _previousTerm);
        std::signal(SIGHUP, _previousHup == SIG_ERR ? SIG_DFL : _previousHup);
    }
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;

  private:
    void (*_previousInt)(int) = SIG_DFL;
    void (*_previousTerm)(int) = SIG_DFL;
    void (*_previousHup)(int) = SIG_DFL;
};

// While paused the loop sleeps in the event queue, waking this often to notice a signal.
constexpr int kPausedWaitMs = 100;

}  // namespace

App::App(AppOptions options) : _options(std::move(options)) {}

App::~App() = default;

bool App::Open() {
    if (_options.headless || _window) {
        return true;
    }
    std::string error;
    _window = Window::Open(_options.width, _options.height, &error);
    if (!_window) {
        Log::Error(error);
        return false;
    }
    Log::Debug("Renderer: " + _window->rendererName() + (_window->vsync() ? ", vsync on" : ", vsync off"));
    return true;
}

int App::Run(Scene& scene) {
    if (!Open()) {
        return kExitNoWindow;
    }
    SignalGuard signals;
    _receivedSignal = 0;
    scene.clock().setTargetFrameRate(_options.fps);
    Input::SetScreenSize(_options.width, _options.height);
    if (_window) {
        // Renderer pixels, which differ from the window's size on high-density screens.
        int width = 0;
        int height = 0;
        if (SDL_GetRendererOutputSize(_window->renderer(), &width, &height) == 0 && width > 0 && height > 0) {
            Input::SetScreenSize(width, height);
        }
    }
    if (_options.headless) {
        Log::Info("Orbsmash started: headless " + std::to_string(_options.fps) + " fps");
    } else {
        Log::Info("Orbsmash started: window " + std::to_string(_options.width) + "x" +
                  std::to_string(_options.height));
    }

    const StopReason reason = _options.headless ? RunHeadless(scene) : RunWindowed(scene);
    const int64_t frames = scene.clock().frameCount();
    const double gameTime = scene.clock().time();
    scene.SendApplicationQuit();
    // Everything the quit saved is on disk before the process says it stopped in order.
    SaveWriter::Shared().Flush();
    const bool saved = SaveWriter::Shared().savingOk();

    char summary[96];
    std::snprintf(summary, sizeof summary, ", %lld frames, %.3f s of game time",
                  static_cast<long long>(frames), gameTime);
    Log::Info("Orbsmash stopped in order: " + Describe(reason) + summary);
    if (!saved) {
        Log::Error("The last saves failed: the data folder does not hold the game as it ended");
    }
    Log::Flush();
    return saved ? kExitOk : kExitNotSaving;
}

std::string App::Describe(StopReason reason) const {
    switch (reason) {
        case StopReason::Closed:
            return "closed";
        case StopReason::TimeUp:
            return "--seconds ran out";
        case StopReason::Signal:
            return _receivedSignal == SIGINT ? "SIGINT" : _receivedSignal == SIGHUP ? "SIGHUP" : "SIGTERM";
        case StopReason::SceneQuit:
        case StopReason::None:
            break;
    }
    return "the game asked to quit";
}

App::StopReason App::CheckStop(const Scene& scene) {
    if (const int number = g_signal.load(std::memory_order_relaxed); number != 0) {
        _receivedSignal = number;
        return StopReason::Signal;
    }
    // The game asked to quit (a quit button), or the scene carried the quit out at the end of a frame.
    if (scene.quitting() || scene.quitRequested()) {
        return StopReason::SceneQuit;
    }
    if (_options.seconds && scene.clock().time() >= *_options.seconds) {
        return StopReason::TimeUp;
    }
    return StopReason::None;
}

App::StopReason App::RunHeadless(Scene& scene) {
    const float frameTime = 1.0f / static_cast<float>(_options.fps);
    StopReason reason = StopReason::None;
    while ((reason = CheckStop(scene)) == StopReason::None) {
        const uint64_t start = _options.frameStats ? SDL_GetPerformanceCounter() : 0;
        Input::BeginFrame();
        scene.RunFrame(frameTime);
        if (_options.frameStats) {
            NoteFrame(start, SDL_GetPerformanceCounter());
        }
    }
    return reason;
}

void App::NoteFrame(uint64_t startCounter, uint64_t endCounter) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double seconds = static_cast<double>(endCounter - startCounter) / frequency;
    if (const auto report = _frameStats.Add(seconds, static_cast<double>(endCounter) / frequency)) {
        Log::Info(*report);
    }
}

App::StopReason App::RunWindowed(Scene& scene) {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t frameStart = SDL_GetPerformanceCounter();
    uint64_t deadline = frameStart;
    StopReason reason = StopReason::None;
    while ((reason = CheckStop(scene)) == StopReason::None) {
        Input::BeginFrame();
        bool waited = false;
        if ((reason = PumpEvents(scene, waited)) != StopReason::None) {
            break;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        if (waited) {
            // Time spent paused is not frame time: the game resumes where it stopped.
            frameStart = now;
            deadline = now;
        }
        const float frameTime = static_cast<float>(static_cast<double>(now - frameStart) / frequency);
        frameStart = now;

        // The world renderer paints every pixel (a full-screen fill costs about a millisecond at phone size
        // in software); without it the frame starts from the background.
        if (!scene.hasRenderHook()) {
            _window->Clear();
        }
        scene.RunFrame(frameTime);
        _window->Present();
        if (_options.frameStats) {
            NoteFrame(now, SDL_GetPerformanceCounter());
        }

        deadline = PaceFrame(scene.clock().targetFrameRate(), frameStart, deadline);
    }
    return reason;
}

uint64_t App::PaceFrame(int targetFps, uint64_t frameStart, uint64_t deadline) const {
    if (targetFps <= 0) {
        return deadline;
    }
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(targetFps);
    uint64_t now = SDL_GetPerformanceCounter();
    // A present that returns within a quarter of the period isn't waiting for any display; pace anyway.
    if (_window->vsync() && now - frameStart >= period / 4) {
        return now;
    }
    deadline += period;
    if (now >= deadline) {
        // Behind: start afresh rather than rushing frames to catch up.
        return now - deadline > period ? now : deadline;
    }
    // Sleep most of the wait, then yield for the last millisecond or two that SDL_Delay can't hit.
    const uint64_t remainingMs = (deadline - now) * 1000 / frequency;
    if (remainingMs > 2) {
        SDL_Delay(static_cast<uint32_t>(remainingMs - 1));
    }
    while (SDL_GetPerformanceCounter() < deadline) {
        std::this_thread::yield();
    }
    return deadline;
}

App::StopReason App::PumpEvents(Scene& scene, bool& waited) {
    SDL_Event event;
    while (true) {
        const bool paused = scene.applicationPaused();
        const bool got =
            paused ? SDL_WaitEventTimeout(&event, kPausedWaitMs) != 0 : SDL_PollEvent(&event) != 0;
        waited = waited || paused;
        if (!got) {
            if (!paused) {
                return StopReason::None;
            }
            if (const int number = g_signal.load(std::memory_order_relaxed); number != 0) {
                _receivedSignal = number;
                return StopReason::Signal;
            }
            if (scene.quitRequested()) {
                return StopReason::SceneQuit;  // asked for by a pause notification
            }
            continue;
        }
        Input::ProcessEvent(event);
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                return StopReason::Closed;
            case SDL_APP_WILLENTERBACKGROUND:
                scene.SendApplicationPause(true);
                SaveWriter::Shared().Flush();  // a phone may end a paused app without telling it
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                scene.SendApplicationPause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        return StopReason::Closed;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // The event gives window points; taps and layout work in renderer pixels.
                        int width = event.window.data1;
                        int height = event.window.data2;
                        SDL_GetRendererOutputSize(_window->renderer(), &width, &height);
                        Input::SetScreenSize(width, height);
                        scene.onScreenResized(width, height);
                        break;
                    }
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        scene.SendApplicationPause(true);
                        SaveWriter::Shared().Flush();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        scene.SendApplicationPause(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace orb
