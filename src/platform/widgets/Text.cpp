/*
 * Lays a string out into lines, shrinks them if asked, and draws each line as one textured
 * rectangle. The setters just record values and mark the layout dirty; the work waits for
 * Populate, where the scale and the rectangle are known. Populate calls Relayout when its inputs
 * changed, Relayout calls BreakLines for each size it tries, and BreakLines fills _lines through
 * AddLine. Measuring is done in whole pixel sizes, while placing is done in canvas units, so
 * values cross between the two by context.scale.
 */
#include "platform/widgets/Text.h"

#include <algorithm>
#include <cmath>

namespace orb {

Text::Text() {
    setRaycastTarget(false);  // a label lets presses through to what lies under it
}

void Text::setText(std::string_view text) {
    if (text != _text) {
        _text.assign(text);
        _dirty = true;
    }
}

void Text::setFontSize(float size) {
    if (size != _fontSize) {
        _fontSize = size;
        _dirty = true;
    }
}

void Text::setBold(bool bold) {
    // The old flag is kept in the expression so that a call which changes nothing can't cancel a
    // relayout still pending from another setter.
    _dirty = _dirty || bold != _bold;
    _bold = bold;
}

void Text::setWrap(bool wrap) {
    _dirty = _dirty || wrap != _wrap;
    _wrap = wrap;
}

void Text::setBestFit(bool bestFit, float minFontSize) {
    _dirty = _dirty || bestFit != _bestFit || minFontSize != _minFontSize;
    _bestFit = bestFit;
    _minFontSize = minFontSize;
}

// _lineCount, not _lines.size(), says how many lines are in use. Entries beyond it stay for later
// layouts, so their string storage is reused when the text gets longer again.
void Text::AddLine(TextCache& cache, std::string_view text, int pixelSize) {
    if (_lineCount == _lines.size()) {
        _lines.emplace_back();
    }
    Line& line = _lines[_lineCount++];
    line.text.assign(text);
    line.width = cache.MeasureWidth(text, pixelSize);
}

// Rebuilds the lines from the start. A newline ends a paragraph even without wrapping, and a
// trailing one yields a last empty line, so at least one line comes out.
void Text::BreakLines(TextCache& cache, int pixelSize, float widthPx) {
    _lineCount = 0;
    std::string_view rest = _text;
    while (true) {
        const size_t end = rest.find('\n');
        std::string_view paragraph = rest.substr(0, end);
        if (!_wrap) {
            AddLine(cache, paragraph, pixelSize);
        } else {
            // Greedy: as many words as fit; a single word wider than the line stands alone.
            while (true) {
                size_t take = paragraph.size();
                if (cache.MeasureWidth(paragraph, pixelSize) > widthPx) {
                    size_t fit = 0;
                    for (size_t space = paragraph.find(' '); space != std::string_view::npos;
                         space = paragraph.find(' ', space + 1)) {
                        if (cache.MeasureWidth(paragraph.substr(0, space), pixelSize) > widthPx) {
                            break;
                        }
                        fit = space;
                    }
                    // No space lies within the width, so the line runs to the first space, or
                    // takes the whole paragraph if there is none.
                    if (fit == 0) {
                        fit = paragraph.find(' ');
                    }
                    take = fit == std::string_view::npos ? paragraph.size() : fit;
                }
                AddLine(cache, paragraph.substr(0, take), pixelSize);
                if (take >= paragraph.size()) {
                    break;
                }
                // Drops the space the line broke at. The extra one also keeps the loop moving when
                // take is 0, as it can be with a leading space.
                paragraph.remove_prefix(take + 1);
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
}

void Text::Relayout(TextCache& cache, int pixelSize, float widthPx, float heightPx) {
    // The minimum is in canvas units, so it is scaled as the font size was: a minimum of 12 for
    // size 36 drawn at 72 pixels gives 24. Populate has already ruled out a zero _fontSize.
    const int smallest = std::max(TextCache::kSmallestPixelSize,
                                  static_cast<int>(std::lround(_minFontSize * pixelSize / _fontSize)));
    int size = pixelSize;
    BreakLines(cache, size, widthPx);
    for (int attempt = 0; _bestFit && attempt < 24 && size > smallest; ++attempt) {
        int widest = 0;
        for (size_t i = 0; i < _lineCount; ++i) {
            widest = std::max(widest, _lines[i].width);
        }
        const float height = static_cast<float>(cache.LineSkip(size)) * static_cast<float>(_lineCount);
        // With wrapping on, the height alone drives the shrinking, and the lines are broken anew
        // at each size.
        const bool tooWide = !_wrap && static_cast<float>(widest) > widthPx;
        const bool tooTall = height > heightPx;
        if (!tooWide && !tooTall) {
            break;
        }
        // Width scales with the size, so one step lands close; the loop settles the rounding.
        int next = size - std::max(1, size / 10);
        if (tooWide && widest > 0) {
            // At size 60, with a 400 pixel line and 300 pixels of room, this gives 45. That is
            // below the 54 of the one-tenth step, so 45 is tried next.
            next = std::min(next, static_cast<int>(std::floor(size * widthPx / static_cast<float>(widest))));
        }
        size = std::max(smallest, next);
        BreakLines(cache, size, widthPx);
    }
    _pixelSize = size;
    // Kept: asking the font at another size than its last one makes it drop its glyphs.
    _lineSkip = cache.LineSkip(size);
    _lineHeight = cache.LineHeight(size);
}

void Text::Populate(UiDrawContext& context, const Rect& rect) {
    TextCache* cache = _bold ? context.boldText : context.regularText;
    if (!cache || _text.empty() || _fontSize <= 0.0f) {
        return;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * context.scale)));
    const float widthPx = rect.size.x * context.scale;
    const float heightPx = rect.size.y * context.scale;
    // Width matters here just when wrapping or fitting, and height just when fitting. Alignment is
    // absent because it is applied afresh on each draw and changes no line.
    if (_dirty || pixelSize != _laidOutSize || cache != _laidOutCache ||
        ((_wrap || _bestFit) && widthPx != _laidOutWidth) || (_bestFit && heightPx != _laidOutHeight)) {
        Relayout(*cache, pixelSize, widthPx, heightPx);
        _dirty = false;
        _laidOutSize = pixelSize;
        _laidOutWidth = widthPx;
        _laidOutHeight = heightPx;
        _laidOutCache = cache;
    }

    // The enum runs row by row with three columns, so MiddleRight, value 5, gives column 2 and row
    // 1. Reordering its values would break this.
    const int column = static_cast<int>(_alignment) % 3;
    const int row = static_cast<int>(_alignment) / 3;
    const float skip = static_cast<float>(_lineSkip) / context.scale;
    const float lineHeight = static_cast<float>(_lineHeight) / context.scale;
    // The last line counts with its own height instead of the skip: three lines with skip 40 and
    // height 36 make 116.
    const float block = skip * static_cast<float>(_lineCount - 1) + lineHeight;
    // The top of the first line, in canvas units (y up).
    float top = rect.max().y;
    if (row == 1) {
        top = rect.max().y - (rect.size.y - block) * 0.5f;
    } else if (row == 2) {
        top = rect.min.y + block;
    }
    const Color tint = color();
    for (size_t i = 0; i < _lineCount; ++i, top -= skip) {
        Line& line = _lines[i];
        const TextCache::Image* image = cache->Get(line.text, _pixelSize, &line.cached);
        // A line without an image is passed over, but the loop still lowers top, so the lines
        // below keep their places.
        if (!image) {
            continue;
        }
        const float width = static_cast<float>(image->width) / context.scale;
        const float height = static_cast<float>(image->height) / context.scale;
        float left = rect.min.x;
        if (column == 1) {
            left = rect.min.x + (rect.size.x - width) * 0.5f;
        } else if (column == 2) {
            left = rect.max().x - width;
        }
        // Holds when the matrix neither turns the text nor scales it differently from the size it
        // was rasterised for. An element being scaled by a tween takes the other branch.
        if (context.matrix.upright() && std::abs(context.matrix.a - context.scale) < 1e-4f) {
            // On whole pixels at its own size: no resampling, so the glyphs stay sharp.
            const Vector2 corner = context.matrix.Apply({left, top});
            const PixelBox box{std::round(corner.x), std::round(corner.y), static_cast<float>(image->width),
                               static_cast<float>(image->height)};
            context.batch->AddRect(image->texture, box, {0.0f, 0.0f}, {1.0f, 1.0f}, context.Finish(tint));
        } else {
            context.Quad(image->texture, {{left, top - height}, {width, height}}, {0.0f, 0.0f}, {1.0f, 1.0f},
                         tint);
        }
    }
}

}  // namespace orb
