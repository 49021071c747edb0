/*
 * Plays the game by itself, working a simulated mouse before the interface reads input and a
 * tapping finger in Update. While the mouse is down, Operate decides when to let go; otherwise it
 * tries to collect income and then to buy. Buying lists offers by price and gain in damage per
 * second, lets UpgradePicker choose with the metered income rate, and finds the button to press.
 * Purchases are counted from the SlotsController events, not from the presses, with _pressing
 * marking the spins that are this player's.
 */
#include "tools/Autoplayer.h"

#include <cstdio>

#include "ads/AdNetworksManager.h"
#include "combat/BallsController.h"
#include "combat/InputController.h"
#include "economy/BallUpgradeable.h"
#include "economy/CurrencyController.h"
#include "economy/SlotsController.h"
#include "economy/TouchUpgradeable.h"
#include "field/GameFieldController.h"
#include "persistence/DataManager.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ModalLayer.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Toggle.h"
#include "tools/PlayRules.h"
#include "ui/BallPanel.h"
#include "ui/TabContent.h"
#include "ui/TouchPanel.h"
#include "ui/UIController.h"

namespace orb {
namespace {

// The window the income's periodic save can lose, reported with every action.
constexpr double kSaveWindowSeconds = 3.0;

}  // namespace

Autoplayer::Autoplayer(AutoplayerSettings settings) : _settings(settings), _finger(settings.pace) {}

Autoplayer::~Autoplayer() = default;

void Autoplayer::Awake() {
    _random.seed(_settings.seed ? *_settings.seed : Random::engine()());
    // Subscribed before the event system is made, so the mouse moves before the interface reads it.
    _beforeUpdate = scene().onBeforeUpdate.Subscribe([this] {
        // Start sets up the meter and the layer list that Operate relies on, so nothing is pressed
        // before it has run.
        if (isActiveAndEnabled() && _started) {
            Operate(scene().clock().time());
        }
    });
}

void Autoplayer::Start() {
    _started = true;
    const double now = scene().clock().time();
    _meter.Reset(now);
    _nextLook = now;
    if (CurrencyController* currencies = CurrencyController::instance()) {
        _incomeSeen = currencies->income().count();
        _incomeChanged = currencies->income().onChanged.Subscribe([this](double value) {
            // Collections take income away; only what the field pays in counts as earned.
            if (value > _incomeSeen) {
                _meter.Add(value - _incomeSeen);
            }
            // The baseline follows drops too. With income going 100, 130, 0, 5 the meter gets 30,
            // nothing and 5; otherwise growth after a collection would be missed until income
            // passed 130 again.
            _incomeSeen = value;
        });
    }
    if (SlotsController* slots = SlotsController::instance()) {
        // Every spin this player's presses cause is logged first, with the standing before it.
        _spinStarting = slots->onSpinStarting.Subscribe([this](IUpgradeable& upgradeable) {
            // _pressing covers a buy press and the frame of its release; spins started at other
            // times stay out of the log and the count.
            if (!_pressing) {
                return;
            }
            const SlotsController* machine = SlotsController::instance();
            const double price = machine && machine->isFreeSpin() ? 0.0 : upgradeable.spinPrice();
            char action[160];
            std::snprintf(action, sizeof action, "buys %s (level %d) for %.17g", upgradeable.name().c_str(),
                          upgradeable.level(), price);
            Note(scene().clock().time(), action);
        });
        _spun = slots->onSpun.Subscribe([this](IUpgradeable& upgradeable) {
            if (_pressing) {
                ++_spins;
                _lastBought = &upgradeable;
            }
        });
    }
    if (BallsController* balls = BallsController::instance()) {
        _offers.reserve(balls->balls().size() + 1);
        _ballGains.resize(balls->balls().size());
    }
    for (ModalLayer* layer : scene().FindObjectsOfType<ModalLayer>(true)) {
        _layers.push_back(layer->RefTo(layer));
    }
}

bool Autoplayer::AdvertShowing() {
    const AdNetworksManager* ads = AdNetworksManager::instance();
    return ads && (ads->IsShowingInterstitial() || ads->IsShowingRewardedVideo());
}

bool Autoplayer::screenCovered() const {
    if (AdvertShowing()) {
        return true;
    }
    for (const Ref<ModalLayer>& layer : _layers) {
        if (layer && layer->openCount() > 0) {
            return true;
        }
    }
    return false;
}

bool Autoplayer::Click(const RectTransform& element) {
    const double now = scene().clock().time();
    // The release time equals the clock time only within the frame that let go, so this blocks a
    // new press until the clock has moved on.
    if (_hand.isDown() || (_releasedAt && *_releasedAt >= now)) {
        return false;
    }
    // A spin that this click happens to cause must not count as one of TryBuy's purchases.
    _pressing = false;
    _hand.Down(element);
    _releaseAt = now + kPressSeconds;
    return true;
}

void Autoplayer::OnDisable() {
    _finger.Lift();
    _hand.Release();
    _holding = nullptr;
}

void Autoplayer::Update() {
    const double now = scene().clock().time();
    _meter.Sample(now);
    _finger.Update(scene(), scene().clock().deltaTime(), _random);
}

// A frame that starts with the mouse down either keeps it down or releases it, and looks for no
// new press. Holds end through KeepHolding or a covered screen; other presses end by time, so one
// made at 10.00 is let go in the first frame from 10.05.
void Autoplayer::Operate(double now) {
    if (_hand.isDown()) {
        // A panel or an advert that comes up over a held button ends the hold.
        const bool release = _holding ? screenCovered() || !KeepHolding() : now >= _releaseAt;
        if (release) {
            // Logged before the release, because the interface handles the click later in the
            // frame and the line has to show the income still uncollected.
            if (_releaseCollects) {
                Note(now, "collects");
                ++_collections;
                _releaseCollects = false;
            }
            // The release clicks: a held buy button buys once more if it is still lit.
            _hand.Release();
            // _pressing is left set here: the click is handled after this returns, and its spin
            // must still be counted.
            _releasedAt = now;
            _holding = nullptr;
            // Replaces the look time set at the press. With the default interval of 0.15 s, a
            // release at 12.00 allows the next purchase from 12.15.
            _nextLook = now + _settings.spinInterval;
        }
        return;
    }
    // The click of the last release has been handled by now.
    _pressing = false;
    if (screenCovered()) {
        _collectAt.reset();
        return;
    }
    TryCollect(now);
    if (!_hand.isDown()) {
        TryBuy(now);
    }
}

void Autoplayer::TryCollect(double now) {
    const UIController* hud = UIController::instance();
    const CurrencyController* currencies = CurrencyController::instance();
    Button* collect = hud ? hud->refs().buttonCollect : nullptr;
    // Forgetting the planned time while the button is dark or the income empty makes the delay
    // start anew at the next chance. The negated comparison also turns away a NaN income.
    if (!collect || !currencies || !collect->interactable() || !(currencies->income().count() > 0.0)) {
        _collectAt.reset();
        return;
    }
    // Drawn once and kept until pressed or cancelled: a draw of 0.2 s for a button lit at 5.00
    // gives a press in the first frame from 5.20.
    if (!_collectAt) {
        _collectAt = now + std::uniform_real_distribution<double>(_settings.reactionMin,
                                                                  _settings.reactionMax)(_random);
    }
    if (now < *_collectAt) {
        return;
    }
    _collectAt.reset();
    _hand.Down(*collect->sceneObject().GetComponent<RectTransform>());
    _releaseCollects = true;
    _releaseAt = now + kPressSeconds;
}

TouchPanel* Autoplayer::TouchPanelOnScreen() {
    TouchPanel* panel = _touchPanel.get();
    if (!panel || panel->destroyPending() || !panel->sceneObject().activeInHierarchy() ||
        panel->sceneObject().destroyPending()) {
        panel = scene().FindObjectOfType<TouchPanel>();
        _touchPanel = panel ? panel->RefTo(panel) : Ref<TouchPanel>();
    }
    return panel;
}

// Tries the cached toggles first, rebuilds the cache if none leads to the page, then tries once
// more; the result may still be null. Pages are matched by address.
Toggle* Autoplayer::TabShowing(const SceneObject& page) {
    const auto find = [&]() -> Toggle* {
        Toggle* found = nullptr;
        for (const Ref<Toggle>& ref : _tabs) {
            Toggle* toggle = ref.get();
            if (!toggle || toggle->destroyPending() || !toggle->sceneObject().activeInHierarchy() ||
                toggle->sceneObject().destroyPending()) {
                continue;
            }
            if (const auto* content = toggle->sceneObject().GetComponent<TabContent>();
                content && content->page() == &page) {
                found = toggle;
            }
        }
        return found;
    };
    if (Toggle* toggle = find()) {
        return toggle;
    }
    _tabs.clear();
    for (Toggle* toggle : scene().FindObjectsOfType<Toggle>()) {
        _tabs.push_back(toggle->RefTo(toggle));
    }
    return find();
}

// Null means that no panel found here is assigned to the upgradeable. The button is returned even
// when its page is hidden; a non-null tab then tells the caller to press that tab first.
Button* Autoplayer::BuyButtonOf(const IUpgradeable& upgradeable, Toggle** tab) {
    *tab = nullptr;
    if (const TouchPanel* touch = TouchPanelOnScreen(); touch && touch->touchAssigned() == &upgradeable) {
        return touch->refs().btnUpgrade;
    }
    const UIController* hud = UIController::instance();
    if (!hud) {
        return nullptr;
    }
    for (BallPanel* panel : hud->ballPanels()) {
        if (panel->ballAssigned() != &upgradeable) {
            continue;
        }
        // The list's page is the viewport above the rows; hidden, its tab shows it.
        const SceneObject* page =
            panel->sceneObject().parent() ? panel->sceneObject().parent()->parent() : nullptr;
        if (page && !page->activeInHierarchy()) {
            *tab = TabShowing(*page);
        }
        return panel->refs().btnUpgrade;
    }
    return nullptr;
}

// Asked in the frames of a hold, it answers true until _nextLook and then repeats the whole
// choice, at most every 0.1 s.
bool Autoplayer::KeepHolding() {
    if (scene().clock().time() < _nextLook) {
        return true;
    }
    _nextLook = scene().clock().time() + kLookAgainSeconds;
    CurrencyController* currencies = CurrencyController::instance();
    if (!currencies || !_holding) {
        return false;
    }
    CollectOffers();
    const UpgradeOffer* choice =
        UpgradePicker::Pick(_offers, currencies->credits().count(),
                            _meter.RatePerSecond(scene().clock().time()), _settings.patienceSeconds);
    // The hold goes on only while the same upgradeable is still the pick and the credits cover its
    // price; a better offer or a null pick ends it.
    return choice && choice->upgradeable == _holding &&
           choice->upgradeable->spinPrice() <= currencies->credits().count();
}

// Rebuilds the list with present prices and gains, so it has to run before each pick.
void Autoplayer::CollectOffers() {
    _offers.clear();
    const GameFieldController* field = GameFieldController::instance();
    const int32_t levelCurrent = field ? field->levelCurrent() : 0;
    if (const BallsController* balls = BallsController::instance()) {
        for (size_t i = 0; i < balls->balls().size(); ++i) {
            BallUpgradeable* ball = balls->balls()[i];
            UpgradeOffer offer;
            offer.upgradeable = ball;
            offer.price = ball->freeSpins() > 0 ? 0.0 : ball->spinPrice();
            offer.gain = BallGain(i, *ball);
            offer.allowed = PlayRules::IsBallAllowed(*ball, levelCurrent);
            offer.unlocks = ball->level() == 0;
            offer.prestige = ball->isPrestige();
            _offers.push_back(offer);
        }
    }
    const InputController* input = InputController::instance();
    const SlotsController* slots = SlotsController::instance();
    if (TouchUpgradeable* touch = input ? input->touchStats() : nullptr; touch && slots) {
        UpgradeOffer offer;
        offer.upgradeable = touch;
        offer.isTouch = true;
        offer.price = touch->spinPrice();
        // Damage per tap times hits per second gives damage per second, the unit of the ball
        // gains, so the picker can compare both: 4 more damage at 5 hits a second counts as 20.
        offer.gain = TapGain(*touch) * _finger.ExpectedHitsPerSecond(input->touchDelayCurrent());
        offer.allowed = slots->tutorialCounter() > PlayRules::kTapLockedSpins;
        _offers.push_back(offer);
    }
}

double Autoplayer::BallGain(size_t index, const BallUpgradeable& ball) {
    if (index >= _ballGains.size()) {
        _ballGains.resize(index + 1);
    }
    GrownGain& grown = _ballGains[index];
    const int32_t level = ball.level();
    const double damageNow = ball.damageCurrent();
    if (grown.level != level || grown.damage != damageNow) {
        // One level up, grown from the damage the ball keeps for its level: growing in pieces gives what
        // growing from scratch gives, at a step's cost instead of a level's.
        const double damageNext = Growth::Steps(damageNow, ball.damageGrowRules(), level, level + 1);
        // A ball at level 0 deals nothing yet, so its gain is the whole of level 1: going from 0
        // to 10 counts as 10, while a level 3 ball going from 30 to 36 counts as 6.
        grown = {level, damageNow, BallDps(ball, damageNext) - (level > 0 ? BallDps(ball, damageNow) : 0.0)};
    }
    return grown.gain;
}

double Autoplayer::TapGain(const TouchUpgradeable& touch) {
    const int32_t level = touch.level();
    if (_tapGain.level != level || _tapGain.damage != touch.damageBase()) {
        // Both levels are grown from the base damage, so the cache is keyed by the base and not by
        // the grown damage as it is for balls.
        _tapGain = {level, touch.damageBase(), TapDamageAt(touch, level + 1) - TapDamageAt(touch, level)};
    }
    return _tapGain.gain;
}

void Autoplayer::TryBuy(double now) {
    if (now < _nextLook) {
        return;
    }
    // Set before the checks below, so that the returns which find nothing to press wait 0.1 s for
    // the next look.
    _nextLook = now + kLookAgainSeconds;
    CurrencyController* currencies = CurrencyController::instance();
    if (!currencies) {
        return;
    }
    CollectOffers();
    const double credits = currencies->credits().count();
    const UpgradeOffer* choice =
        UpgradePicker::Pick(_offers, credits, _meter.RatePerSecond(now), _settings.patienceSeconds,
                            _settings.prestigePatienceSeconds);
    if (!choice) {
        return;
    }
    Toggle* tab = nullptr;
    Button* button = BuyButtonOf(*choice->upgradeable, &tab);
    if (!button) {
        return;
    }
    // Only the tab is pressed now; a later look finds the page active and goes on to the buy
    // button. _pressing stays false, as this click buys nothing.
    if (tab) {
        _hand.Down(*tab->sceneObject().GetComponent<RectTransform>());
        _releaseAt = now + kPressSeconds;
        return;
    }
    const RectTransform& rect = *button->sceneObject().GetComponent<RectTransform>();
    if (!ScreenHand::IsInView(rect)) {
        ScreenHand::ScrollTowards(rect);
        // Allows a look in the next frame instead of after 0.1 s, so scrolling goes on without
        // pauses until the button is in view.
        _nextLook = now;
        return;
    }
    // The button's own rule has the last word, as it does on the screen.
    if (!button->interactable()) {
        return;
    }
    _hand.Down(rect);
    // From here on spins count as this player's, including those the panel repeats during a hold.
    _pressing = true;
    _releaseAt = now + kPressSeconds;
    // The same ball again: hold its button down and let the panel repeat the purchase.
    _holding = choice->upgradeable == _lastBought && !choice->isTouch ? choice->upgradeable : nullptr;
    _nextLook = now + kLookAgainSeconds;
}

void Autoplayer::Note(double now, const std::string& action) const {
    // Asked for, the line tells what is on disk: the player waits for the writer first. The game itself never
    // waits between its pauses, and a headless run would go at the disk's pace.
    if (_settings.waitForSaves) {
        DataManager::instance().Flush();
    }
    const CurrencyController* currencies = CurrencyController::instance();
    const GameFieldController* field = GameFieldController::instance();
    char line[320];
    // 17 significant digits let a reader recover the exact double. A controller that does not
    // exist shows as 0.
    std::snprintf(line, sizeof line,
                  "%s%.3f s: level %d, credits %.17g, income %.17g, last 3 s earned %.17g; %s", kLogPrefix,
                  now, field ? field->levelCurrent() : 0, currencies ? currencies->credits().count() : 0.0,
                  currencies ? currencies->income().count() : 0.0,
                  _meter.EarnedSince(now, kSaveWindowSeconds), action.c_str());
    Log::Info(line);
}

// Grows the base damage from level 0 up, where BallGain takes a single step from the present
// damage.
double Autoplayer::BallDpsAt(const BallUpgradeable& ball, int32_t level) {
    if (level <= 0) {
        return 0.0;
    }
    return BallDps(ball, Growth::Steps(ball.damageBase(), ball.damageGrowRules(), 0, level));
}

double Autoplayer::BallDps(const BallUpgradeable& ball, double damage) {
    double dps = damage * static_cast<double>(BallUpgradeable::kDpsFactor);
    // A speed of 10 is neutral: 20 doubles the result and 5 halves it. The division is done in
    // float before widening; in double the last digits could differ.
    dps *= static_cast<double>(ball.speed() / 10.0f);
    return ball.isPrestige() ? dps * static_cast<double>(BallUpgradeable::kPrestigeDpsFactor) : dps;
}

double Autoplayer::TapDamageAt(const TouchUpgradeable& touch, int32_t level) {
    return Growth::Steps(touch.damageBase(), touch.damageGrowRules(), 0, level);
}

}  // namespace orb
