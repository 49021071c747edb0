#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/routine/Routine.h"

namespace orb {

class Text;

// A text label that can cycle through a list of colours (the slot machine's result).
class SlotTextResult : public Component {
  public:
    std::vector<Color> colors;
    // Seconds of game time between colour changes.
    float intervalBetweenColors = 0.2f;

    Text* textUI();
    std::string text();
    void setText(const std::string& value);
    Color color();
    void setColor(Color value);

    // Starts changing the label to another colour of the list every interval, until stopped. With no colour
    // in the list that differs from the label's, the label keeps its colour.
    void LoopColors();
    // Stops the loop and leaves the label opaque white.
    void StopLoopingColors();

  private:
    Routine ColorLoop();
    // A random colour of the list other than the label's, or false when there is none.
    bool PickOtherColor(Color current, Color& picked) const;

    Text* _textUI = nullptr;
};

}  // namespace orb
