/*
 * Runs the whole application loop on a small scene and checks how a run starts, pauses and ends. A
 * spy component records the notifications it receives in a journal, and a per-frame hook lets a
 * test raise a signal, ask to quit or push an SDL event from inside a chosen frame. App::Run then
 * returns, and the test reads the journal, the frame count and the log. The ways out covered are
 * the time limit, signals, the game's own request and a closed window; they must give the same
 * order of closing notifications.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/Window.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "support/SpyComponent.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// A scene holding one spy ("s") whose journal shows what the frame loop told the components.
struct SpiedScene {
    Journal journal;  // declared first: the spy writes to it until the scene is gone
    Scene scene;
    // This initialiser uses both journal and scene, so it has to stay below them. App::Run leaves
    // the scene without objects, so the pointer is of use only until then.
    SpyComponent* spy = scene.CreateObject("spy")->AddComponent<SpyComponent>(journal, "s");
    int updates = 0;
    // Called from the spy's Update with the frame's number, counted from 1.
    std::function<void(int frame)> onFrame;

    SpiedScene() {
        // The lambda holds this object's address, so a SpiedScene must stay where it was built and
        // not be copied or moved. The count goes up before the hook runs, which is why the first
        // frame is number 1.
        spy->onUpdate = [this](SpyComponent&) {
            ++updates;
            if (onFrame) {
                onFrame(updates);
            }
        };
    }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    // The journal without the per-frame updates: the notifications that mark the run's phases.
    Journal Milestones() const {
        Journal kept;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(kept),
                     [](const std::string& entry) { return entry != "s:Update"; });
        return kept;
    }
};

AppOptions Headless(double seconds, int fps = 60) {
    AppOptions options;
    options.headless = true;
    options.seconds = seconds;
    options.fps = fps;
    return options;
}

// The expected count is frame rate times seconds: 60 x 2.0 = 120, 30 x 1.0 = 30 and 240 x 0.5 =
// 120.
struct HeadlessRun {
    int fps;
    double seconds;
    int expectedUpdates;
};

class AppHeadless : public ::testing::TestWithParam<HeadlessRun> {};

TEST_P(AppHeadless, RunsFixedFramesUntilTheSecondsRunOutThenQuitsInOrder) {
    const HeadlessRun run = GetParam();
    SpiedScene spied;
    bool videoStarted = false;
    // Sampled during the run and kept once true, since a look after Run could miss video that had
    // been started and shut down again.
    spied.onFrame = [&](int) { videoStarted = videoStarted || SDL_WasInit(SDL_INIT_VIDEO) != 0; };
    LogCapture log;

    EXPECT_EQ(App(Headless(run.seconds, run.fps)).Run(spied.scene), 0);

    // One frame of slack, because a sum of steps such as 1/60 can land just below or just above
    // the limit.
    EXPECT_NEAR(spied.updates, run.expectedUpdates, 1);
    // The step comes from the frame rate and not from the wall clock, so a slow machine gets the
    // same simulation.
    EXPECT_FLOAT_EQ(spied.scene.clock().unscaledDeltaTime(), 1.0f / static_cast<float>(run.fps));
    EXPECT_FALSE(videoStarted) << "headless runs must not start SDL video";
    EXPECT_THAT(spied.Milestones(),
                ElementsAre("s:Awake", "s:OnEnable", "s:Start", "s:Quit", "s:OnDisable", "s:OnDestroy"));
    EXPECT_TRUE(spied.scene.objects().empty());
    EXPECT_TRUE(log.Contains("Orbsmash started: headless " + std::to_string(run.fps) + " fps"));
    EXPECT_EQ(log.Count("Orbsmash stopped in order: --seconds ran out"), 1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AppHeadless,
                         ::testing::Values(HeadlessRun{60, 2.0, 120}, HeadlessRun{30, 1.0, 30},
                                           HeadlessRun{240, 0.5, 120}));

// Does nothing; its address is what matters, as a handler the test can recognise afterwards.
void SentinelHandler(int) {}

class AppSignal : public ::testing::TestWithParam<int> {};

TEST_P(AppSignal, EndsTheRunInOrderAndRestoresTheHandler) {
    const int signal = GetParam();
    // Installed before the run so that there is a known handler to be restored. The one found here
    // belongs to the test process and goes back at the end.
    const auto previous = std::signal(signal, SentinelHandler);
    SpiedScene spied;
    spied.onFrame = [signal](int frame) {
        if (frame == 10) {
            // raise returns after the handler has run on this same thread, so the signal falls
            // inside the tenth update. That makes the count of 10 exact.
            std::raise(signal);
        }
    };
    LogCapture log;

    // The seconds only bound the test should the signal go unnoticed.
    EXPECT_EQ(App(Headless(100.0)).Run(spied.scene), 0);

    EXPECT_EQ(spied.updates, 10) << "the signal is honoured at the end of the frame it arrived in";
    EXPECT_THAT(spied.Milestones(),
                ElementsAre("s:Awake", "s:OnEnable", "s:Start", "s:Quit", "s:OnDisable", "s:OnDestroy"));
    EXPECT_EQ(log.Count(signal == SIGINT ? "stopped in order: SIGINT" : "stopped in order: SIGTERM"), 1);
    // std::signal returns the handler it replaces, so this one call puts the earlier handler back
    // and shows whether Run had restored the sentinel.
    EXPECT_EQ(std::signal(signal, previous), SentinelHandler);
}

INSTANTIATE_TEST_SUITE_P(Signals, AppSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

class AppGameQuit : public ::testing::TestWithParam<bool> {};

// A quit button: the game asks from inside a frame, and the run ends as for every other way out.
TEST_P(AppGameQuit, EndsTheRunInOrderAfterTheFrameItWasAskedIn) {
    const bool request = GetParam();
    SpiedScene spied;
    spied.onFrame = [&spied, request](int frame) {
        if (frame == 10) {
            // SendApplicationQuit notifies the components at once, from inside the frame. The
            // milestones below still allow a single "s:Quit", so the loop must not send another
            // while closing.
            request ? spied.scene.RequestQuit() : spied.scene.SendApplicationQuit();
        }
    };
    LogCapture log;

    EXPECT_EQ(App(Headless(100.0)).Run(spied.scene), 0);

    EXPECT_EQ(spied.updates, 10);
    EXPECT_THAT(spied.Milestones(),
                ElementsAre("s:Awake", "s:OnEnable", "s:Start", "s:Quit", "s:OnDisable", "s:OnDestroy"));
    EXPECT_EQ(log.Count("Orbsmash stopped in order: the game asked to quit, 10 frames"), 1);
}

INSTANTIATE_TEST_SUITE_P(Calls, AppGameQuit, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RequestQuit" : "SendApplicationQuit"; });

// Windowed runs under SDL's dummy video driver, so no display is needed.
class AppWindowed : public ::testing::Test {
  protected:
    // SDL reads this variable when video starts, so it has to be set before a test runs its App.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    static AppOptions Windowed(double seconds) {
        AppOptions options;
        options.seconds = seconds;
        return options;
    }
    // Returns void because ASSERT_EQ needs that in a helper. SDL_PushEvent gives 1 when the event
    // was queued, 0 when a filter dropped it and a negative number on failure.
    static void Push(uint32_t type, uint8_t windowEvent = SDL_WINDOWEVENT_NONE) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
};

struct PauseEvents {
    const char* name;
    uint32_t pauseType;
    uint8_t pauseWindowEvent;
    uint32_t resumeType;
    uint8_t resumeWindowEvent;
};

class AppWindowedPause : public AppWindowed, public ::testing::WithParamInterface<PauseEvents> {};

TEST_P(AppWindowedPause, PausesWithoutRunningFramesThenResumes) {
    const PauseEvents events = GetParam();
    SpiedScene spied;
    std::thread resumer;
    spied.onFrame = [&](int frame) {
        if (frame == 3) {
            Push(events.pauseType, events.pauseWindowEvent);
            // From another thread, later, as the system would: the loop must be waiting, not running frames.
            resumer = std::thread([events] {
                // The delay lets the loop reach its paused state before the resume event arrives.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                Push(events.resumeType, events.resumeWindowEvent);
            });
        }
    };

    const int status = App(Windowed(0.25)).Run(spied.scene);
    // Destroying a thread that is still joinable ends the process, so it is joined before the
    // checks. It is not joinable if the third frame never came.
    if (resumer.joinable()) {
        resumer.join();
    }

    EXPECT_EQ(status, 0);
    EXPECT_THAT(spied.Milestones(), ElementsAre("s:Awake", "s:OnEnable", "s:Start", "s:Pause(True)",
                                                "s:Pause(False)", "s:Quit", "s:OnDisable", "s:OnDestroy"));
    const auto paused = std::find(spied.journal.begin(), spied.journal.end(), "s:Pause(True)");
    // An update between pause and resume would be the next journal entry, so neighbouring entries
    // prove that the loop stood still.
    EXPECT_EQ(*std::next(paused), "s:Pause(False)") << "no frame runs while the application is paused";
    // The pause was asked for in frame 3, so a count above 3 needs at least one frame after the
    // resume.
    EXPECT_GT(spied.updates, 3) << "frames run again after the resume";
}

INSTANTIATE_TEST_SUITE_P(
    Events, AppWindowedPause,
    ::testing::Values(PauseEvents{"MinimiseRestore", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED,
                                  SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED},
                      PauseEvents{"HideShow", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT,
                                  SDL_WINDOWEVENT_SHOWN},
                      PauseEvents{"BackgroundForeground", SDL_APP_WILLENTERBACKGROUND, SDL_WINDOWEVENT_NONE,
                                  SDL_APP_DIDENTERFOREGROUND, SDL_WINDOWEVENT_NONE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppWindowed, ClosingTheWindowQuitsInOrder) {
    SpiedScene spied;
    bool haveRenderer = false;
    App app(Windowed(100.0));
    spied.onFrame = [&](int frame) {
        // Looked up from inside a frame, while the run has its window open; the value checked
        // later is that of the last frame.
        haveRenderer = app.window() && app.window()->renderer();
        if (frame == 3) {
            Push(SDL_QUIT);
        }
    };
    LogCapture log;

    EXPECT_EQ(app.Run(spied.scene), 0);

    EXPECT_TRUE(haveRenderer);
    EXPECT_EQ(spied.updates, 3);
    EXPECT_EQ(spied.Count("s:Quit"), 1);
    EXPECT_TRUE(log.Contains("Orbsmash started: window 540x960"));
    EXPECT_EQ(log.Count("Orbsmash stopped in order: closed"), 1);
}

TEST_F(AppWindowed, FeedsEachFramesEventsToInputAfterClearingTheLastFrame) {
    AppOptions options = Windowed(100.0);
    options.width = 400;
    options.height = 700;
    SpiedScene spied;
    std::vector<bool> pressedThisFrame;
    Vector2 screen;
    spied.onFrame = [&](int frame) {
        // Recorded before the press is pushed. Frame 2 therefore still notes false, frame 3 sees
        // the press, and frame 4 notes false again because a press counts for one frame. The quit
        // pushed in frame 4 keeps a fifth entry from appearing.
        pressedThisFrame.push_back(Input::GetMouseButtonDown(0));
        screen = Input::screenSize();
        if (frame == 2) {
            SDL_Event press{};
            press.type = SDL_MOUSEBUTTONDOWN;
            press.button.button = SDL_BUTTON_LEFT;
            press.button.state = SDL_PRESSED;
            press.button.x = 100;
            press.button.y = 600;
            ASSERT_EQ(SDL_PushEvent(&press), 1);
        }
        if (frame == 4) {
            Push(SDL_QUIT);
        }
    };

    EXPECT_EQ(App(options).Run(spied.scene), 0);
    // Input is shared by the whole process and the button was never released, so the state is
    // cleared for later tests. The screen size was copied during the run and survives this.
    Input::Reset();

    EXPECT_THAT(pressedThisFrame, ElementsAre(false, false, true, false));
    EXPECT_FLOAT_EQ(screen.x, 400.0f);
    EXPECT_FLOAT_EQ(screen.y, 700.0f);
}

}  // namespace
}  // namespace orb::test
