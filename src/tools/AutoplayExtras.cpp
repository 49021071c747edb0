#include "tools/AutoplayExtras.h"

#include <cstdio>
#include <vector>

#include "combat/BallsController.h"
#include "economy/CurrencyController.h"
#include "economy/GameContent.h"
#include "economy/GemShop.h"
#include "field/GameFieldController.h"
#include "panels/PanelBuyItem.h"
#include "panels/RewardedVideos.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "tools/Autoplayer.h"

namespace orb {

std::vector<BoosterControlDef> AutoplayExtras::BoosterControlDefs() {
    return {BoosterControlDef::Panel(""), BoosterControlDef::Panel(""), BoosterControlDef::Panel(""),
            BoosterControlDef::SpeedButton()};
}

void AutoplayExtras::Start() {
    _returnPanel = std::make_unique<ReturnPanel>(RewardedVideos::Game(), "coins");
    if (GameFieldController* field = GameFieldController::instance()) {
        _returnOffered =
            field->onReturnIncomeOffered.Subscribe([this](double credits) { _returnPanel->Show(credits); });
    }
    for (const GemOffer& offer : GameContent::instance().gemShop().offers) {
        _shop.push_back(std::make_unique<PanelBuyItem>(offer));
    }
    if (BallsController* balls = BallsController::instance()) {
        const std::vector<BoosterControlDef> defs = BoosterControlDefs();
        TimeBonus* boosters[] = {balls->touchBooster(), balls->speedBooster(), balls->incomeBooster(),
                                 balls->speedBooster()};
        for (size_t i = 0; i < defs.size(); ++i) {
            auto control = std::make_unique<BoosterControl>(defs[i], RewardedVideos::Game());
            control->Init(boosters[i]);
            _boosters.push_back(std::move(control));
        }
    }
}

void AutoplayExtras::Update() {
    const double now = scene().clock().time();
    _returnPanel->Update(scene().clock().deltaTime());
    TryCollectReturn(now);
    TryBuyGems(now);
    TryBoosters(now);
}

void AutoplayExtras::TryBoosters(double now) {
    if (!_usesBoosters || now < _nextBoosterLook) {
        return;
    }
    _nextBoosterLook = now + kBoosterLookSeconds;
    const BallsController* balls = BallsController::instance();
    if (!balls || _returnPanel->isShown()) {
        return;
    }
    for (const auto& control : _boosters) {
        if (control->isShowingVideo()) {
            return;
        }
    }
    for (const auto& control : _boosters) {
        control->CheckActive(control->def().countsAllBalls ? balls->GetBallIdLastUnlocked()
                                                           : balls->GetNormalBallIdLastUnlocked());
        if (control->interactable() && RewardedVideos::Game().RewardedVideoLoaded()) {
            Log::Info(std::string(Autoplayer::kLogPrefix) + std::to_string(now) + " s: watches a video for " +
                      control->booster()->name());
            control->OnClickPlay();
            _nextBoosterLook = now + kBetweenBoosterVideos;
            return;
        }
    }
}

void AutoplayExtras::TryCollectReturn(double now) {
    if (!_returnPanel->buttonsInteractable()) {
        return;
    }
    if (!_collectReturnAt) {
        _collectReturnAt = now + kReturnReactionSeconds;
    }
    if (now < *_collectReturnAt) {
        return;
    }
    _collectReturnAt.reset();
    GameFieldController* field = GameFieldController::instance();
    if (!field) {
        return;
    }
    const bool doubled = RewardedVideos::Game().RewardedVideoLoaded();
    char line[200];
    std::snprintf(line, sizeof line, "%s%.3f s: collects the return income of %.17g%s",
                  Autoplayer::kLogPrefix, now, _returnPanel->creditsIncoming(),
                  doubled ? ", doubled after a video" : "");
    Log::Info(line);
    if (doubled) {
        _returnPanel->OnClickCollectX2(*field);
    } else {
        _returnPanel->OnClickCollect(*field);
    }
}

void AutoplayExtras::TryBuyGems(double now) {
    if (now < _nextShopLook) {
        return;
    }
    _nextShopLook = now + kShopLookSeconds;
    // The damage per second decides whether a warp would pay, and no event tells of it.
    for (const auto& item : _shop) {
        item->CheckButtonInteractible();
    }
    GameFieldController* field = GameFieldController::instance();
    CurrencyController* currencies = CurrencyController::instance();
    BallsController* balls = BallsController::instance();
    if (!field || !currencies || !balls || !balls->multiplierGlobal()) {
        return;
    }
    if (_shop.empty()) {
        return;
    }
    PanelBuyItem& item = *_shop[static_cast<size_t>(_gemPurchases) % _shop.size()];
    if (!item.interactable()) {
        return;
    }
    const double creditsBefore = currencies->credits().count();
    const GemOffer& offer = item.offer();
    if (item.OnClickBuy()) {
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
