/*
 * Draws the local ad network's banner, full-screen adverts and consent question, and runs the
 * timing of an advert while it is up. Awake builds the canvas once with the banner and overlay
 * hidden; later calls only switch them on and refill their texts. ShowFullScreen starts a show in
 * _show and opens the overlay, then repeated Advance calls move the bar and countdown, pay the
 * reward and may close the advert. The Close button and the automatic close both end in Close. The
 * overlay and the consent dialog share one modal layer, while the dialog is built for each
 * question and destroyed once answered.
 */
#include "ads/AdOverlayPresenter.h"

#include <algorithm>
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
#include "platform/widgets/Palette.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiFactory.h"

namespace orb {
namespace {

// The game screen's colours, so the adverts look like the rest of the game.
using namespace palette;
constexpr float kProgressHeight = 28.0f;
// Side margins of the lines on an advert's card, which is as wide as the screen allows.
constexpr float kCardMargin = 40.0f;

// The small gold tag that marks an advert.
void AdTag(Scene& scene, SceneObject* parent, Vector2 anchor, Vector2 offset, Vector2 size, float fontSize) {
    Image* tag = UiFactory::Panel(scene, "AdTag", parent, kGold, 12.0f);
    UiFactory::Place(*tag->rectTransform(), anchor, offset, size);
    Text* label = UiFactory::Label(scene, "Label", &tag->sceneObject(), "AD", fontSize, kButtonInk, true);
    label->setAlignment(Text::Alignment::MiddleCenter);
    UiFactory::Stretch(*label->rectTransform());
}

Text* CentredLabel(Scene& scene, const char* name, SceneObject* parent, float fontSize, Color color,
                   bool bold) {
    Text* label = UiFactory::Label(scene, name, parent, "", fontSize, color, bold);
    label->setAlignment(Text::Alignment::MiddleCenter);
    return label;
}

// A line across the card, y above (or, negative, below) the card's anchor row at height anchorY.
void CardLine(RectTransform& rect, float anchorY, float y, float height) {
    // Both anchors sit at the same height, so the width follows the card: a 980 unit card gives a
    // line of 980 - 80 = 900.
    rect.setAnchors({0.0f, anchorY}, {1.0f, anchorY});
    // The pivot equals the anchor height, so y is measured to the line's bottom edge for anchorY 0
    // and to its centre for 0.5. On the card's foot the countdown therefore covers 50 to 130 and
    // the progress track 150 to 178, clear of each other.
    rect.setPivot({0.5f, anchorY});
    rect.setSizeDelta({-2.0f * kCardMargin, height});
    rect.setAnchoredPosition({0.0f, y});
}

}  // namespace

void AdOverlayPresenter::Awake() {
    Build();
}

void AdOverlayPresenter::OnDestroy() {
    LocalMediationSdk& local = AdMediationSdk::Local();
    // Unregisters only itself; if another presenter has been set in the meantime, that one stays.
    if (&local.presenter() == this) {
        local.setPresenter(nullptr);
    }
    if (_askerInstalled) {
        LocalConsentPlugin::Local().setAsker({});
    }
}

void AdOverlayPresenter::InstallAsConsentAsker() {
    _askerInstalled = true;
    // The plugin keeps this handler, so it holds a Ref instead of a bare pointer. Once the
    // presenter is gone a question is dropped and its answer is not called.
    Ref<AdOverlayPresenter> self = RefTo(this);
    LocalConsentPlugin::Local().setAsker([self](std::function<void(LocalConsentPlugin::Answer)> answer) {
        if (AdOverlayPresenter* presenter = self.get()) {
            presenter->AskConsent([answer](bool ads, bool analytics) { answer({ads, analytics}); });
        }
    });
}

SceneObject* AdOverlayPresenter::overlayRoot() const {
    // Null until Build has created the modal layer.
    return _modal ? &_modal->sceneObject() : nullptr;
}

void AdOverlayPresenter::Build() {
    Scene& s = scene();
    // Scaled as the game screen's canvas is, so the banner fills exactly the room its layout leaves.
    Canvas* canvas = UiFactory::ScreenCanvas(s, "AdsCanvas");
    canvas->setSortingOrder(kSortingOrder);
    canvas->sceneObject().SetParent(&sceneObject(), false);
    _canvas = canvas->sceneObject().ref();
    BuildBanner(canvas->sceneObject());

    RectTransform* layer = UiFactory::Element(s, "AdsModalLayer", &canvas->sceneObject());
    UiFactory::Stretch(*layer);
    _modal = layer->sceneObject().AddComponent<ModalLayer>();
    BuildOverlay(layer->sceneObject());
}

void AdOverlayPresenter::BuildBanner(SceneObject& canvas) {
    Scene& s = scene();
    Image* banner = UiFactory::Panel(s, "BannerStrip", &canvas, kNavy, 0.0f);
    RectTransform& bannerRect = *banner->rectTransform();
    bannerRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bannerRect.setPivot({0.5f, 0.0f});
    bannerRect.setSizeDelta({0.0f, kBannerHeight});
    bannerRect.setAnchoredPosition({0.0f, 0.0f});
    // A hairline of the game's teal parts the strip from the game above it.
    Image* edge = UiFactory::Panel(s, "Edge", &banner->sceneObject(), kTeal, 0.0f);
    edge->rectTransform()->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    edge->rectTransform()->setPivot({0.5f, 1.0f});
    edge->rectTransform()->setSizeDelta({0.0f, 4.0f});
    AdTag(s, &banner->sceneObject(), {0.0f, 0.5f}, {40.0f, 0.0f}, {84.0f, 56.0f}, 30.0f);
    Text* name =
        UiFactory::Label(s, "BannerText", &banner->sceneObject(), "Orbsmash local network", 36, kInk, true);
    name->setAlignment(Text::Alignment::MiddleLeft);
    name->setBestFit(true, 20.0f);
    UiFactory::Stretch(*name->rectTransform());
    // The label is stretched over the strip, so this size is relative to it: a strip of 1080
    // leaves 660 for the name, with the rest for the tag on the left and "Sponsored" on the right.
    name->rectTransform()->setSizeDelta({-420.0f, 0.0f});
    name->rectTransform()->setAnchoredPosition({-20.0f, 0.0f});
    Text* sponsored =
        UiFactory::Label(s, "Sponsored", &banner->sceneObject(), "Sponsored", 28, kInkSoft, false);
    sponsored->setAlignment(Text::Alignment::MiddleRight);
    UiFactory::Place(*sponsored->rectTransform(), {1.0f, 0.5f}, {-40.0f, 0.0f}, {200.0f, 60.0f});
    banner->sceneObject().SetActive(false);
    _banner = banner->sceneObject().ref();
}

void AdOverlayPresenter::BuildOverlay(SceneObject& layer) {
    Scene& s = scene();
    Image* overlay = UiFactory::Panel(s, "AdOverlay", &layer, kBackdrop, 0.0f);
    UiFactory::Stretch(*overlay->rectTransform());
    AdTag(s, &overlay->sceneObject(), {0.0f, 1.0f}, {40.0f, -70.0f}, {96.0f, 64.0f}, 34.0f);
    _close = UiFactory::PillButton(s, "Close", &overlay->sceneObject(), kGold, "CLOSE", 40, kButtonInk);
    UiFactory::Place(*_close->sceneObject().GetComponent<RectTransform>(), {1.0f, 1.0f}, {-40.0f, -60.0f},
                     {260.0f, 100.0f});
    _close->AddListener([this] { Close(); });

    // The advert itself: a card across the screen's middle, as wide as the narrowest screen allows.
    Image* card = UiFactory::Panel(s, "AdCard", &overlay->sceneObject(), kPlate, 40.0f);
    RectTransform& cardRect = *card->rectTransform();
    cardRect.setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    cardRect.setPivot({0.5f, 0.5f});
    // The width is relative to the overlay, leaving 50 units at each side; the height is a fixed
    // 760.
    cardRect.setSizeDelta({-100.0f, 760.0f});
    cardRect.setAnchoredPosition({0.0f, 40.0f});
    Image* art = UiFactory::Panel(s, "Art", &card->sceneObject(), kTeal, 1000.0f);
    UiFactory::Place(*art->rectTransform(), {0.5f, 1.0f}, {0.0f, -70.0f}, {220.0f, 220.0f});
    Image* shine = UiFactory::Panel(s, "Shine", &art->sceneObject(), Color::FromRgba8(36, 203, 169), 1000.0f);
    UiFactory::Place(*shine->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 160.0f});
    _title = CentredLabel(s, "Title", &card->sceneObject(), 60, kInk, true);
    CardLine(*_title->rectTransform(), 0.5f, -20.0f, 90.0f);
    _title->setBestFit(true, 30.0f);
    Text* sponsor = CentredLabel(s, "Sponsor", &card->sceneObject(), 34, kInkSoft, false);
    sponsor->setText("from the Orbsmash local ad network");
    sponsor->setBestFit(true, 20.0f);
    CardLine(*sponsor->rectTransform(), 0.5f, -100.0f, 60.0f);

