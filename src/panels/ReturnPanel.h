#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orb {

class GameFieldController;
class RewardedVideos;

// What the return panel does, apart from its widgets: it counts the waiting return income up, then pays it
// once on "collect" (and asks for an interstitial) or twice after a fully watched rewarded video. The
// widgets read isShown(), text() and buttonsInteractable() and call the two clicks.
class ReturnPanel {
  public:
    static constexpr const char* kNoVideoMessage = "Rewarded video loading, please try again later";
    static constexpr const char* kNotWatchedMessage = "Please watch the entire video to collect double coins";
    static constexpr float kTimeCountingDefault = 3.0f;

    // videos outlives the panel.
    ReturnPanel(RewardedVideos& videos, std::string coinsSuffix, float timeCounting = kTimeCountingDefault);
    ~ReturnPanel();

    // Opens the panel with the whole waiting amount; a panel already open keeps counting to the new amount.
    // Nothing opens for an amount that is not above 0.
    void Show(double credits);
    // Advances the count-up by the frame's seconds.
    void Update(float deltaTime);
    void OnClickCollect(GameFieldController& field);
    void OnClickCollectX2(GameFieldController& field);

    bool isShown() const { return _shown; }
    bool isCounting() const { return _counting; }
    bool buttonsInteractable() const { return _shown && !_counting && !_isShowingVideo; }
    double creditsIncoming() const { return _creditsIncoming; }
    const std::string& text() const { return _text; }

  private:
    void SetText(double value);
    void Hide();
    // Pays the waiting amount times multiplier and closes the panel.
    void Collect(GameFieldController& field, int32_t multiplier);

    RewardedVideos& _videos;
    std::string _coinsSuffix;
    float _timeCounting;
    double _creditsIncoming = 0.0;
    float _t = 0.0f;
    bool _shown = false;
    bool _counting = false;
    bool _isShowingVideo = false;
    std::string _text;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace orb
