#include "tools/TakeScreenshot.h"

#include <system_error>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/ScreenCapture.h"
#include "platform/widgets/UiRenderer.h"

namespace orb {
namespace {

// Gives the game its time back however a capture ends, a destroyed component included.
class TimeScaleHold {
  public:
    TimeScaleHold(FrameClock& clock, bool& capturing)
        : _clock(clock), _capturing(capturing), _remembered(clock.timeScale()) {
        _capturing = true;
        _clock.setTimeScale(0.0f);
    }
    ~TimeScaleHold() {
        _clock.setTimeScale(_remembered);
        _capturing = false;
    }
    TimeScaleHold(const TimeScaleHold&) = delete;
    TimeScaleHold& operator=(const TimeScaleHold&) = delete;

  private:
    FrameClock& _clock;
    bool& _capturing;
    float _remembered;
};

}  // namespace

TakeScreenshot::TakeScreenshot(std::filesystem::path root) : _root(std::move(root)) {}

void TakeScreenshot::Start() {
    CreateAllDirectories();
}

void TakeScreenshot::Update() {
    // A second run during a capture would remember the time scale of 0 and freeze the game.
    if (Input::GetKeyDown(kKey) && !_capturing) {
        StartRoutine(takeAllScreenShots());
    }
}

void TakeScreenshot::CaptureOnceAndQuit(float settleSeconds) {
    StartRoutine(CaptureAfter(settleSeconds));
}

Routine TakeScreenshot::CaptureAfter(float settleSeconds) {
    co_await Seconds(settleSeconds);
    if (!_capturing) {
        StartRoutine(takeAllScreenShots());
    }
    co_await Until([this] { return !_capturing; });
    scene().RequestQuit();
}

void TakeScreenshot::CreateAllDirectories() {
    createDir(_root / "listing");
    for (const Shot& shot : kShots) {
        createDir(_root / shot.folder);
    }
    while (!NumberIsFree(_currentscreenNumber)) {
        ++_currentscreenNumber;
    }
}

bool TakeScreenshot::createDir(const std::filesystem::path& dir) {
    std::error_code error;
    if (std::filesystem::is_directory(dir, error)) {
        return true;
    }
    if (!std::filesystem::create_directories(dir, error) && error) {
        Log::Error("TakeScreenshot: can't make " + dir.string() + ": " + error.message());
        return false;
    }
    return true;
}

bool TakeScreenshot::NumberIsFree(int32_t number) const {
    // Free in every folder, so that no size of an earlier set is ever overwritten.
    for (const Shot& shot : kShots) {
        std::error_code error;
        if (std::filesystem::exists(_root / shot.folder / (std::to_string(number) + ".png"), error)) {
            return false;
        }
    }
    return true;
}

Routine TakeScreenshot::takeAllScreenShots() {
    const TimeScaleHold hold(scene().clock(), _capturing);
    // Files may have appeared since the start (another run, a copy by hand).
    while (!NumberIsFree(_currentscreenNumber)) {
        ++_currentscreenNumber;
    }
    int32_t failed = 0;
    for (const Shot& shot : kShots) {
        if (!TakeHQScreenshot((_root / shot.folder).string(), shot.width, shot.height)) {
            ++failed;
        }
        co_await NextFrame();
    }
    Log::Info("TakeScreenshot: set " + std::to_string(_currentscreenNumber) + " written to " +
              (_root / "listing").string() + (failed ? ", " + std::to_string(failed) + " files failed" : ""));
    ++_currentscreenNumber;
    ++_report->setsTaken;
    _report->filesFailed += failed;
}

bool TakeScreenshot::TakeHQScreenshot(const std::string& path, int32_t resWidth, int32_t resHeight) {
    if (LandscapeScreenshots) {
        std::swap(resWidth, resHeight);
    }
    // The canvases are laid out for this size too, as on a screen of that size.
    const auto pixels = ScreenCapture::RenderOffscreen(
        scene(), resWidth, resHeight,
        [](Scene& scene, SDL_Renderer* renderer) {
            UiRenderer interface(scene, renderer);
            interface.Render();
        },
        UiRenderer::DefaultFontPath(true));
    return pixels && ScreenCapture::SaveRgbPng(*pixels, path + std::to_string(_currentscreenNumber) + ".png");
}

}  // namespace orb