    Image* track = UiFactory::Panel(s, "ProgressTrack", &card->sceneObject(), kCard, 1000.0f);
    RectTransform& trackRect = *track->rectTransform();
    CardLine(trackRect, 0.0f, 150.0f, kProgressHeight);
    Image* fill = UiFactory::Panel(s, "Progress", &track->sceneObject(), kTeal, 1000.0f);
    _progress = fill->rectTransform();
    _progress->setPivot({0.0f, 0.5f});
    // With no extra size the fill is exactly the span between its anchors, which lets SetProgress
    // size it by moving the right anchor alone.
    _progress->setSizeDelta({0.0f, 0.0f});
    SetProgress(0.0f);
    _countdown = CentredLabel(s, "Countdown", &card->sceneObject(), 44, kTeal, true);
    CardLine(*_countdown->rectTransform(), 0.0f, 50.0f, 80.0f);
    overlay->sceneObject().SetActive(false);
    _overlay = overlay->sceneObject().ref();
}

void AdOverlayPresenter::SetProgress(float share) {
    if (_progress) {
        // The clamp matters because Advance goes on after the countdown ends: 4 seconds into an
        // interstitial the share is 4 / 3, and the bar must stay at the track's end.
        _progress->setAnchors({0.0f, 0.0f}, {std::clamp(share, 0.0f, 1.0f), 1.0f});
    }
}

