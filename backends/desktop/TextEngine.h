#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QList>
#include <QString>
#include <QTextLayout>

#include "desktop/Fonts.h"
#include "platform/TextMeasure.h"

namespace desktop {

// A label's text with its rich-text tags taken out: the characters to draw and the formats of their ranges.
struct RichText {
    QString plain;
    QList<QTextLayout::FormatRange> formats;
};
// With `rich`, <b>, <i>, <color=...> and <size=...> become formats; a tag that does not parse, or a
// closing tag with nothing open, stays as text.
RichText ParseRichText(const QString& text, bool rich);

// One drawn line of a laid-out text.
struct LaidLine {
    std::shared_ptr<QTextLayout> layout;  // null for an empty line
    int index = 0;                        // line within `layout`
    float width = 0;                      // width of what the line shows
    bool displayOrder = false;            // shaped right-to-left text, drawn as it stands
    float ascent = 0;                     // of the line's own glyphs (the emoji font may reach higher)
};

// A text broken into lines, in layout units. Lines are `pitch` apart; the first starts at the top.
struct LaidText {
    std::vector<LaidLine> lines;
    float width = 0;   // widest line
    float height = 0;  // from the top of the first line to the bottom of the last
    float pitch = 0;
    float ascent = 0;  // of the label's font: the baseline of every line is this far below its top
};

// Lays out label texts with the real fonts and keeps the results: the measurer that layouts use and
// the renderer share one cache, so a text is drawn exactly as it was measured.
//
// Texts in display order (shaped Persian: presentation forms, already reversed) are never given to
// Qt's bidi pass: they are broken into lines here, taking words from the right end of each paragraph,
// so that the first line holds the start of the sentence, and each line is drawn left to right as
// it stands (between U+202D and U+202C).
class TextEngine final : public platform::ITextMeasurer {
public:
    explicit TextEngine(const FontRegistry& fonts) : fonts_(fonts) {}
    // wrapWidth > 0 wraps at that width; otherwise one line per paragraph.
    std::shared_ptr<const LaidText> Layout(std::string_view text, const platform::TextStyle& style,
                                           float wrapWidth);
    platform::Vector2 Measure(std::string_view text, const platform::TextStyle& style,
                              float wrapWidth) override;
    void Clear() { cache_.clear(); }
    std::size_t CachedCount() const { return cache_.size(); }

private:
    std::shared_ptr<const LaidText> Build(const QString& text, const platform::TextStyle& style,
                                          float wrapWidth);
    const FontRegistry& fonts_;
    std::unordered_map<std::string, std::shared_ptr<const LaidText>> cache_;
    std::string key_;  // reused for lookups
};

}  // namespace desktop
