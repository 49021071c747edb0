#include "tools/AutoplayExtras.h"

#include <cstdio>
#include <string>

#include "economy/CurrencyController.h"
#include "economy/GemShop.h"
#include "economy/TimeBonus.h"
#include "panels/BoosterView.h"
#include "panels/GemShopView.h"
#include "panels/ReturnPanelView.h"
#include "panels/RewardedVideos.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ModalLayer.h"
#include "platform/widgets/RectTransform.h"
#include "tools/Autoplayer.h"

namespace orb {
namespace {

template <class T>
Ref<T> RefOf(T* component) {
    return component ? component->RefTo(component) : Ref<T>();
}

// The usable button on a child of the object with this name (the shop's "Close").
Button* ChildButton(const SceneObject& object, const std::string& name) {
    for (const Transform* child : object.transform().children()) {
        if (child->sceneObject().name() == name) {
            return child->sceneObject().GetComponent<Button>();
        }
    }
    return nullptr;
}

bool Usable(const Button* button) {
    return button && button->interactable() && button->sceneObject().activeInHierarchy();
}

}  // namespace

void AutoplayExtras::Awake() {
    // Subscribed after the Autoplayer's, so the player's own presses come first in a frame and this part
    // takes the mouse only when they leave it free.
    _beforeUpdate = scene().onBeforeUpdate.Subscribe([this] {
        if (isActiveAndEnabled() && _started) {
            Operate(scene().clock().time());
        }
    });
}

void AutoplayExtras::Start() {
    _started = true;
    Scene& s = scene();
    _player = RefOf(s.FindObjectOfType<Autoplayer>());
    _returnPanel = RefOf(s.FindObjectOfType<ReturnPanelView>(true));
    _shop = RefOf(s.FindObjectOfType<GemShopView>(true));
    if (_shop) {
        _shopClose = RefOf(ChildButton(_shop->sceneObject(), "ButtonClose"));
    }
    if (SceneObject* open = s.Find("ButtonGemShop")) {
        _shopOpen = RefOf(open->GetComponent<Button>());
    }
    // In the screen's order: the three booster panels, then the speed button.
    for (BoosterView* view : s.FindObjectsOfType<BoosterView>(true)) {
        _boosters.push_back(RefOf(view));
    }
}

void AutoplayExtras::Operate(double now) {
    if (!_player || Autoplayer::AdvertShowing()) {
        return;
    }
    // One press at a time: a frame whose press went down leaves the rest for later.
    if (TryCollectReturn(now) || TryShop(now)) {
        return;
    }
    TryBoosters(now);
}

bool AutoplayExtras::Click(const Button& button) {
    const auto* rect = button.sceneObject().GetComponent<RectTransform>();
    return rect && _player->Click(*rect);
}

bool AutoplayExtras::TryCollectReturn(double now) {
    const ReturnPanelView* view = _returnPanel.get();
    const ReturnPanel* panel = view ? view->panel() : nullptr;
    const ReturnPanelView::Widgets& widgets = view ? view->widgets() : ReturnPanelView::Widgets{};
    // Its buttons light up once the count-up is over, and go dark again while a video plays.
    if (!panel || !widgets.layer || widgets.layer->top() != widgets.panel || !Usable(widgets.collect)) {
        _collectReturnAt.reset();
        return false;
    }
    if (!_collectReturnAt) {
        _collectReturnAt = now + kReturnReactionSeconds;
    }
    if (now < *_collectReturnAt) {
        return false;
    }
    const bool doubled = RewardedVideos::Game().RewardedVideoLoaded() && Usable(widgets.collectX2);
    if (!Click(doubled ? *widgets.collectX2 : *widgets.collect)) {
        return false;
    }
    _collectReturnAt.reset();
    char line[200];
    std::snprintf(line, sizeof line, "%s%.3f s: collects the return income of %.17g%s",
                  Autoplayer::kLogPrefix, now, panel->creditsIncoming(),
                  doubled ? ", doubled after a video" : "");
    Log::Info(line);
    return true;
}

bool AutoplayExtras::ShopOnTop() const {
    const SceneObject* panel = _shop ? &_shop->sceneObject() : nullptr;
    const ModalLayer* layer =
        panel && panel->parent() ? panel->parent()->GetComponent<ModalLayer>() : nullptr;
    return layer && layer->top() == panel && panel->activeInHierarchy();
}

void AutoplayExtras::ShopClosed(double now) {
    _shopStep = ShopStep::shut;
    _nextShopLook = now + (_shopFoundDark ? kShopAgainSeconds : kShopLookSeconds);
}

bool AutoplayExtras::TryShop(double now) {
    GemShopView* shop = _shop.get();
    const CurrencyController* currencies = CurrencyController::instance();
    if (!shop || shop->rows().empty() || !_shopOpen || !_shopClose || !currencies) {
        return false;
    }
    const GemShopView::Row& row = shop->rows()[static_cast<size_t>(_gemPurchases) % shop->rows().size()];
    switch (_shopStep) {
        case ShopStep::shut: {
            if (now < _nextShopLook || _player->screenCovered()) {
                return false;
            }
            if (currencies->gems().count() < static_cast<double>(row.offer.price) ||
                !Usable(_shopOpen.get())) {
                _nextShopLook = now + kShopLookSeconds;
                return false;
            }
            if (!Click(*_shopOpen)) {
                return false;
            }
            _shopStep = ShopStep::opening;
            _shopStepSince = now;
            return true;
        }
        case ShopStep::opening: {
            if (!ShopOnTop()) {
                // The press went astray (another panel came up first): look again later.
                if (now >= _shopStepSince + kShopGiveUpSeconds) {
                    _shopFoundDark = false;
                    _shopStep = ShopStep::leaving;
                }
                return false;
            }
            if (now < _shopStepSince + kShopReadSeconds) {
                return false;
            }
            _gemsBefore = currencies->gems().count();
            _creditsBefore = currencies->credits().count();
            // The offer's own button decides, as on the screen: a time warp that would pay nothing is dark.
            const bool buy = Usable(row.buy);
            if (!Click(buy ? *row.buy : *_shopClose)) {
                return false;
            }
            _shopFoundDark = !buy;
            _shopStep = buy ? ShopStep::bought : ShopStep::leaving;
            return true;
        }
        case ShopStep::bought: {
            // The purchase's click has been handled once the mouse is free again.
            if (!Click(*_shopClose)) {
                return false;
            }
            _shopFoundDark = !(currencies->gems().count() < _gemsBefore);
            if (!_shopFoundDark) {
                ++_gemPurchases;
                const GemOffer& offer = row.offer;
                char line[200];
                std::snprintf(line, sizeof line, "%s%.3f s: buys %s%d for %d gems (credits %.17g -> %.17g)",
                              Autoplayer::kLogPrefix, now,
                              offer.type == BuyingType::multiplier ? "multiplier +" : "time warp of hours ",
                              offer.value, offer.price, _creditsBefore, currencies->credits().count());
                Log::Info(line);
            }
            _shopStep = ShopStep::leaving;
            return true;
        }
        case ShopStep::leaving: {
            if (!_shop->sceneObject().activeInHierarchy()) {
                ShopClosed(now);
                return false;
            }
            // Still open: the last press missed, close it again.
            return ShopOnTop() && Click(*_shopClose);
        }
    }
    return false;
}

void AutoplayExtras::TryBoosters(double now) {
    if (!_usesBoosters || now < _nextBoosterLook || _shopStep != ShopStep::shut || _player->screenCovered()) {
        return;
    }
    for (const Ref<BoosterView>& view : _boosters) {
        if (view && view->control().isShowingVideo()) {
            _nextBoosterLook = now + kBoosterLookSeconds;
            return;
        }
    }
    for (const Ref<BoosterView>& view : _boosters) {
        const Button* button = view ? view->button() : nullptr;
        // A control lights up while its booster is off.
        if (!Usable(button) || !RewardedVideos::Game().RewardedVideoLoaded()) {
            continue;
        }
        if (!Click(*button)) {
            // The mouse is busy: try again next frame.
            return;
        }
        const TimeBonus* booster = view->control().booster();
        Log::Info(std::string(Autoplayer::kLogPrefix) + std::to_string(now) + " s: watches a video for " +
                  (booster ? booster->name() : std::string("a booster")));
        _nextBoosterLook = now + kBetweenBoosterVideos;
        return;
    }
    _nextBoosterLook = now + kBoosterLookSeconds;
}

}  // namespace orb
