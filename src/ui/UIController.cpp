/*
 * Connects the game's controllers to the head-up display. Start subscribes to credits, gems,
 * income, field, multiplier and slots, and writes the current values, since events tell only of
 * later changes. Most texts are written straight from their handlers, but income and level
 * progress are only marked as changed and written before the next draw. Routines handle what takes
 * time: the smooth credit count, the greyed collect button, the slot panel's closing and the
 * tutorial, whose progress is kept in StoredValues so that it resumes after a restart.
 */
#include "ui/UIController.h"

#include "combat/BallsController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/SlotsController.h"
#include "economy/StoredValues.h"
#include "field/GameFieldController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Tween.h"
#include "ui/BallPanel.h"
#include "ui/PanelTexts.h"
#include "ui/SlotPanel.h"
#include "ui/format/NumericHelpers.h"

namespace orb {

UIController::UIController(UIControllerRefs refs) : _refs(refs) {}

void UIController::Start() {
    // Headless play draws nothing, so it never formats what only the screen shows.
    _beforeDraw = scene().onBeforeDraw.Subscribe([this] { ShowOwedTexts(); });
    CurrencyController* currencies = CurrencyController::instance();
    if (currencies) {
        _subscriptions.push_back(
            currencies->credits().onChanged.Subscribe([this](double value) { OnCreditsChanged(value); }));
        _subscriptions.push_back(
            currencies->gems().onChanged.Subscribe([this](double value) { SetCurrencyPrime(value); }));
        _subscriptions.push_back(
            currencies->income().onChanged.Subscribe([this](double value) { OnIncomeChanged(value); }));
        if (_refs.textCredits) {
            _refs.textCredits->setText(PanelTexts::Credits(currencies->credits().count()));
        }
        SetCurrencyPrime(currencies->gems().count());
        OnIncomeChanged(currencies->income().count());  // a saved game's waiting income, before any hit
        // The starting point from which a later smooth count measures what was added.
        _creditsBefore = currencies->credits().count();
    }
    if (GameFieldController* field = GameFieldController::instance()) {
        _subscriptions.push_back(field->onLevelUp.Subscribe([this](int32_t level) { OnLevelUp(level); }));
        _subscriptions.push_back(field->onLevelProgressChanged.Subscribe(
            [this](float progress) { OnLevelProgressChanged(progress); }));
        // The first tap on the field ends the tutorial's explanation.
        _subscriptions.push_back(field->onCircleTapped.Subscribe([this] {
            if (isTutuorialPanelActive()) {
                _refs.tutorialPanel->SetActive(false);
            }
        }));
        OnLevelUp(field->levelCurrent());
        OnLevelProgressChanged(field->levelProgress());
    }
    if (BallsController* balls = BallsController::instance()) {
        if (Multiplier* multiplier = balls->multiplierGlobal()) {
            _subscriptions.push_back(
                multiplier->onChanged.Subscribe([this](int32_t multi) { SetMultiplier(multi); }));
            SetMultiplier(multiplier->value());
        }
        // The panels exist before the tutorial starts, so its first hint finds them.
        for (BallUpgradeable* ball : balls->balls()) {
            GenerateBallPanel(*ball);
        }
    }
    if (SlotsController* slots = SlotsController::instance()) {
        _subscriptions.push_back(
            slots->onSpun.Subscribe([this](IUpgradeable& bought) { OnSpun(bought.name(), bought.level()); }));
    }
    CheckTutorial();
    StartRoutine(ButtonCollectGray());
}

// Presents one finished spin: opens the slot panel if needed, shakes it, shows the purchase and
// restarts the closing timer.
void UIController::OnSpun(const std::string& name, int32_t level) {
    if (!_refs.panelSlots) {
        return;
    }
    if (!_isSlotsActive) {
        SetSlotsUI(true);
    }
    ShakeSlots();
    if (_refs.slotAnimation) {
        _refs.slotAnimation->ShowResult(name + "  lvl " + std::to_string(level));
    }
    // Without this, the timer of an earlier spin would close the panel in the middle of a series.
    // With spins at 0 s and 0.1 s, the panel starts closing at about 1.3 s instead of 1.2 s.
    StopRoutine(_slotsClosing);
    _slotsClosing = StartRoutine(CloseSlotsAfterSpins());
}

Routine UIController::HideSlotsAfterAnimation() {
    co_await Seconds(_slotsCloseAnimationDelay);
    // Opened again while it folded away: it stays.
    if (!_isSlotsActive) {
        // SetSlotsUI starts this routine only when panelSlots is set, so the pointer needs no
        // check here.
        _refs.panelSlots->SetActive(false);
    }
}

Routine UIController::CloseSlotsAfterSpins() {
    co_await Seconds(kSlotsShowSeconds);
    SetSlotsUI(false);
}

// Returns null when the template, the parent list for this kind of ball, or a needed component on
// the copy is missing; only complete panels enter _ballPanels.
BallPanel* UIController::GenerateBallPanel(BallUpgradeable& ball) {
    RectTransform* parent = ball.isPrestige() ? _refs.parentBallsPrestigePanels : _refs.parentBallsPanels;
    if (!_refs.ballPanelTemplate || !parent) {
        return nullptr;
    }
    // A copy of its own, made inactive so that it wakes with its ball given; a pool would draw on the game's
    // random numbers for its holder's name and shift every later draw of the run.
    SceneObject* copy = scene().Instantiate(*_refs.ballPanelTemplate, &parent->sceneObject(), false);
    auto* rect = copy->GetComponent<RectTransform>();
    auto* panel = copy->GetComponent<BallPanel>();
    if (!panel || !rect) {
        Log::Error("The ball panel template has no BallPanel");
        return nullptr;
    }
    rect->sceneObject().SetActive(true);
    panel->Init(ball);
    _ballPanels.push_back(panel);
    return panel;
}

void UIController::ShowPanelReturn(double credits) {
    if (credits == 0.0) {
        return;
    }
    // The return-visit panel is not on this screen yet; the credits arrive through the return-visit check.
    Log::Info("Return panel: " + PanelTexts::Credits(credits));
}

void UIController::OnClickIncomeCollect() {
    // Raised before CollectIncome, because the credit change it causes is what OnCreditsChanged
    // turns into a smooth count.
    _isSetCreditsSmooth = true;
    if (CurrencyController* currencies = CurrencyController::instance()) {
        currencies->CollectIncome();
    }
    StartRoutine(ButtonCollectGray());
}

void UIController::OnClickSoundMute() {
    Log::Info("Not implemented!");
}

void UIController::OnClickPrivacyPolicy() {
    onOpenAddress.Invoke(URI_PRIVACY_POLICY);
}

// Resets the alpha first, so a panel left opaque by its last showing fades in again. A panel
// without a RectTransform simply appears.
void UIController::FadeIn(SceneObject& panel) {
    if (auto* rect = panel.GetComponent<RectTransform>()) {
        rect->setAlpha(0.0f);
        StartRoutine(Tween::Fade(rect->RefTo(rect), 1.0f, kPanelFadeSeconds));
    }
}

void UIController::SetHelperTo(RectTransform& rect) {
    RectTransform* hand = _refs.handHelperRect;
    if (!hand) {
        return;
    }
    hand->sceneObject().SetParent(&rect.sceneObject(), false);
    // Both anchors at the middle make the zero offset below the centre of the new parent.
    hand->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    hand->setAnchoredPosition({0.0f, 0.0f});
    hand->sceneObject().SetActive(true);
}

void UIController::SetHelperTo() {
    RectTransform* hand = _refs.handHelperRect;
    if (!hand) {
        return;
    }
    hand->sceneObject().SetParent(&sceneObject(), false);
    hand->setAnchoredPosition({0.0f, 0.0f});
    hand->sceneObject().SetActive(false);
}

void UIController::SetMainPanelsState(bool isActive) {
    if (_refs.panelTop) {
        _refs.panelTop->SetActive(isActive);
    }
    if (_refs.panelBottom) {
        _refs.panelBottom->SetActive(isActive);
    }
}

// Also false when the panel itself is switched on but one of its parents is hidden.
bool UIController::isTutuorialPanelActive() const {
    return _refs.tutorialPanel && _refs.tutorialPanel->activeInHierarchy();
}

void UIController::SetSlotsUI(bool state) {
    if (_refs.panelSlots) {
        if (state) {
            _refs.panelSlots->SetActive(true);
            FadeIn(*_refs.panelSlots);
        } else {
            // Closing only begins here: the object stays active for _slotsCloseAnimationDelay, 0.3
            // s, which leaves room for the panel's 0.2 s kOpenSeconds.
            StartRoutine(HideSlotsAfterAnimation());
        }
    }
    if (_refs.slotAnimation) {
        _refs.slotAnimation->SetBool(SlotPanel::kParamIsOpen, state);
    }
    // HideSlotsAfterAnimation reads this after its wait, so reopening within the delay keeps the
    // panel on screen.
    _isSlotsActive = state;
}

void UIController::ShakeSlots() {
    if (_refs.slotAnimation) {
        _refs.slotAnimation->SetTrigger(SlotPanel::kTriggerShake);
    }
}

int32_t UIController::tutorialStep() const {
    return StoredValues::GetInt(KEY_TUTORIAL_STEP, 0);
}

void UIController::setTutorialStep(int32_t step) {
    StoredValues::SetInt(KEY_TUTORIAL_STEP, step);
}

void UIController::OnCreditsChanged(double credits) {
    // A running count reads the balance itself every frame and ends on the latest value, so
    // changes during it need no handling here. Writing the label now would make it jump ahead of
    // the count.
    if (_isCreditsSetingSmoothNow) {
        return;
    }
    if (_isSetCreditsSmooth) {
        // The request serves one change only. _creditsBefore is left alone on this path, since
        // CreditsSmoothSet needs the old balance to work out the difference.
        _isSetCreditsSmooth = false;
        StartRoutine(CreditsSmoothSet());
        return;
    }
    if (_refs.textCredits) {
        _refs.textCredits->setText(PanelTexts::Credits(credits));
    }
    _creditsBefore = credits;
}

void UIController::SetCurrencyPrime(double value) {
    if (_refs.textCurrencyPrime) {
        _refs.textCurrencyPrime->setText(PanelTexts::Gems(value));
    }
}

void UIController::OnIncomeChanged(double value) {
    // Every hit pays income, many times a frame: the label is written once, when the screen is next drawn.
    _incomeShown = value;
    _isIncomeDirty = true;
}

void UIController::ShowOwedTexts() {
    // Each value has its own flag, so only what changed is formatted, however often it changed
    // since the last draw. The flag is cleared even when the widget is missing.
    if (_isIncomeDirty) {
        _isIncomeDirty = false;
        if (_refs.textIncome) {
            _refs.textIncome->setText(PanelTexts::Income(_incomeShown));
        }
    }
    if (_isProgressDirty) {
        _isProgressDirty = false;
        if (_refs.sliderLevelProgress) {
            _refs.sliderLevelProgress->setValue(PanelTexts::ProgressSlider(_progressShown));
        }
    }
}

void UIController::OnLevelUp(int32_t level) {
    if (_refs.textLevel) {
        _refs.textLevel->setText(PanelTexts::Level(level));
    }
}

void UIController::OnLevelProgressChanged(float progress) {
    // As with income, only the latest value is kept for the next draw.
    _progressShown = progress;
    _isProgressDirty = true;
}

void UIController::SetMultiplier(int32_t multi) {
    if (_refs.textMultiplierGlobal) {
        _refs.textMultiplierGlobal->setText(PanelTexts::Multiplier(multi));
    }
}

void UIController::CheckTutorial() {
    if (StoredValues::GetBool(KEY_TUTORIAL_WATCHED, false)) {
        return;
    }
    BallsController* balls = BallsController::instance();
    // The tutorial leads through the first two balls; content with fewer has no tutorial to give.
    if (!balls || !balls->GetBall(0) || !balls->GetBall(1)) {
        Log::Error("The tutorial needs two balls; it does not start");
        return;
    }
    StartRoutine(TutorialProcess(balls->GetBall(0)));
}

double UIController::CreditsNow() const {
    const CurrencyController* currencies = CurrencyController::instance();
    return currencies ? currencies->credits().count() : 0.0;
}

// Shows the gain beside the old balance, waits, then moves the gain into the balance. Going from
// 100 to 150 credits, the added label starts at 50; at t = 0.4 the balance reads 120 and the added
// label 30.
Routine UIController::CreditsSmoothSet() {
    // Stays raised through the delay and the count, about 2.5 s, so OnCreditsChanged leaves the
    // label alone for all of it.
    _isCreditsSetingSmoothNow = true;
    const double delta = CreditsNow() - _creditsBefore;
    if (_refs.textCreditsAdd) {
        _refs.textCreditsAdd->setText(PanelTexts::CreditsAdd(delta));
        _refs.textCreditsAdd->sceneObject().SetActive(true);
    }
    co_await Seconds(kSmoothCountDelay);
    float t = 0.0f;
    // t is in seconds but also serves as the Lerp fraction, which works because
    // kSmoothCountSeconds is 1. Another length would need t divided by it.
    while (t < kSmoothCountSeconds) {
        if (_refs.textCredits) {
            _refs.textCredits->setText(PanelTexts::Credits(Lerp(_creditsBefore, CreditsNow(), t)));
        }
        if (_refs.textCreditsAdd) {
            _refs.textCreditsAdd->setText(PanelTexts::CreditsAdd(Lerp(delta, 0.0, t)));
        }
        co_await NextFrame();
        t += scene().clock().deltaTime();
    }
    // The loop ends without drawing t = 1, so the exact balance is written here, including credits
    // earned during the count. It also becomes the base of the next count.
    _creditsBefore = CreditsNow();
    if (_refs.textCredits) {
        _refs.textCredits->setText(PanelTexts::Credits(_creditsBefore));
    }
    if (_refs.textCreditsAdd) {
        _refs.textCreditsAdd->sceneObject().SetActive(false);
    }
    _isCreditsSetingSmoothNow = false;
}

// Greys the button for at least 2.5 s and then for as long as no income waits. Start runs it too,
// so the button begins grey; without a CurrencyController it stays so.
Routine UIController::ButtonCollectGray() {
    if (!_refs.buttonCollect) {
        co_return;
    }
    _refs.buttonCollect->setInteractable(false);
    co_await Seconds(kCollectGreySeconds);
    co_await Until([] {
        const CurrencyController* currencies = CurrencyController::instance();
        return currencies && currencies->income().count() > 0.0;
    });
    _refs.buttonCollect->setInteractable(true);
}

// Leads the player through buying the first two balls, polling balance and levels between hints.
// The first two stages each save a step, so a restart at step 1 skips the explanation and one at
// step 2 goes straight to the waits after the first purchase. Later stages save no step; if the
// second ball is already bought, its purchase wait passes at once.
Routine UIController::TutorialProcess(BallUpgradeable* ball) {
    _isTutorial = true;
    if (tutorialStep() == 0) {
        co_await NextFrame();
        if (_refs.tutorialPanel) {
            _refs.tutorialPanel->SetActive(true);
            FadeIn(*_refs.tutorialPanel);
        }
        co_await Until([this, ball] { return CreditsNow() >= ball->spinPrice(); });
        setTutorialStep(tutorialStep() + 1);
    }
    // Tested separately and not as an else, because a run that has just finished step 0 carries on
    // here.
    if (tutorialStep() == 1) {
        ball->SetTapHere();
        if (_refs.tutorialPanel) {
            _refs.tutorialPanel->SetActive(false);
        }
        // Level 0 means not bought yet, so any other level ends the wait.
        co_await Until([ball] { return ball->level() != 0; });
        setTutorialStep(tutorialStep() + 1);
    }
    ball->SetTapDefault();
    Log::Info("clo");
    co_await Until([this, ball] { return CreditsNow() >= ball->spinPrice(); });
    ball->SetTapToUpgrade();
    Log::Info("SetTapToUpgrade");
    Log::Info("isSlotsActive");
    ball->SetTapDefault();
    SetHelperTo();

    BallsController* balls = BallsController::instance();
    BallUpgradeable* second = balls ? balls->GetBall(1) : nullptr;
    if (!second) {
        co_return;
    }
    co_await Until([this, second] { return CreditsNow() >= second->spinPrice(); });
    second->SetTapHere();
    co_await Until([second] { return second->level() != 0; });
    second->SetTapDefault();
    co_await Until([this, second] { return CreditsNow() >= second->spinPrice(); });
    _isTutorial = false;
    // Stored before the last hint, so a restart while that hint is showing does not bring the
    // tutorial back.
    StoredValues::SetBool(KEY_TUTORIAL_WATCHED, true);
    second->SetTapToUpgrade();
    // Waits for the upgrade from level 1 to 2; a ball already past level 1 ends the wait at once.
    co_await Until([second] { return second->level() != 1; });
    second->SetTapDefault();
}

}  // namespace orb
