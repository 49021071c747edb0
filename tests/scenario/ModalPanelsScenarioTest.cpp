#include <gtest/gtest.h>

#include "economy/StoredValues.h"
#include "field/GameFieldController.h"
#include "field/ReturnVisit.h"
#include "panels/ReturnPanelView.h"
#include "platform/device/WallClock.h"
#include "scenario/HudFixture.h"
#include "ui/PanelTexts.h"

namespace orb::test {
namespace {

// The game screen with its modal panels, a past player's game coming back with return income waiting.
class ModalPanels : public HudFixture {
  protected:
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
};

TEST_F(ModalPanels, TheReturnCollectionCountsTheCreditsUpToTheExactTotalLikeAnyCollection) {
    OpenWithReturnIncome(1234567.0);
    credits().Add(1500.0);
    ASSERT_TRUE(returnPanel().isShown());
    StepSeconds(3.1);
    ASSERT_TRUE(returnPanel().buttonsInteractable());

    Click(ButtonNamed("ButtonCollect"));
    EXPECT_FALSE(returnPanel().isShown());
    EXPECT_EQ(credits().count(), 1236067.0) << "paid at once";
    EXPECT_EQ(parts().textCredits->text(), PanelTexts::Credits(1500.0))
        << "the label counts, it doesn't jump";
    EXPECT_TRUE(parts().textCreditsAdd->sceneObject().activeSelf());
    EXPECT_EQ(parts().textCreditsAdd->text(), PanelTexts::CreditsAdd(1234567.0));

    StepSeconds(UIController::kSmoothCountDelay + 0.5);
    const std::string midway = parts().textCredits->text();
    EXPECT_NE(midway, PanelTexts::Credits(1500.0));
    EXPECT_NE(midway, PanelTexts::Credits(1236067.0));
    StepSeconds(UIController::kSmoothCountSeconds);
    EXPECT_EQ(parts().textCredits->text(), PanelTexts::Credits(1236067.0));
    EXPECT_FALSE(parts().textCreditsAdd->sceneObject().activeSelf());
    EXPECT_FALSE(hud().isCreditsSetingSmoothNow());

    credits().Add(1.0);
    EXPECT_EQ(parts().textCredits->text(), PanelTexts::Credits(1236068.0)) << "the next change shows at once";
}

}  // namespace
}  // namespace orb::test
