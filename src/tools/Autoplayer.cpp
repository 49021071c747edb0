#include "tools/Autoplayer.h"

#include <cstdio>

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
#include "platform/log/Log.h"
#include "tools/PlayRules.h"

namespace orb {
namespace {

// The window the income's periodic save can lose, reported with every action.
constexpr double kSaveWindowSeconds = 3.0;

}  // namespace

Autoplayer::Autoplayer(AutoplayerSettings settings) : _settings(settings), _finger(settings.pace) {}

Autoplayer::~Autoplayer() = default;

void Autoplayer::Awake() {
    _random.seed(_settings.seed ? *_settings.seed : Random::engine()());
}

void Autoplayer::Start() {
    const double now = scene().clock().time();
    _meter.Reset(now);
    // The screen greys the collect button out as it opens.
    _greySince = now;
    _nextLook = now;
    if (CurrencyController* currencies = CurrencyController::instance()) {
        _incomeSeen = currencies->income().count();
        _incomeChanged = currencies->income().onChanged.Subscribe([this](double value) {
            // Collections take income away; only what the field pays in counts as earned.
            if (value > _incomeSeen) {
                _meter.Add(value - _incomeSeen);
            }
            _incomeSeen = value;
        });
    }
    if (BallsController* balls = BallsController::instance()) {
        _offers.reserve(balls->balls().size() + 1);
    }
}

void Autoplayer::OnDisable() {
    _finger.Lift();
}

void Autoplayer::Update() {
    const double now = scene().clock().time();
    _meter.Sample(now);
    _finger.Update(scene(), scene().clock().deltaTime(), _random);
    TryCollect(now);
    TryBuy(now);
}

void Autoplayer::TryCollect(double now) {
    CurrencyController* currencies = CurrencyController::instance();
    if (!currencies || !PlayRules::CanCollect(now - _greySince, currencies->income().count())) {
        return;
    }
    if (!_collectAt) {
        _collectAt = now + std::uniform_real_distribution<double>(_settings.reactionMin,
                                                                  _settings.reactionMax)(_random);
    }
    if (now < *_collectAt) {
        return;
    }
    Note(now, "collects");
    currencies->CollectIncome();
    ++_collections;
    _greySince = now;
    _collectAt.reset();
}

void Autoplayer::CollectOffers() {
    _offers.clear();
    const GameFieldController* field = GameFieldController::instance();
    const int32_t levelCurrent = field ? field->levelCurrent() : 0;
    if (const BallsController* balls = BallsController::instance()) {
        for (BallUpgradeable* ball : balls->balls()) {
            UpgradeOffer offer;
            offer.upgradeable = ball;
            offer.price = ball->freeSpins() > 0 ? 0.0 : ball->spinPrice();
            // One level up, grown from the damage the ball keeps for its level: growing in pieces gives what
            // growing from scratch gives, at a step's cost instead of a level's.
            const int32_t level = ball->level();
            const double damageNow = ball->damageCurrent();
            const double damageNext = Growth::Steps(damageNow, ball->damageGrowRules(), level, level + 1);
            offer.gain = BallDps(*ball, damageNext) - (level > 0 ? BallDps(*ball, damageNow) : 0.0);
            offer.allowed = PlayRules::IsBallAllowed(*ball, levelCurrent);
            offer.unlocks = ball->level() == 0;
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
        offer.gain = (TapDamageAt(*touch, touch->level() + 1) - TapDamageAt(*touch, touch->level())) *
                     _finger.ExpectedHitsPerSecond(input->touchDelayCurrent());
        offer.allowed = slots->tutorialCounter() > PlayRules::kTapLockedSpins;
        _offers.push_back(offer);
    }
}

void Autoplayer::TryBuy(double now) {
    if (now < _nextLook) {
        return;
    }
    _nextLook = now + kLookAgainSeconds;
    CurrencyController* currencies = CurrencyController::instance();
    SlotsController* slots = SlotsController::instance();
    if (!currencies || !slots) {
        return;
    }
    CollectOffers();
    const double credits = currencies->credits().count();
    const UpgradeOffer* choice =
        UpgradePicker::Pick(_offers, credits, _meter.RatePerSecond(now), _settings.patienceSeconds);
    if (!choice) {
        return;
    }
    // The button's own rule has the last word, as it would on the screen.
    const GameFieldController* field = GameFieldController::instance();
    const bool pressable = choice->isTouch
                               ? PlayRules::CanBuyTap(*static_cast<TouchUpgradeable*>(choice->upgradeable),
                                                      credits, slots->tutorialCounter())
                               : PlayRules::CanBuyBall(*static_cast<BallUpgradeable*>(choice->upgradeable),
                                                       field ? field->levelCurrent() : 0, credits);
    if (!pressable) {
        return;
    }
    IUpgradeable& upgradeable = *choice->upgradeable;
    char action[160];
    std::snprintf(action, sizeof action, "buys %s (level %d) for %.17g", upgradeable.name().c_str(),
                  upgradeable.level(), choice->price);
    Note(now, action);
    const int32_t before = upgradeable.level();
    slots->OpenSlots(upgradeable, choice->isTouch);
    if (upgradeable.level() > before) {
        ++_spins;
    }
    _nextLook = now + _settings.spinInterval;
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
    std::snprintf(line, sizeof line,
                  "%s%.3f s: level %d, credits %.17g, income %.17g, last 3 s earned %.17g; %s", kLogPrefix,
                  now, field ? field->levelCurrent() : 0, currencies ? currencies->credits().count() : 0.0,
                  currencies ? currencies->income().count() : 0.0,
                  _meter.EarnedSince(now, kSaveWindowSeconds), action.c_str());
    Log::Info(line);
}

double Autoplayer::BallDpsAt(const BallUpgradeable& ball, int32_t level) {
    if (level <= 0) {
        return 0.0;
    }
    return BallDps(ball, Growth::Steps(ball.damageBase(), ball.damageGrowRules(), 0, level));
}

double Autoplayer::BallDps(const BallUpgradeable& ball, double damage) {
    double dps = damage * static_cast<double>(BallUpgradeable::kDpsFactor);
    dps *= static_cast<double>(ball.speed() / 10.0f);
    return ball.isPrestige() ? dps * static_cast<double>(BallUpgradeable::kPrestigeDpsFactor) : dps;
}

double Autoplayer::TapDamageAt(const TouchUpgradeable& touch, int32_t level) {
    return Growth::Steps(touch.damageBase(), touch.damageGrowRules(), 0, level);
}

}  // namespace orb
