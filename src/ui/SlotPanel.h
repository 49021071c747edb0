#pragma once

#include <string>

#include "platform/core/Component.h"

namespace orb {

class RectTransform;
class Text;

// The slot panel's animation controller: a bool "isOpen" that pops the panel in or folds it away, and a
// trigger "Shake" that rattles the reels; it also shows what the last spin bought.
class SlotPanel : public Component {
  public:
    static constexpr const char* kParamIsOpen = "isOpen";
    static constexpr const char* kTriggerShake = "Shake";
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr float kShakeSeconds = 0.3f;

    SlotPanel(RectTransform* body, Text* reels, Text* result);

    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ShowResult(const std::string& text);

    bool isOpen() const { return _isOpen; }
    // 0 folded away .. 1 fully open.
    float openness() const { return _openness; }

  protected:
    void Update() override;

  private:
    RectTransform* _body;
    Text* _reels;
    Text* _result;
    bool _isOpen = false;
    float _openness = 0.0f;
    float _shakeLeft = 0.0f;
    int _reelFrame = 0;
};

}  // namespace orb
