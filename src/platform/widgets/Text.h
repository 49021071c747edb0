#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TextCache.h"
#include "platform/widgets/Graphic.h"

namespace orb {

// A text label on the interface, in the game's font (regular or bold). It is rasterised at the canvas'
// scale, so it stays crisp on large screens; it can wrap onto several lines and shrink to fit its rectangle.
// Lines are measured again only when the text, the size or the rectangle's width changes.
class Text : public Graphic {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text();

    const std::string& text() const { return _text; }
    // Keeps the string's storage: setting texts of similar length allocates nothing.
    void setText(std::string_view text);
    // The font's em size in canvas units.
    float fontSize() const { return _fontSize; }
    void setFontSize(float size);
    bool bold() const { return _bold; }
    void setBold(bool bold);
    Alignment alignment() const { return _alignment; }
    void setAlignment(Alignment alignment) { _alignment = alignment; }
    // Breaks lines at spaces to keep within the rectangle's width.
    bool wrap() const { return _wrap; }
    void setWrap(bool wrap);
    // Shrinks the text, not below minFontSize, until it fits the rectangle (long amounts).
    bool bestFit() const { return _bestFit; }
    void setBestFit(bool bestFit, float minFontSize = 12.0f);

    // The pixel size the text was last drawn at, after any shrinking; 0 before it was drawn.
    int drawnPixelSize() const { return _pixelSize; }
    int lineCount() const { return static_cast<int>(_lineCount); }

    void Populate(UiDrawContext& context, const Rect& rect) override;

  private:
    struct Line {
        std::string text;
        int width = 0;
        TextCache::Handle cached;
    };
    void Relayout(TextCache& cache, int pixelSize, float widthPx, float heightPx);
    void BreakLines(TextCache& cache, int pixelSize, float widthPx);
    void AddLine(TextCache& cache, std::string_view text, int pixelSize);

    std::string _text;
    float _fontSize = 36.0f;
    float _minFontSize = 12.0f;
    bool _bold = false;
    Alignment _alignment = Alignment::MiddleCenter;
    bool _wrap = false;
    bool _bestFit = false;

    // What the lines were laid out for.
    bool _dirty = true;
    int _laidOutSize = 0;
    float _laidOutWidth = -1.0f;
    float _laidOutHeight = -1.0f;
    const TextCache* _laidOutCache = nullptr;
    int _pixelSize = 0;
    int _lineSkip = 0;
    int _lineHeight = 0;
    std::vector<Line> _lines;
    size_t _lineCount = 0;
};

}  // namespace orb
