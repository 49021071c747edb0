#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/BallUpgradeable.h"
#include "economy/ContentError.h"
#include "economy/GemShop.h"
#include "economy/TouchSettings.h"
#include "persistence/Singleton.h"

namespace orb {

// The game's content, read once from the assets folder before the scene is built: every ball type (one
// object per type for the whole run) and the tap's settings.
class GameContent : public Singleton<GameContent> {
  public:
    static constexpr const char* FOLDER_BALLS = "FaceOrbs";
    static constexpr const char* FOLDER_NORMAL_BALLS = "FaceOrbs/Normal";

    // Reads every ball type under "FaceOrbs" (subfolders included) and "settings/Touch.json" and
    // "settings/GemShop.json". On the first problem nothing is kept and the problem comes back: the game must
    // not start with broken content.
    std::optional<ContentError> Load();
    bool loaded() const { return _loaded; }

    // The ball types whose files lie under folder (subfolders included), in the order of their files
    // (Resources::List). Loads the content first when that hasn't happened, logging a problem.
    std::vector<BallUpgradeable*> LoadAll(std::string_view folder);
    const TouchSettings& touchSettings();
    // How gems are earned and what the shop offers ("settings/GemShop.json").
    const GemShopSettings& gemShop();

  private:
    struct BallType {
        std::string file;
        std::unique_ptr<BallUpgradeable> ball;
    };
    void EnsureLoaded();

    std::vector<BallType> _ballTypes;
    TouchSettings _touchSettings;
    GemShopSettings _gemShop;
    bool _loaded = false;
};

}  // namespace orb
