#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace orb {

// A development tool for store listing images: K pauses the game and renders the main camera's view at six
// device sizes into "listing/<size>/<n>.png", numbered so that no earlier capture is overwritten.
class TakeScreenshot : public Component {
  public:
    struct Shot {
        const char* folder;
        int32_t width;
        int32_t height;
    };
    // Portrait sizes, in the order they are taken.
    static constexpr std::array<Shot, 6> kShots{{{"listing/3.5/", 640, 960},
                                                 {"listing/4/", 640, 1096},
                                                 {"listing/4.7/", 750, 1334},
                                                 {"listing/5.5/", 1242, 2208},
                                                 {"listing/ipad/", 768, 1004},
                                                 {"listing/ipadPRO/", 2048, 2732}}};
    static constexpr char kKey = 'k';

    // What a run of captures did, for whoever started them.
    struct Report {
        int32_t setsTaken = 0;
        int32_t filesFailed = 0;
    };

    // root: the folder that holds "listing" (the working folder by default).
    explicit TakeScreenshot(std::filesystem::path root = ".");

    // Swaps width and height of every capture (a scene setting).
    bool LandscapeScreenshots = false;

    // The number of the next set.
    int32_t currentscreenNumber() const { return _currentscreenNumber; }
    bool capturing() const { return _capturing; }
    const std::shared_ptr<Report>& report() const { return _report; }

    // Takes one set after settleSeconds of game time, then asks the frame loop to quit (the --screenshots
    // run).
    void CaptureOnceAndQuit(float settleSeconds);

  protected:
    void Start() override;
    void Update() override;

  private:
    void CreateAllDirectories();
    bool createDir(const std::filesystem::path& dir);
    bool NumberIsFree(int32_t number) const;
    Routine takeAllScreenShots();
    Routine CaptureAfter(float settleSeconds);
    // Renders one size and writes it; false (and a log line) when that fails.
    bool TakeHQScreenshot(const std::string& path, int32_t resWidth, int32_t resHeight);

    std::filesystem::path _root;
    int32_t _currentscreenNumber = 0;
    bool _capturing = false;
    std::shared_ptr<Report> _report = std::make_shared<Report>();
};

}  // namespace orb
