/*
 * Ties the return panel's logic to its widgets. The field's offer event and the two buttons change
 * the ReturnPanel, and Refresh then copies its state to the modal layer, the text and the buttons.
 * Update runs only while there is something to follow: it switches the component off once the
 * panel is closed, and the next offer switches it on again.
 */
#include "panels/ReturnPanelView.h"

#include "field/GameFieldController.h"
#include "panels/RewardedVideos.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ModalLayer.h"
#include "platform/widgets/Text.h"

namespace orb {

void ReturnPanelView::Start() {
    // Made before the subscription and the listeners, which all use it without a check.
    _panel = std::make_unique<ReturnPanel>(RewardedVideos::Game(), "coins");
    if (GameFieldController* field = GameFieldController::instance()) {
        _offered = field->onReturnIncomeOffered.Subscribe([this](double credits) {
            _panel->Show(credits);
            // The component may have switched itself off after the last collection, and without
            // this the count would not advance.
            setEnabled(true);
            Refresh();
        });
    }
    _widgets.collect->AddListener([this] {
        if (GameFieldController* field = GameFieldController::instance()) {
            _panel->OnClickCollect(*field);
            Refresh();
        }
    });
    _widgets.collectX2->AddListener([this] {
        if (GameFieldController* field = GameFieldController::instance()) {
            _panel->OnClickCollectX2(*field);
            Refresh();
        }
    });
}

void ReturnPanelView::Update() {
    if (!_panel) {
        return;
    }
    // A doubled collection ends in the video's callback, so an open panel follows the state every frame.
    if (_panel->isShown()) {
        _panel->Update(scene().clock().deltaTime());
    } else if (!_widgets.layer->IsOpen(_widgets.panel)) {
        // Shut and closed: off the per-frame pass until the field offers income again.
        setEnabled(false);
        return;
    }
    Refresh();
}

void ReturnPanelView::Refresh() {
    const bool open = _widgets.layer->IsOpen(_widgets.panel);
    if (_panel->isShown() && !open) {
        _widgets.layer->Open(_widgets.panel);
    } else if (!_panel->isShown() && open) {
        // The amount and the buttons keep their last look while the panel closes.
        _widgets.layer->Close(_widgets.panel);
        return;
    }
    _widgets.amount->setText(_panel->text());
    const bool interactable = _panel->buttonsInteractable();
    _widgets.collect->setInteractable(interactable);
    _widgets.collectX2->setInteractable(interactable);
}

}  // namespace orb
