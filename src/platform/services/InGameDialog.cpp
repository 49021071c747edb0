/*
 * Shows one dialog at a time and holds the rest in a first-in, first-out queue. A request enters
 * through Show, which opens it or queues it; the button and the dimmed space both end in Answer,
 * which closes the panel, runs the matching callback and then opens the next one waiting. The flag
 * _showing decides between opening and queueing, so its changes must stay in step with the layer's
 * Open and Close. The widgets are built once, by the first Install, and Show installs by itself if
 * nobody has.
 */
#include "platform/services/InGameDialog.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ModalLayer.h"
#include "platform/widgets/Palette.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UiFactory.h"

namespace orb {
namespace {

// The game screen's panel and buying colours; a warmer gold for the title.
const Color kPanel = palette::kNavy;
const Color kButton = palette::kGold;
const Color kTitle = Color::FromRgba8(255, 214, 120);

// A press on the dimmed space around the dialog.
struct DismissOnClick : Component, IPointerClickHandler {
    // Set by Install right after the component is added; a press with no dialog set does nothing.
    InGameDialog* dialog = nullptr;
    void OnPointerClick(PointerEventData& /*data*/) override {
        if (dialog && dialog->showing()) {
            dialog->Answer(false);
        }
    }
};

}  // namespace

InGameDialog::~InGameDialog() {
    // Covers an object deleted without OnDestroy; after OnDestroy has run, _installed is false and
    // this does nothing.
    Uninstall();
}

void InGameDialog::OnDestroy() {
    Uninstall();
}

void InGameDialog::Uninstall() {
    // Another dialog may have become current since, and clearing it here would take that one away,
    // so only our own registration is withdrawn.
    if (_installed && &NativeDialog::Current() == this) {
        NativeDialog::SetCurrent(nullptr);
    }
    _installed = false;
}

void InGameDialog::Install() {
    // A second Install skips the building and just makes this dialog the current one again.
    if (!_canvas) {
        Scene& s = scene();
        _canvas = sceneObject().GetComponent<Canvas>();
        // A canvas already on the object is reused without adding a scaler, but its sorting order
        // is still changed below.
        if (!_canvas) {
            _canvas = sceneObject().AddComponent<Canvas>();
            auto* scaler = sceneObject().AddComponent<CanvasScaler>();
            scaler->setMatchWidthOrHeight(1.0f);
        }
        _canvas->setSortingOrder(kSortingOrder);
        RectTransform* layerRect = UiFactory::Element(s, "DialogLayer", &sceneObject());
        UiFactory::Stretch(*layerRect);
        _layer = layerRect->sceneObject().AddComponent<ModalLayer>();
        _layer->blocker()->sceneObject().AddComponent<DismissOnClick>()->dialog = this;

        Image* panel = UiFactory::Panel(s, "Dialog", &layerRect->sceneObject(), kPanel, 36.0f);
        UiFactory::Place(*panel->rectTransform(), {0.5f, 0.5f}, {}, {880.0f, 520.0f});
        panel->SetShadow({0.0f, 0.0f, 0.0f, 0.4f}, {0.0f, -8.0f});
        _panel = &panel->sceneObject();
        _title = UiFactory::Label(s, "Title", _panel, "", 52.0f, kTitle, true);
        UiFactory::Place(*_title->rectTransform(), {0.5f, 1.0f}, {0.0f, -40.0f}, {800.0f, 70.0f});
        _title->setBestFit(true, 28.0f);
        _message = UiFactory::Label(s, "Message", _panel, "", 40.0f);
        UiFactory::Place(*_message->rectTransform(), {0.5f, 0.5f}, {0.0f, 20.0f}, {780.0f, 220.0f});
        _message->setWrap(true);
        _message->setBestFit(true, 24.0f);
        Button* action = UiFactory::PillButton(s, "Action", _panel, kButton, "", 44.0f);
        UiFactory::Place(*action->sceneObject().GetComponent<RectTransform>(), {0.5f, 0.0f}, {0.0f, 40.0f},
                         {320.0f, 100.0f});
        action->AddListener([this] { Answer(true); });
        _action = &action->sceneObject();
        _actionLabel = UiFactory::LabelOf(*action);
        // The labels are empty until Open fills them, so the panel starts hidden.
        _panel->SetActive(false);
    }
    NativeDialog::SetCurrent(this);
    _installed = true;
}

void InGameDialog::Show(Request request) {
    if (!_layer) {
        Install();
    }
    if (_showing) {
        _queue.push_back(std::move(request));
        return;
    }
    _current = std::move(request);
    Open(_current);
}

void InGameDialog::Open(const Request& request) {
    _title->setText(request.title);
    _message->setText(request.message);
    _actionLabel->setText(request.actionLabel);
    _showing = true;
    _layer->Open(_panel);
}

void InGameDialog::Answer(bool action) {
    if (!_showing) {
        return;
    }
    // Cleared before the callback runs, so a Show made from inside it opens at once instead of
    // queueing behind a dialog that is already closed.
    _showing = false;
    _layer->Close(_panel);
    // The callbacks may show the next dialog; take this one's first.
    Request answered = std::move(_current);
    // A moved-from request holds unspecified values; this leaves a plainly empty one.
    _current = {};
    if (action && answered.onAction) {
        answered.onAction();
    } else if (!action && answered.onDismiss) {
        answered.onDismiss();
    }
    // If the callback showed a dialog, the queue stays as it is. With B waiting, answering A whose
    // callback shows C opens C first, and B follows when C is answered.
    if (!_showing && !_queue.empty()) {
        _current = std::move(_queue.front());
        _queue.erase(_queue.begin());
        Open(_current);
    }
}

}  // namespace orb
