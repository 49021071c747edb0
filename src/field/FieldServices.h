#pragma once

#include <cstdint>

namespace orb {

class SceneObject;

// What the return visit, the time warp, the prestige reset and the collection counter ask of the balls, the
// tap, the screen and the advertising. The scene fills it in; the defaults are a field on its own: no damage
// per second, a neutral multiplier, no tutorial, nothing to reset or show, and the scene's ads manager (if
// any) for the adverts.
class FieldServices {
  public:
    virtual ~FieldServices() = default;

    // The balls' total damage per second, prestige balls included.
    virtual double dpsTotal() const { return 0.0; }
    // The global multiplier's value (never below 1).
    virtual int32_t multiplierGlobal() const { return 1; }
    // The non-prestige balls hang under parent and stop, for the reset's swirl.
    virtual void SetBallsParent(SceneObject* /*parent*/) {}
    // After the swirl: the non-prestige balls are freed and hidden and every ball type is reset.
    virtual void ResetBalls() {}
    // The tap back to level 0.
    virtual void ResetTouch() {}

    // While the tutorial panel is up a return pays nothing yet.
    virtual bool isTutorialPanelActive() const { return false; }
    // Whether an interstitial or a rewarded video is on screen.
    virtual bool isAdShowing() const;
    virtual void ShowInterstitial();
    // Opens the return panel with the whole amount waiting to be collected.
    virtual void ShowPanelReturn(double /*credits*/) {}
};

}  // namespace orb
