#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/FullScreenAdShow.h"
#include "platform/services/IAdPresenter.h"

namespace orb {

class Button;
class ModalLayer;
class RectTransform;
class SceneObject;
class Text;

// Puts the local network's adverts on the screen: the banner strip at the bottom and the full-screen
// overlays on a canvas over everything else. An interstitial gets its close button after a short countdown;
// a rewarded video counts down to its reward and can be closed at any time (early: no reward).
class AdOverlayPresenter : public Component, public IAdPresenter {
  public:
    static constexpr float kInterstitialCloseAfter = 3.0f;
    static constexpr float kRewardAfter = 10.0f;
    // The built-in player closes an advert this long after its close button appears.
    static constexpr float kAutoCloseDelay = 2.0f;
    static constexpr int kSortingOrder = 100;
    // The banner's height in reference units: the game's layout keeps this much free at the bottom.
    static constexpr float kBannerHeight = 150.0f;

    // The modal layer's element, where dialogs open.
    SceneObject* overlayRoot() const;
    // The canvas over everything else, where the loading panel sits.
    SceneObject* canvasObject() const { return _canvas.get(); }
    // Becomes the local consent plugin's way of asking the player (until this presenter goes).
    void InstallAsConsentAsker();
    ModalLayer* modal() const { return _modal; }
    // With autoClose the built-in player closes every advert once it may (and after its reward).
    void setAutoClose(bool autoClose) { _autoClose = autoClose; }

    void ShowFullScreen(FullScreenAdKind kind, const std::string& adUnitId,
                        FullScreenAdCallbacks callbacks) override;
    bool isShowingFullScreen() const override { return _show.active(); }
    void SetBannerVisible(bool visible, AdBannerPosition position) override;
    bool isBannerVisible() const override { return _bannerVisible; }
    void Advance(double now) override;
    // The close button's action.
    void Close();
    // Asks the player once, in a dialog over everything, whether adverts and analytics may use their data.
    void AskConsent(std::function<void(bool ads, bool analytics)> answer);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Build();
    void BuildBanner(SceneObject& canvas);
    void BuildOverlay(SceneObject& layer);
    // Shows how far the advert has run: 0 at its start, 1 when it may be closed or has paid its reward.
    void SetProgress(float share);

    FullScreenAdShow _show;
    bool _bannerVisible = false;
    bool _autoClose = false;
    bool _askerInstalled = false;
    int _lastCountdown = -1;
    ModalLayer* _modal = nullptr;
    Ref<SceneObject> _canvas;
    Ref<SceneObject> _banner;
    Ref<SceneObject> _overlay;
    Text* _title = nullptr;
    Text* _countdown = nullptr;
    RectTransform* _progress = nullptr;
    Button* _close = nullptr;
};

}  // namespace orb