void AdOverlayPresenter::ShowFullScreen(FullScreenAdKind kind, const std::string& /*adUnitId*/,
                                        FullScreenAdCallbacks callbacks) {
    // Only the kind and the callbacks are handed over here. The clock starts with the first
    // Advance, which is where the time is known.
    _show.Begin(kind, std::move(callbacks));
    // No countdown starts at -1, so the first Advance is sure to write its number. A value left
    // from an earlier advert could equal the new one and leave the label blank until the next
    // second.
    _lastCountdown = -1;
    const bool rewarded = kind == FullScreenAdKind::Rewarded;
    // The title, countdown, close button and bar are all created in BuildOverlay, so one check
    // stands for them all. They are reused between adverts, so each state the last one left must
    // be reset here.
    if (_title) {
        _title->setText(rewarded ? "Rewarded video" : "Advertisement");
        _countdown->setText("");
        _close->sceneObject().SetActive(rewarded);
        SetProgress(0.0f);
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
    if (!_show.active()) {
        return;
    }
    // Called on every Advance, so the countdown relies on the show keeping the time of the first
    // call.
    _show.StartClock(now);
    const double shown = _show.SecondsShown(now);
    const bool rewarded = _show.kind() == FullScreenAdKind::Rewarded;
    const float until = rewarded ? kRewardAfter : kInterstitialCloseAfter;
    SetProgress(static_cast<float>(shown / until));
    // Rounding up makes the number reach 0 only when the time is up: an interstitial shown for 2.1
    // seconds has 0.9 left and still reads 1.
    const int left = static_cast<int>(std::ceil(until - shown));
    // The text is touched only when the whole number changes, while the bar moves on every call.
    if (left != _lastCountdown && _countdown) {
        _lastCountdown = left;
        if (left > 0) {
            _countdown->setText((rewarded ? "Reward in " : "Close in ") + std::to_string(left));
        } else {
            _countdown->setText(rewarded ? "Reward earned!" : "You can close it now");
            // This is what first lets the player close an interstitial; for a rewarded video the
            // button is already there.
            _close->sceneObject().SetActive(true);
        }
    }
    // Stays true on every call from 10 seconds on, so paying only once is left to the show. It
    // comes before the automatic close so that a long gap between calls, say from 9 to 13 seconds,
    // still pays before closing.
    if (rewarded && shown >= kRewardAfter) {
        _show.PayReward();
    }
    // An interstitial closes itself at 3 + 2 = 5 seconds, a rewarded video at 10 + 2 = 12.
    if (_autoClose && shown >= until + kAutoCloseDelay) {
        Close();
    }
}

void AdOverlayPresenter::Close() {
    // Makes a second close harmless, for example a button press after the automatic close.
    if (!_show.active()) {
        return;
    }
    if (SceneObject* overlay = _overlay.get(); overlay && _modal) {
        _modal->Close(overlay);
    }
    // Ended after the overlay is taken down, so a callback run from here finds the modal layer
    // already rid of this advert.
    _show.Close();
}

}  // namespace orb

