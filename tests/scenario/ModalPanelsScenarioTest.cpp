/*
 * Checks the panels that open over the game screen: the gem shop, the settings and the return
 * panel. The shared fixture saves a past player's state, opens the scene on it and presses buttons
 * found by their object names. On top of it come a layout check of the top panel, a gem purchase,
 * a pixel check of an offscreen frame run once for each panel, and a payment check run once for
 * each way of being paid. The return panel opens itself when income is waiting, so the other cases
 * pass zero to keep it out of the way.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "economy/StoredValues.h"
#include "field/GameFieldController.h"
#include "field/ReturnVisit.h"
#include "panels/GemShopView.h"
#include "panels/ReturnPanelView.h"
#include "platform/device/WallClock.h"
#include "platform/render/ScreenCapture.h"
#include "platform/widgets/ModalLayer.h"
#include "platform/widgets/UiRenderer.h"
#include "scenario/HudFixture.h"
#include "ui/PanelTexts.h"

namespace orb::test {
namespace {

// The game screen with its modal panels, a past player's game coming back with return income waiting.
class ModalPanels : public HudFixture {
  protected:
    // Both values must be saved before Open, because the scene picks them up as it starts. A
    // waiting amount of 0.0 leaves the return panel closed; a positive one such as 5000.0 makes it
    // open by itself.
    void OpenWithReturnIncome(double waiting) {
        StoredValues::SetBool(UIController::KEY_TUTORIAL_WATCHED, true);
        ReturnVisit::SavePending({waiting, WallClock::UtcNow()});
        Open();
        Step();
    }
    Button& ButtonNamed(const char* name) const {
        SceneObject* object = scene->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<Button>();
    }
    const ReturnPanel& returnPanel() const { return *scene->FindObjectOfType<ReturnPanelView>()->panel(); }
    // The frame as the window would show it: the field, then the interface.
    std::optional<PixelBuffer> Render() const {
        return ScreenCapture::RenderOffscreen(
            *scene, kScreenWidth, kScreenHeight,
            [](Scene& scene, SDL_Renderer* renderer) { UiRenderer(scene, renderer).Render(); },
            UiRenderer::DefaultFontPath(true));
    }
};

TEST_F(ModalPanels, TheTopPanelsButtonsHideNoneOfItsNumbers) {
    OpenWithReturnIncome(0.0);
    // The names are there for the failure message. Each piece is measured by its rectangle whether
    // or not it is showing, so the counting label takes part although no count is running.
    std::vector<std::pair<const char*, const Component*>> pieces = {
        {"credits", parts().textCredits},
        {"credits counting", parts().textCreditsAdd},
        {"multiplier", parts().textMultiplierGlobal},
        {"gems", parts().textCurrencyPrime},
        {"income", parts().textIncome},
        {"collect", parts().buttonCollect}};
    for (const char* name : {"ButtonGemShop", "Gem", "ButtonSettings", "SoundToggle"}) {
        SceneObject* object = scene->Find(name);
        ASSERT_NE(object, nullptr) << name;
        pieces.emplace_back(name, object->GetComponent<RectTransform>());
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Starting at i + 1 compares each pair once and no piece with itself: ten pieces give 45
        // pairs.
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const Rect a = pieces[i].second->sceneObject().GetComponent<RectTransform>()->canvasRect();
            const Rect b = pieces[j].second->sceneObject().GetComponent<RectTransform>()->canvasRect();
            // Two boxes overlap when their ranges cross on both axes. The comparisons are strict,
            // so boxes that merely touch pass: with x from 0 to 10 and from 10 to 20, 10 < 10 is
            // false.
            const bool overlap =
                a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
            EXPECT_FALSE(overlap) << pieces[i].first << " and " << pieces[j].first;
        }
    }
}

TEST_F(ModalPanels, TheGemShopShowsTheGemsToSpendAndFollowsAPurchase) {
    OpenWithReturnIncome(0.0);
    ball(0).Upgrade(1);
    CurrencyController::instance()->gems().Add(25.0);
    Click(ButtonNamed("ButtonGemShop"));
    // The same label is read again after the purchase, with the shop left open, so it has to
    // follow the gems and not just be right on opening.
    const Text& balance = *scene->Find("Balance")->GetComponent<Text>();
    EXPECT_EQ(balance.text(), GemShopView::BalanceText(25.0));
    Click(ButtonNamed("ButtonBuy"));
    // The first offer costs 10 gems, which takes 25 down to 15.
    EXPECT_EQ(CurrencyController::instance()->gems().count(), 15.0);
    EXPECT_EQ(balance.text(), GemShopView::BalanceText(15.0));
}

struct OpenPanel {
    const char* panel;
    // The button that opens it; none for the return panel, which opens itself.
    const char* opener;
};

// GoogleTest finds this by its parameter type, so it has to stay in the type's namespace. Without
// it a failure would print the struct's raw bytes, here two pointers.
void PrintTo(const OpenPanel& open, std::ostream* out) {
    *out << open.panel;
}

class ModalPanelsDim : public ModalPanels, public testing::WithParamInterface<OpenPanel> {};

// Whatever lies under the veil (the gold buy buttons above all) is seen only through it: no pixel outside
// the open panel is brighter than the veil lets through.
TEST_P(ModalPanelsDim, EverythingOutsideTheOpenPanelIsSeenThroughTheVeil) {
    // A panel without an opener is the return panel, which needs income waiting to show itself.
    // For the others the income is zero, so that a single panel is open.
    OpenWithReturnIncome(GetParam().opener ? 0.0 : 5000.0);
    // Enough to buy, so the buy buttons show their brightest look.
    credits().Add(1.0e9);
    CurrencyController::instance()->gems().Add(100.0);
    StepSeconds(1.0);
    if (GetParam().opener) {
        Click(ButtonNamed(GetParam().opener));
    }
    StepSeconds(0.5);
    SceneObject* panel = scene->Find(GetParam().panel);
    ASSERT_NE(panel, nullptr);
    const ModalLayer& layer = *scene->Find("PanelsLayer")->GetComponent<ModalLayer>();
    ASSERT_TRUE(layer.IsOpen(panel));
    // Exactly one open panel: the box left out below belongs to this panel alone, and a second one
    // would count as bright pixels.
    ASSERT_EQ(layer.openCount(), 1);

    const std::optional<PixelBuffer> frame = Render();
    ASSERT_TRUE(frame.has_value());
    const Color veil = layer.dimColor();
    // The brightest a pixel can be under the veil: pure white behind it, blended with the veil's
    // strongest channel, plus 0.02 for rounding. A black veil with alpha 0.6 would give 0.4 + 0 +
    // 0.02 = 0.42.
    const float brightest = (1.0f - veil.a) + veil.a * std::max({veil.r, veil.g, veil.b}) + 0.02f;
    // The panel's box in pixels (y down), with a margin for its soft edge.
    const auto* rect = panel->GetComponent<RectTransform>();
    const Vector2 low = rect->canvas()->CanvasToScreenPoint(rect->canvasRect().min);
    const Vector2 high = rect->canvas()->CanvasToScreenPoint(rect->canvasRect().max());
    const float margin = 3.0f;
    int bright = 0;
    std::optional<Vector2> first;
    for (int y = 0; y < frame->height(); ++y) {
        for (int x = 0; x < frame->width(); ++x) {
            // Screen points count y upwards while the frame's rows count down from the top, so the
            // row is flipped before it is compared with the box: in a frame 960 high, row 0
            // becomes 960 and row 959 becomes 1.
            const float up = static_cast<float>(frame->height() - y);
            const bool inside =
                x >= low.x - margin && x <= high.x + margin && up >= low.y - margin && up <= high.y + margin;
            const Color c = frame->GetPixel(x, y);
            // The strongest channel decides, so a saturated colour such as gold counts as bright
            // even when its other channels are dark.
            if (!inside && std::max({c.r, c.g, c.b}) > brightest) {
                ++bright;
                // Keeps the first hit in reading order, top row first, to give the failure message
                // a place to look at.
                first = first ? first : Vector2{static_cast<float>(x), static_cast<float>(y)};
            }
        }
    }
    EXPECT_EQ(bright, 0) << "first at " << (first ? first->x : 0) << ", " << (first ? first->y : 0);
}

INSTANTIATE_TEST_SUITE_P(Panels, ModalPanelsDim,
                         testing::Values(OpenPanel{"PanelGemShop", "ButtonGemShop"},
                                         OpenPanel{"PanelSettings", "ButtonSettings"},
                                         OpenPanel{"PanelReturn", nullptr}),
                         [](const testing::TestParamInfo<OpenPanel>& info) {
                             // GoogleTest builds the test's name from this, so it must be unique
                             // in the suite and made of letters, digits or underscores; a new
                             // panel's object name has to fit that.
                             return std::string(info.param.panel);
                         });

struct Payment {
    const char* name;
    // From the gem shop's first offer, a time warp; otherwise the return panel's plain collection.
    bool timeWarp;
};

void PrintTo(const Payment& payment, std::ostream* out) {
    *out << payment.name;
}

class PanelPayments : public ModalPanels, public testing::WithParamInterface<Payment> {};

TEST_P(PanelPayments, CountUpOnTheCreditsToTheExactTotalLikeAnyCollection) {
    const bool timeWarp = GetParam().timeWarp;
    // The time warp is paid from the shop, so no return income waits there; the other case needs
    // an amount that can be checked exactly.
    OpenWithReturnIncome(timeWarp ? 0.0 : 1234567.0);
    if (timeWarp) {
        ball(0).Upgrade(1);
        CurrencyController::instance()->gems().Add(100.0);
        Click(ButtonNamed("ButtonGemShop"));
        StepSeconds(0.5);
    } else {
        ASSERT_TRUE(returnPanel().isShown());
        // Gives the return panel's buttons time to become interactable; the assert confirms it,
        // since an earlier click would pay nothing.
        StepSeconds(3.1);
        ASSERT_TRUE(returnPanel().buttonsInteractable());
    }
    // Added last, so the label starts from a known figure that is already on screen when the
    // payment arrives.
    credits().Add(1500.0);
    const double before = credits().count();
    ASSERT_EQ(parts().textCredits->text(), PanelTexts::Credits(before));

    Click(ButtonNamed(timeWarp ? "ButtonBuy" : "ButtonCollect"));
    const double total = credits().count();
    ASSERT_GT(total, before) << "paid at once";
    // The return income is paid to the unit. What a time warp pays isn't fixed here, so for it the
    // test asks just for more than before.
    if (!timeWarp) {
        EXPECT_EQ(total - before, 1234567.0);
        EXPECT_FALSE(returnPanel().isShown());
    }
    EXPECT_EQ(parts().textCredits->text(), PanelTexts::Credits(before))
        << "the label counts, it doesn't jump";
    EXPECT_TRUE(parts().textCreditsAdd->sceneObject().activeSelf());
    EXPECT_EQ(parts().textCreditsAdd->text(), PanelTexts::CreditsAdd(total - before));

    // Half a second into the count the label must show neither end. The next wait is the count's
    // full length, which ends half a second after the count does.
    StepSeconds(UIController::kSmoothCountDelay + 0.5);
    const std::string midway = parts().textCredits->text();
    EXPECT_NE(midway, PanelTexts::Credits(before));
    EXPECT_NE(midway, PanelTexts::Credits(total));
    StepSeconds(UIController::kSmoothCountSeconds);
    EXPECT_EQ(parts().textCredits->text(), PanelTexts::Credits(total));
    EXPECT_FALSE(parts().textCreditsAdd->sceneObject().activeSelf());
    EXPECT_FALSE(hud().isCreditsSetingSmoothNow());

    credits().Add(1.0);
    EXPECT_EQ(parts().textCredits->text(), PanelTexts::Credits(total + 1.0))
        << "the next change shows at once";
}

INSTANTIATE_TEST_SUITE_P(Payments, PanelPayments,
                         testing::Values(Payment{"ReturnCollect", false}, Payment{"TimeWarp", true}),
                         [](const testing::TestParamInfo<Payment>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace orb::test
