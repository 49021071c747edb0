#include "ads/AdOverlayPresenter.h"

#include <cmath>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Color.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/LocalConsentPlugin.h"
#include "platform/services/LocalMediationSdk.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ModalLayer.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiFactory.h"

namespace orb {
namespace {

const Color kNavy = Color::FromRgba8(45, 49, 83);
const Color kBackdrop = Color::FromRgba8(24, 26, 44);
const Color kTeal = Color::FromRgba8(34, 189, 157);
const Color kGold = Color::FromRgba8(240, 184, 64);
constexpr float kBannerHeight = 150.0f;

}  // namespace

void AdOverlayPresenter::Awake() {
    Build();
}

void AdOverlayPresenter::OnDestroy() {
    LocalMediationSdk& local = AdMediationSdk::Local();
    if (&local.presenter() == this) {
        local.setPresenter(nullptr);
    }
    if (_askerInstalled) {
        LocalConsentPlugin::Local().setAsker({});
    }
}

void AdOverlayPresenter::InstallAsConsentAsker() {
    _askerInstalled = true;
    Ref<AdOverlayPresenter> self = RefTo(this);
    LocalConsentPlugin::Local().setAsker([self](std::function<void(LocalConsentPlugin::Answer)> answer) {
        if (AdOverlayPresenter* presenter = self.get()) {
            presenter->AskConsent([answer](bool ads, bool analytics) { answer({ads, analytics}); });
        }
    });
}

SceneObject* AdOverlayPresenter::overlayRoot() const {
    return _modal ? &_modal->sceneObject() : nullptr;
}

void AdOverlayPresenter::Build() {
    Scene& s = scene();
    Canvas* canvas = UiFactory::ScreenCanvas(s, "AdsCanvas");
    canvas->setSortingOrder(kSortingOrder);
    canvas->sceneObject().SetParent(&sceneObject(), false);
    _canvas = canvas->sceneObject().ref();

    Image* banner = UiFactory::Panel(s, "BannerStrip", &canvas->sceneObject(), kNavy, 0.0f);
    RectTransform& bannerRect = *banner->rectTransform();
    bannerRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bannerRect.setPivot({0.5f, 0.0f});
    bannerRect.setSizeDelta({0.0f, kBannerHeight});
    bannerRect.setAnchoredPosition({0.0f, 0.0f});
    Text* bannerText = UiFactory::Label(s, "BannerText", &banner->sceneObject(),
                                        "AD  ·  Orbsmash local network", 36, Color::white(), true);
    UiFactory::Stretch(*bannerText->rectTransform(), 12.0f);
    banner->sceneObject().SetActive(false);
    _banner = banner->sceneObject().ref();

    RectTransform* layer = UiFactory::Element(s, "AdsModalLayer", &canvas->sceneObject());
    UiFactory::Stretch(*layer);
    _modal = layer->sceneObject().AddComponent<ModalLayer>();

    Image* overlay = UiFactory::Panel(s, "AdOverlay", &layer->sceneObject(), kBackdrop, 0.0f);
    UiFactory::Stretch(*overlay->rectTransform());
    _title = UiFactory::Label(s, "Title", &overlay->sceneObject(), "", 64, Color::white(), true);
    UiFactory::Place(*_title->rectTransform(), {0.5f, 0.6f}, {0.0f, 0.0f}, {960.0f, 120.0f});
    _countdown = UiFactory::Label(s, "Countdown", &overlay->sceneObject(), "", 44, kTeal, true);
    UiFactory::Place(*_countdown->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 90.0f});
    _close = UiFactory::PillButton(s, "Close", &overlay->sceneObject(), kGold, "CLOSE", 40);
    UiFactory::Place(*_close->sceneObject().GetComponent<RectTransform>(), {1.0f, 1.0f}, {-40.0f, -60.0f},
                     {260.0f, 100.0f});
    _close->AddListener([this] { Close(); });
    overlay->sceneObject().SetActive(false);
    _overlay = overlay->sceneObject().ref();
}

