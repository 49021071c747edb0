#pragma once

#include "ads/AdsSettings.h"

namespace orb {

class Scene;

// The game's advertising as authored scene data: the ad units and their ids, the interstitial rules, and
// the objects of the ads manager, the loading overlay and the consent bridge.
class GameAds {
  public:
    // The environment variable that holds the mediation SDK's key; no key ships with the game.
    static constexpr const char* kSdkKeyVariable = "ORBSMASH_MEDIATION_SDK_KEY";
    // The placement of the return panel's plain collection, with its own first-launch wait.
    static constexpr const char* kReturnCollectPlacement = "return_collect";

    // How this run presents its adverts.
    struct Options {
        bool enabled = true;
        // On the screen (the window), else played in game time without drawing.
        bool drawn = false;
        // The built-in player closes adverts as soon as it may.
        bool autoClose = false;
    };

    GameAds() = delete;

    static AdsSettings DefaultSettings();
    // Built after the currencies, so the manager initialises advertising as the last creation step.
    static void Build(Scene& scene, const Options& options);
};

}  // namespace orb
