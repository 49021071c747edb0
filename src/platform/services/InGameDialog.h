#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/services/INativeDialog.h"

namespace orb {

class Canvas;
class ModalLayer;
class SceneObject;
class Text;

// The desktop's native dialog: an in-game panel on a modal layer over everything (a blocking system message
// box would stop the frame loop), with the title, the message and the one action button; a press on the
// dimmed space around it dismisses it. Dialogs asked for while one is open wait their turn.
class InGameDialog : public Component, public INativeDialog {
  public:
    // Drawn over every other canvas.
    static constexpr int kSortingOrder = 1000;

    ~InGameDialog() override;

    // Builds the dialog's canvas on this object and becomes the process' native dialog.
    void Install();
    void Show(Request request) override;
    bool showing() const { return _showing; }
    int waiting() const { return static_cast<int>(_queue.size()); }
    // The open dialog's parts, for tests and screenshots.
    SceneObject* panel() const { return _panel; }
    SceneObject* actionButton() const { return _action; }
    const Text* titleText() const { return _title; }
    const Text* messageText() const { return _message; }
    // Answers the open dialog as its button or a press beside it would.
    void Answer(bool action);

  protected:
    void OnDestroy() override;

  private:
    void Open(const Request& request);
    void Uninstall();

    Canvas* _canvas = nullptr;
    ModalLayer* _layer = nullptr;
    SceneObject* _panel = nullptr;
    SceneObject* _action = nullptr;
    Text* _title = nullptr;
    Text* _message = nullptr;
    Text* _actionLabel = nullptr;
    std::vector<Request> _queue;
    Request _current;
    bool _showing = false;
    bool _installed = false;
};

}  // namespace orb
