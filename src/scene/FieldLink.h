#pragma once

#include <vector>

#include "field/FieldServices.h"
#include "platform/core/Event.h"

namespace orb {

class BallUpgradeable;

// The game field's way to the balls, the tap, the screen and the advertising of the game scene; it also
// starts the prestige reset when a prestige ball is first unlocked.
class FieldLink final : public FieldServices {
  public:
    // balls: every ball type of the content; the link watches the prestige ones.
    explicit FieldLink(const std::vector<BallUpgradeable*>& balls);

    double dpsTotal() const override;
    int32_t multiplierGlobal() const override;
    void SetBallsParent(SceneObject* parent) override;
    void ResetBalls() override;
    void ResetTouch() override;
    bool isTutorialPanelActive() const override;
    void ShowPanelReturn(double credits) override;

  private:
    std::vector<Subscription> _prestigeUnlocks;
};

}  // namespace orb
