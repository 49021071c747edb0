/*
 * Keeps one ball's upgrade panel in step with the game by subscribing to the ball, its boosters,
 * the field, the credits and the scene's draw event. Init ties the panel to its ball and fills it
 * in; until then there is nothing to show or buy. ReadParameters refreshes texts and buttons
 * together, while a level-up refreshes the buttons and leaves the texts to the next draw through
 * _textsOwed. The look in _spriteStateCurrent decides which events may repaint the button, since a
 * tutorial prompt must survive ordinary refreshes.
 */
#include "ui/BallPanel.h"

#include "analytics/EventTracker.h"
#include "analytics/NetworkStatsSender.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/SlotsController.h"
#include "field/GameFieldController.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "ui/PanelRules.h"
#include "ui/PanelTexts.h"
#include "ui/UIController.h"

namespace orb {
namespace {

// Without a field the level counts as 0, so the buying rules and the price text still get a
// number.
int32_t LevelCurrent() {
    const GameFieldController* field = GameFieldController::instance();
    return field ? field->levelCurrent() : 0;
}

void Show(SceneObject* object, bool visible) {
    // Panel parts are optional, hence the null test. Comparing first avoids switching an object to
    // the state it already has.
    if (object && object->activeSelf() != visible) {
        object->SetActive(visible);
    }
}

}  // namespace

BallPanel::BallPanel(BallPanelRefs refs, BallPanelLook look, float widthNormal, float widthExpanded)
    : UpgradePanel(refs, widthNormal, widthExpanded), _refs(refs), _look(std::move(look)) {}

void BallPanel::Init(BallUpgradeable& ball) {
    // The ball is kept by address and read by later events, so it must outlive the panel's use of
    // it.
    _ballAssigned = &ball;
    // However many level-ups come between two draws, the texts are formatted once, because
    // ShowTexts clears the flag.
    _subscriptions.push_back(scene().onBeforeDraw.Subscribe([this] {
        if (_textsOwed) {
            ShowTexts();
        }
    }));
    _subscriptions.push_back(ball.onStatsChanged.Subscribe([this] {
        ReadParameters();
        UpdateRectSize();
        CheckSpriteState();
    }));
    for (TimeBonus* booster : {ball.boosterSpeed(), ball.boosterSize(), ball.boosterPower()}) {
        if (booster) {
            _subscriptions.push_back(booster->onStatusChanged.Subscribe([this] { OnBonusesChanged(); }));
        }
    }
    _subscriptions.push_back(
        ball.onSetSprites.Subscribe([this](int32_t state) { SetButtonGraphics(state); }));
    if (_refs.textName) {
        _refs.textName->setText(ball.name());
    }
    if (_refs.imageIcon) {
        _refs.imageIcon->setSprite(ball.sprite());
    }
    if (GameFieldController* field = GameFieldController::instance()) {
        _subscriptions.push_back(field->onLevelUp.Subscribe([this](int32_t level) { OnLevelUp(level); }));
        _subscriptions.push_back(field->onReset.Subscribe([this](bool) {
            ReadParameters();
            CheckSpriteState();
        }));
    }
    if (CurrencyController* currencies = CurrencyController::instance()) {
        _subscriptions.push_back(
            currencies->credits().onChanged.Subscribe([this](double value) { OnCurrencyChanged(value); }));
    }
    // Subscriptions report only later changes, so the present state is read by hand here.
    // ReadParameters follows OnLevelUp and clears the text debt it may have left.
    OnLevelUp(LevelCurrent());
    ReadParameters();
    CheckSpriteState();
    OnBonusesChanged();
}

void BallPanel::OnEnable() {
    // From kLookTapHere upwards the button shows a tutorial prompt, which showing the panel again
    // must not wipe out.
    if (_spriteStateCurrent < kLookTapHere) {
        CheckSpriteState();
    }
}

bool BallPanel::canBuy() const {
    return _ballAssigned && PanelRules::CanBuyBall(*_ballAssigned, LevelCurrent(), Credits());
}

void BallPanel::OnClickUpgrade() {
    if (!_ballAssigned) {
        return;
    }
    BallUpgradeable& ball = *_ballAssigned;
    EventTracker* tracker = EventTracker::instance();
    if (ball.spinCount() == 0) {
        Log::Info("UNLOCK " + ball.name());
        if (tracker) {
            tracker->LogFirstTapToUnlock(ball.name());
        }
    }
    if (ball.level() > 0 && tracker) {
        tracker->LogFirstTapToUpgrade(ball.name());
    }
    // Read before OpenSlots, because a spin that goes through raises the count this is compared
    // with.
    const bool locked = ball.spinCount() == 0;
    if (SlotsController* slots = SlotsController::instance()) {
        slots->OpenSlots(ball, false);
    }
    // Only a spin that went through unlocks: a refused one (too few credits) counts nothing.
    if (locked && ball.spinCount() > 0) {
        CountUnlock();
    }
}

void BallPanel::CountUnlock() {
    GameFieldController* field = GameFieldController::instance();
    if (!field) {
        return;
    }
    // Raised before it is submitted, so the number sent includes this unlock.
    field->setUnlocksCount(field->unlocksCount() + 1);
    if (NetworkStatsSender* stats = NetworkStatsSender::instance()) {
        stats->SubmitAmount(field->unlocksCount());
    }
}

void BallPanel::OnCurrencyChanged(double value) {
    if (!_ballAssigned) {
        return;
    }
    // Judges by the amount the event carries, where the other refreshes ask Credits().
    const bool buyable = PanelRules::CanBuyBall(*_ballAssigned, LevelCurrent(), value);
    if (buyable) {
        // Reached on every credits change while the ball is buyable, not just on the first one.
        if (EventTracker* tracker = EventTracker::instance()) {
            tracker->TrackFirstReachUnlockMinimum();
            if (_ballAssigned->level() == 0) {
                tracker->LogFirstTimeEnoughCoinsToSpinSlot(_ballAssigned->name(), LevelCurrent());
            }
        }
    }
    SetButtonsInteractable(buyable);
}

void BallPanel::OnLevelUp(int32_t /*level*/) {
    if (_spriteStateCurrent < kLookTapHere) {
        // The buttons follow the new level at once; the texts, which only the screen shows, when it is next
        // drawn. Headless play never formats them.
        _textsOwed = true;
        ReadButtons();
        CheckSpriteState();
    }
}

void BallPanel::ReadParameters() {
    // The texts are written at once here, which also settles any refresh still owed to the next
    // draw.
    ShowTexts();
    ReadButtons();
}

void BallPanel::ReadButtons() {
    if (_ballAssigned) {
        SetButtonsInteractable(PanelRules::CanBuyBall(*_ballAssigned, LevelCurrent(), Credits()));
    }
}

void BallPanel::ShowTexts() {
    _textsOwed = false;
    if (!_ballAssigned) {
        return;
    }
    const BallUpgradeable& ball = *_ballAssigned;
    const int32_t levelCurrent = LevelCurrent();
    if (_refs.textLevel) {
        _refs.textLevel->setText(PanelTexts::BallLevel(ball));
    }
    if (_refs.textDamage) {
        _refs.textDamage->setText(PanelTexts::BallDamage(ball));
    }
    // The last argument says whether a prompt look is on, since that look writes its own words
    // into this same text.
    if (_refs.textPrice) {
        _refs.textPrice->setText(
            PanelTexts::BallPrice(ball, levelCurrent, _spriteStateCurrent > kLookUnlocked));
    }
}

void BallPanel::CheckSpriteState() {
    if (_ballAssigned) {
        // The look follows the level, not the spin count: level 0 is locked and anything else
        // unlocked.
        SetButtonGraphics(_ballAssigned->level() != 0 ? kLookUnlocked : kLookLocked);
    }
}

void BallPanel::SetButtonGraphics(int32_t state) {
    // A negative state asks for the look that fits the ball's level. CheckSpriteState calls back
    // in with kLookLocked or kLookUnlocked, so both must stay non-negative or the two methods
    // would call each other without end.
    if (state < 0) {
        CheckSpriteState();
        return;
    }
    // Asking for the current look again changes nothing, so repeated refreshes neither rewrite the
    // prompt nor move the helper.
    if (state == _spriteStateCurrent) {
        return;
    }
    UIController* hud = UIController::instance();
    // Leaving a prompt look for a plain one resets the helper. This needs the old look, so it has
    // to come before _spriteStateCurrent is overwritten at the end.
    if (state <= kLookUnlocked && _spriteStateCurrent > kLookUnlocked && hud) {
        hud->SetHelperTo();
    }
    if (state > kLookTapToUpgrade) {
        state = kLookUnlocked;
    }
    // A missing button or image only skips the colouring; the look is still recorded and the
    // prompt still shown.
    Image* face = _refs.btnUpgrade ? _refs.btnUpgrade->sceneObject().GetComponent<Image>() : nullptr;
    switch (state) {
        case kLookLocked:
            if (face) {
                face->setColor(_look.unlock);
            }
            break;
        case kLookUnlocked:
            if (face) {
                face->setColor(_look.upgrade);
            }
            break;
        // Negative and too high states are dealt with above, so this branch serves the two
        // prompts, kLookTapHere and kLookTapToUpgrade.
        default:
            if (face) {
                face->setColor(_look.tapHere);
            }
            if (_refs.textPrice) {
                _refs.textPrice->setText(state == kLookTapHere ? PanelTexts::kTapToUnlock
                                                               : PanelTexts::kTapToUpgrade);
            }
            if (hud && _refs.helperHandPosition) {
                hud->SetHelperTo(*_refs.helperHandPosition);
            }
            break;
    }
    if (_refs.textPrice) {
        Show(&_refs.textPrice->sceneObject(), true);
    }
    _spriteStateCurrent = state;
}

bool BallPanel::isAnyBonusActive() const {
    if (!_ballAssigned) {
        return false;
    }
    for (const TimeBonus* booster :
         {_ballAssigned->boosterSpeed(), _ballAssigned->boosterSize(), _ballAssigned->boosterPower()}) {
        if (booster && booster->isActiveNow()) {
            return true;
        }
    }
    return false;
}

void BallPanel::OnBonusesChanged() {
    if (!_ballAssigned) {
        return;
    }
    struct Kind {
        TimeBonus* booster;
        SceneObject* icon;
        Text* text;
        // Points at the panel's own flag, so the loop below can remember each booster's state for
        // the next call.
        bool* wasActive;
    };
    const Kind kinds[] = {
        {_ballAssigned->boosterSpeed(), _refs.imgSpeed, _refs.textSpeed, &_isSpeed},
        {_ballAssigned->boosterSize(), _refs.imgSize, _refs.textSize, &_isSize},
        {_ballAssigned->boosterPower(), _refs.imgPower, _refs.textPower, &_isPower},
    };
    UIController* hud = UIController::instance();
    for (const Kind& kind : kinds) {
        const bool active = kind.booster && kind.booster->isActiveNow();
        Show(kind.icon, active);
        // The countdown runs on the HUD, so it goes on while this panel's tab is hidden.
        if (active && !*kind.wasActive && hud && kind.text) {
            // Starts only when a booster goes from inactive to active. A change reported while it
            // is still running finds the flag set, so a second countdown doesn't write to the same
            // text. The routine goes on using this panel, the booster and the text, so all three
            // must outlive it.
            hud->StartRoutine(BonusChecking(kind.booster, kind.text));
        }
        *kind.wasActive = active;
    }
    UpdateRectSize();
    if (_refs.textDamage) {
        const TimeBonus* power = _ballAssigned->boosterPower();
        _refs.textDamage->setColor(power && power->isActiveNow() ? _look.colorDamageBoosted
                                                                 : _look.colorDamageDefault);
    }
    Show(_refs.bonusesPanel, isAnyBonusActive());
    ReadParameters();
}

Routine BallPanel::BonusChecking(TimeBonus* toCheck, Text* text) {
    // Polls twice a second, so a 10 second booster writes its text about 20 times, and its end is
    // noticed up to half a second late.
    while (toCheck->isActiveNow()) {
        text->setText(PanelTexts::BoosterSeconds(static_cast<float>(toCheck->secondsRemaining())));
        co_await Seconds(0.5f);
    }
    co_await NextFrame();
    // Run once more after the countdown, so that the icon, width, damage colour and flag return to
    // their inactive state.
    OnBonusesChanged();
}

void BallPanel::UpdateRectSize() {
    if (!_refs.rect) {
        return;
    }
    const Vector2 size = _refs.rect->sizeDelta();
    // Only the width depends on the boosters; the height is passed back as it was read.
    _refs.rect->setSizeDelta({isAnyBonusActive() ? widthExpanded() : widthNormal(), size.y});
}

}  // namespace orb
