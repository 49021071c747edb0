/*
 * Builds the ball types, the tap's settings and the gem shop from the assets and hands them out.
 * Load checks everything in local variables and moves it into the members at the end, so getters
 * never meet a half-read set. The getters load on demand through EnsureLoaded, and after a failure
 * they still answer, with no balls and with the settings the members already held.
 */
#include "economy/GameContent.h"

#include <map>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/Resources.h"

namespace orb {
namespace {

// The slash keeps out folders that merely begin alike: "FaceOrbs/NormalOld/a.json" doesn't lie
// under "FaceOrbs/Normal". The length test comes first so that the index stays inside the text.
bool LiesUnder(std::string_view file, std::string_view folder) {
    return file.size() > folder.size() && file.starts_with(folder) && file[folder.size()] == '/';
}

}  // namespace

std::optional<ContentError> GameContent::Load() {
    _loaded = false;
    // Destroys the balls of an earlier load, so pointers handed out by LoadAll don't outlive
    // another call of Load.
    _ballTypes.clear();
    std::vector<BallType> ballTypes;
    std::map<std::string, std::string> fileOfName;
    for (const std::string& file : Resources::List(FOLDER_BALLS)) {
        const auto text = Resources::ReadText(file);
        if (!text) {
            return ContentError{file, "", "can't be read"};
        }
        auto read = BallTypeSettings::Read(file, *text);
        if (auto* error = std::get_if<ContentError>(&read)) {
            return *error;
        }
        auto& settings = std::get<BallTypeSettings>(read);
        // Storage keys start with the name, so two types of one name would share their progress.
        if (const auto [other, added] = fileOfName.emplace(settings.name, file); !added) {
            return ContentError{file, "name", "'" + settings.name + "' is taken by " + other->second};
        }
        // Normal types get views and panels of the normal kind; a prestige type there would be treated as
        // one.
        if (settings.isPrestige && LiesUnder(file, FOLDER_NORMAL_BALLS)) {
            return ContentError{file, "isPrestige",
                                std::string("a prestige type can't lie in ") + FOLDER_NORMAL_BALLS};
        }
        ballTypes.push_back({file, std::make_unique<BallUpgradeable>(std::move(settings))});
    }
    if (ballTypes.empty()) {
        return ContentError{FOLDER_BALLS, "", "holds no ball type (.json files)"};
    }
    const auto touchText = Resources::ReadText(TouchSettings::FILE);
    if (!touchText) {
        return ContentError{TouchSettings::FILE, "", "can't be read"};
    }
    auto touch = TouchSettings::Read(TouchSettings::FILE, *touchText);
    if (auto* error = std::get_if<ContentError>(&touch)) {
        return *error;
    }
    // Content without a gem shop has none: no gems are earned and nothing is offered.
    std::variant<GemShopSettings, ContentError> shop = GemShopSettings{};
    // Only a file that can't be read counts as no shop; one that is read but has a fault still
    // stops the load.
    if (const auto shopText = Resources::ReadText(GemShopSettings::FILE)) {
        shop = GemShopSettings::Read(GemShopSettings::FILE, *shopText);
    }
    if (auto* error = std::get_if<ContentError>(&shop)) {
        return *error;
    }
    _ballTypes = std::move(ballTypes);
    _touchSettings = std::move(std::get<TouchSettings>(touch));
    _gemShop = std::move(std::get<GemShopSettings>(shop));
    _loaded = true;
    return std::nullopt;
}

void GameContent::EnsureLoaded() {
    if (_loaded) {
        return;
    }
    // A failed load leaves _loaded false, so the next getter tries again and logs the problem
    // again.
    if (auto error = Load()) {
        Log::Error(error->message());
    }
}

// The balls stay owned by this object; callers must not delete them. The list is empty when
// nothing matches or the load failed.
std::vector<BallUpgradeable*> GameContent::LoadAll(std::string_view folder) {
    EnsureLoaded();
    std::vector<BallUpgradeable*> found;
    for (const BallType& type : _ballTypes) {
        if (LiesUnder(type.file, folder)) {
            found.push_back(type.ball.get());
        }
    }
    return found;
}

const GemShopSettings& GameContent::gemShop() {
    EnsureLoaded();
    return _gemShop;
}

const TouchSettings& GameContent::touchSettings() {
    EnsureLoaded();
    return _touchSettings;
}

}  // namespace orb