namespace orb {

// Opens the dialog and returns at once; the answer arrives later from a button. The modal layer
// must exist, so Awake has to have run.
void AdOverlayPresenter::AskConsent(std::function<void(bool ads, bool analytics)> answer) {
    Scene& s = scene();
    // Laid out as the game's own panels are: a rounded plate, a title, the text, two pill buttons.
    Image* dialog = UiFactory::Panel(s, "ConsentDialog", overlayRoot(), kPlate, 40.0f);
    UiFactory::Place(*dialog->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 650.0f});
    Text* title = CentredLabel(s, "Title", &dialog->sceneObject(), 52, kInk, true);
    title->setText("Your privacy");
    UiFactory::Place(*title->rectTransform(), {0.5f, 1.0f}, {0.0f, -40.0f}, {740.0f, 80.0f});
    Text* question = UiFactory::Label(s, "Question", &dialog->sceneObject(),
                                      "Orbsmash shows adverts and counts game events.\n\nMay our ad network "
                                      "personalise its adverts, and may we count how you play?",
                                      36, kInkSoft);
    question->setWrap(true);
    question->setAlignment(Text::Alignment::UpperCenter);
    UiFactory::Place(*question->rectTransform(), {0.5f, 1.0f}, {0.0f, -150.0f}, {740.0f, 340.0f});
    Button* accept =
        UiFactory::PillButton(s, "Accept", &dialog->sceneObject(), kTeal, "ACCEPT", 40, Color::white());
    // The two buttons' centres are 380 apart and each is 330 wide, which leaves a gap of 50
    // between them.
    UiFactory::Place(*accept->sceneObject().GetComponent<RectTransform>(), {0.5f, 0.0f}, {190.0f, 50.0f},
                     {330.0f, 104.0f});
    Button* decline = UiFactory::PillButton(s, "Decline", &dialog->sceneObject(), kCard, "DECLINE", 40, kInk);
    UiFactory::Place(*decline->sceneObject().GetComponent<RectTransform>(), {0.5f, 0.0f}, {-190.0f, 50.0f},
                     {330.0f, 104.0f});
    // Both listeners share this Ref, so closing and destroying are skipped if the dialog has
    // already gone.
    Ref<SceneObject> panel = dialog->sceneObject().ref();
    auto choose = [this, panel, answer](bool yes) {
        if (SceneObject* open = panel.get()) {
            // The layer closes the dialog before it is destroyed, while the object is still there
            // to be closed.
            _modal->Close(open);
            scene().Destroy(open);
        }
        if (answer) {
            // One choice settles both questions: adverts and analytics are accepted or declined
            // together.
            answer(yes, yes);
        }
    };
    accept->AddListener([choose] { choose(true); });
    decline->AddListener([choose] { choose(false); });
    _modal->Open(&dialog->sceneObject());
}

}  // namespace orb