void AdOverlayPresenter::ShowFullScreen(FullScreenAdKind kind, const std::string& /*adUnitId*/,
                                        FullScreenAdCallbacks callbacks) {
    _show = Show{kind, std::move(callbacks), std::nullopt, false};
    _lastCountdown = -1;
    const bool rewarded = kind == FullScreenAdKind::Rewarded;
    if (_title) {
        _title->setText(rewarded ? "Rewarded video" : "Advertisement");
        _countdown->setText("");
        _close->sceneObject().SetActive(rewarded);
    }
    if (SceneObject* overlay = _overlay.get(); overlay && _modal) {
        _modal->Open(overlay);
    }
}

void AdOverlayPresenter::SetBannerVisible(bool visible, AdBannerPosition /*position*/) {
    _bannerVisible = visible;
    if (SceneObject* banner = _banner.get()) {
        banner->SetActive(visible);
    }
}

void AdOverlayPresenter::Advance(double now) {
    _now = now;
    if (!_show) {
        return;
    }
    if (!_show->startedAt) {
        _show->startedAt = now;
    }
    const double shown = now - *_show->startedAt;
    const bool rewarded = _show->kind == FullScreenAdKind::Rewarded;
    const float until = rewarded ? kRewardAfter : kInterstitialCloseAfter;
    const int left = static_cast<int>(std::ceil(until - shown));
    if (left != _lastCountdown && _countdown) {
        _lastCountdown = left;
        if (left > 0) {
            _countdown->setText((rewarded ? "Reward in " : "Close in ") + std::to_string(left));
        } else {
            _countdown->setText(rewarded ? "Reward earned!" : "");
            _close->sceneObject().SetActive(true);
        }
    }
    if (rewarded && !_show->rewarded && shown >= kRewardAfter) {
        _show->rewarded = true;
        if (_show->callbacks.onReward) {
            _show->callbacks.onReward();
        }
    }
    if (_autoClose && shown >= until + kAutoCloseDelay) {
        Close();
    }
}

void AdOverlayPresenter::Close() {
    if (!_show) {
        return;
    }
    auto onClosed = std::move(_show->callbacks.onClosed);
    _show.reset();
    if (SceneObject* overlay = _overlay.get(); overlay && _modal) {
        _modal->Close(overlay);
    }
    if (onClosed) {
        onClosed();
    }
}

}  // namespace orb

namespace orb {

void AdOverlayPresenter::AskConsent(std::function<void(bool ads, bool analytics)> answer) {
    Scene& s = scene();
    Image* dialog = UiFactory::Panel(s, "ConsentDialog", overlayRoot(), kNavy, 32.0f);
    UiFactory::Place(*dialog->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 700.0f});
    Text* question = UiFactory::Label(s, "Question", &dialog->sceneObject(),
                                      "Orbsmash shows adverts and counts game events.\n\nMay our ad network "
                                      "personalise its adverts, and may we count how you play?",
                                      38, Color::white());
    question->setWrap(true);
    UiFactory::Place(*question->rectTransform(), {0.5f, 1.0f}, {0.0f, -50.0f}, {800.0f, 400.0f});
    Button* accept = UiFactory::PillButton(s, "Accept", &dialog->sceneObject(), kTeal, "ACCEPT", 40);
    UiFactory::Place(*accept->sceneObject().GetComponent<RectTransform>(), {0.5f, 0.0f}, {190.0f, 110.0f},
                     {340.0f, 110.0f});
    Button* decline = UiFactory::PillButton(s, "Decline", &dialog->sceneObject(), kBackdrop, "DECLINE", 40);
    UiFactory::Place(*decline->sceneObject().GetComponent<RectTransform>(), {0.5f, 0.0f}, {-190.0f, 110.0f},
                     {340.0f, 110.0f});
    Ref<SceneObject> panel = dialog->sceneObject().ref();
    auto choose = [this, panel, answer](bool yes) {
        if (SceneObject* open = panel.get()) {
            _modal->Close(open);
            scene().Destroy(open);
        }
        if (answer) {
            answer(yes, yes);
        }
    };
    accept->AddListener([choose] { choose(true); });
    decline->AddListener([choose] { choose(false); });
    _modal->Open(&dialog->sceneObject());
}

}  // namespace orb
