/*
 * Connects a BoosterControl to its button and label. Start binds the booster and subscribes to
 * upgrades and clicks; these and the timed Update end in Show, which copies the control's state to
 * the widgets. The end of a video changes only the control and reaches the widgets with the next
 * such call.
 */
#include "panels/BoosterView.h"

#include <utility>

#include "combat/BallsController.h"
#include "panels/RewardedVideos.h"
#include "platform/core/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

namespace orb {

// Button and label may each be null; the empty reference is tested before use.
BoosterView::BoosterView(BoosterControlDef def, GlobalBooster booster, Button* button, Text* label)
    : _control(std::move(def), RewardedVideos::Game()),
      _which(booster),
      _button(button ? button->RefTo(button) : Ref<Button>()),
      _label(label ? label->RefTo(label) : Ref<Text>()) {}

void BoosterView::Start() {
    if (BallsController* balls = BallsController::instance()) {
        TimeBonus* booster = _which == GlobalBooster::touch   ? balls->touchBooster()
                             : _which == GlobalBooster::speed ? balls->speedBooster()
                                                              : balls->incomeBooster();
        _control.Init(booster);
        // An upgrade can change which ball was unlocked last, so the unlock test runs again.
        _ballUpgraded = balls->onBallUpgraded.Subscribe([this] { CheckActive(); });
    }
    if (_button) {
        _clicked = _button->onClick.Subscribe([this] {
            _control.OnClickPlay();
            // Shows the disabled button at once instead of at the next timed refresh.
            Show();
        });
    }
    // Runs even without a balls controller: the unlock test is then skipped, but the widgets still
    // get their first state.
    CheckActive();
}

void BoosterView::CheckActive() {
    if (const BallsController* balls = BallsController::instance()) {
        _control.CheckActive(_control.def().countsAllBalls ? balls->GetBallIdLastUnlocked()
                                                           : balls->GetNormalBallIdLastUnlocked());
    }
    Show();
}

void BoosterView::Update() {
    _sinceRefresh += scene().clock().deltaTime();
    if (_sinceRefresh < kRefreshSeconds) {
        return;
    }
    // The overshoot is dropped: with frames of 0.15 s the refresh comes every second frame, 0.3 s
    // apart.
    _sinceRefresh = 0.0f;
    _control.Refresh();
    Show();
}

void BoosterView::Show() {
    if (_button && _button->interactable() != _control.interactable()) {
        _button->setInteractable(_control.interactable());
    }
    // Texts are set only when they change, so a steady frame allocates nothing.
    if (_label && _label->text() != _control.text()) {
        _label->setText(_control.text());
    }
}

}  // namespace orb
