#include "tools/AutoplayExtras.h"

#include <cstdio>
#include <vector>

#include "combat/BallsController.h"
#include "economy/CurrencyController.h"
#include "economy/GameContent.h"
#include "economy/GemShop.h"
#include "field/GameFieldController.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "tools/Autoplayer.h"

namespace orb {

void AutoplayExtras::Start() {
    if (GameFieldController* field = GameFieldController::instance()) {
        _returnOffered = field->onReturnIncomeOffered.Subscribe([this](double) {
            if (!_collectReturnAt) {
                _collectReturnAt = scene().clock().time() + kReturnCollectDelay;
            }
        });
    }
}

void AutoplayExtras::Update() {
    const double now = scene().clock().time();
    TryCollectReturn(now);
    TryBuyGems(now);
}

void AutoplayExtras::TryCollectReturn(double now) {
    if (!_collectReturnAt || now < *_collectReturnAt) {
        return;
    }
    _collectReturnAt.reset();
    if (GameFieldController* field = GameFieldController::instance()) {
        const double paid = field->CollectReturnIncome(1);
        char line[160];
        std::snprintf(line, sizeof line, "%s%.3f s: collects the return income, %.17g",
                      Autoplayer::kLogPrefix, now, paid);
        Log::Info(line);
    }
}

void AutoplayExtras::TryBuyGems(double now) {
    if (now < _nextShopLook) {
        return;
    }
    _nextShopLook = now + kShopLookSeconds;
    GameFieldController* field = GameFieldController::instance();
    CurrencyController* currencies = CurrencyController::instance();
    BallsController* balls = BallsController::instance();
    if (!field || !currencies || !balls || !balls->multiplierGlobal()) {
        return;
    }
    const std::vector<GemOffer>& offers = GameContent::instance().gemShop().offers;
    if (offers.empty()) {
        return;
    }
    const GemOffer& offer = offers[static_cast<size_t>(_gemPurchases) % offers.size()];
    if (!GemShop::CanBuy(offer, currencies->gems(), *field)) {
        return;
    }
    const double creditsBefore = currencies->credits().count();
    if (GemShop::Buy(offer, currencies->gems(), *balls->multiplierGlobal(), *field)) {
        ++_gemPurchases;
        char line[200];
        std::snprintf(line, sizeof line, "%s%.3f s: buys %s%d for %d gems (credits %.17g -> %.17g)",
                      Autoplayer::kLogPrefix, now,
                      offer.type == BuyingType::multiplier ? "multiplier +" : "time warp of hours ",
                      offer.value, offer.price, creditsBefore, currencies->credits().count());
        Log::Info(line);
    }
}

}  // namespace orb
