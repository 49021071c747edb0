#pragma once

#include <string>
#include <utility>

#include "platform/render/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"

namespace orb {

// A line of text in the world (a circle's hit points), centred vertically on its object and anchored
// horizontally as its alignment says; it turns and scales with the object.
class TextLabel : public Renderer {
  public:
    enum class Alignment { Left, Center, Right };

    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    // The font's em size in world units; a capital letter is about three quarters of it.
    float fontSize() const { return _fontSize; }
    void setFontSize(float size) { _fontSize = size; }
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    Alignment alignment() const { return _alignment; }
    void setAlignment(Alignment alignment) { _alignment = alignment; }

    void Draw(DrawContext& context) override;

  private:
    std::string _text;
    float _fontSize = 0.5f;
    Color _color = Color::black();
    Alignment _alignment = Alignment::Center;
    // Where the text was cached last frame, so an unchanged text costs no lookup.
    TextCache::Handle _cached;
};

}  // namespace orb
