#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/BallsController.h"
#include "economy/CurrencyController.h"
#include "economy/GameContent.h"
#include "economy/GemShop.h"
#include "economy/StoredValues.h"
#include "economy/TimeBonus.h"
#include "field/GameFieldController.h"
#include "field/ReturnVisit.h"
#include "panels/GemShopView.h"
#include "panels/ReturnPanelView.h"
#include "platform/device/WallClock.h"
#include "platform/input/Input.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ModalLayer.h"
#include "platform/widgets/RectTransform.h"
#include "scenario/GameSceneFixture.h"
#include "tools/AutoplayExtras.h"
#include "tools/Autoplayer.h"
#include "ui/UIController.h"

namespace orb::test {
namespace {

// Looks at each frame after the interface has handled its input.
class PressWatcher : public Component {
  public:
    const ModalLayer* layer = nullptr;
    std::vector<std::string> underVeil;

  protected:
    void Update() override {
        // Raw: the interface consumes the presses that land on it.
        const Input::MouseState mouse = Input::rawMouse();
        if (!mouse.down) {
            return;
        }
        const SceneObject* top = layer ? layer->top() : nullptr;
        if (!top) {
            return;
        }
        // While a panel is open only the panel itself takes a press; one beside it lands on the veil.
        const auto* rect = top->GetComponent<RectTransform>();
        const Rect area = rect->canvasRect();
        const Vector2 a = rect->canvas()->CanvasToScreenPoint(area.min);
        const Vector2 b = rect->canvas()->CanvasToScreenPoint(area.max());
        const Vector2 at = mouse.position;
        if (at.x < std::min(a.x, b.x) || at.x > std::max(a.x, b.x) || at.y < std::min(a.y, b.y) ||
            at.y > std::max(a.y, b.y)) {
            underVeil.push_back(top->name() + " at " + std::to_string(scene().clock().time()));
        }
    }
};

using AutoplayExtrasPlay = GameSceneFixture;

// A player coming back with income waiting and gems for the first offer: the built-in player collects the
// return panel, buys in the shop and starts a booster, all by pressing the screen's own buttons, and the
// Autoplayer's buying goes on around them with the one mouse.
TEST_F(AutoplayExtrasPlay, CollectsBuysAndStartsABoosterThroughTheScreenAndLeavesNoPanelOpen) {
    LogCapture log;
    constexpr double kWaiting = 5000.0;
    StoredValues::SetBool(UIController::KEY_TUTORIAL_WATCHED, true);
    ReturnVisit::SavePending({kWaiting, WallClock::UtcNow()});
    Open(Autoplay());
    const GemOffer first = GameContent::instance().gemShop().offers.front();
    CurrencyController& currencies = *CurrencyController::instance();
    currencies.gems().Add(static_cast<double>(first.price));
    // Enough to buy balls while the return panel counts up: the buy buttons lie under its veil then.
    currencies.credits().Add(1000.0);
    const ReturnPanelView& returnPanel = *scene->FindObjectOfType<ReturnPanelView>(true);
    const ModalLayer& layer = *returnPanel.widgets().layer;
    auto* watcher = scene->CreateObject("PressWatcher")->AddComponent<PressWatcher>();
    watcher->layer = &layer;
    StepSeconds(1.0);
    ASSERT_TRUE(layer.IsOpen(returnPanel.widgets().panel)) << "the return panel opens on the screen";

    StepSeconds(40.0);
    EXPECT_EQ(GameFieldController::instance()->returnIncomePending(), 0.0);
    EXPECT_TRUE(log.Contains("collects the return income of 5000, doubled after a video"));
    const AutoplayExtras& extras = *scene->FindObjectOfType<AutoplayExtras>();
    EXPECT_EQ(extras.gemPurchases(), 1);
    EXPECT_TRUE(BallsController::instance()->touchBooster()->isActiveNow()) << "the first booster panel's";
    EXPECT_EQ(layer.openCount(), 0) << (layer.top() ? layer.top()->name() : "");
    EXPECT_TRUE(watcher->underVeil.empty()) << watcher->underVeil.front();
    const Autoplayer& player = *scene->FindObjectOfType<Autoplayer>();
    EXPECT_GT(player.spins(), 0);
}

}  // namespace
}  // namespace orb::test
