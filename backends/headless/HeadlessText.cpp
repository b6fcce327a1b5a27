/*
 * Measures text by arithmetic alone, without a font. Measure strips the rich-text tags if the
 * style asks for it, splits the text into paragraphs and words, and counts UTF-16 units against a
 * line capacity. Units turn into a width and lines into a height only at the end.
 */
#include "headless/HeadlessText.h"

#include <algorithm>
#include <vector>

namespace headless {

namespace {

bool IsTag(std::string_view tag) {
    // tag is the text between '<' and '>'.
    if (tag.starts_with('/')) tag.remove_prefix(1);
    const auto eq = tag.find('=');
    const std::string_view name = tag.substr(0, eq);
    // Bold and italic take no value, so "b" and "/b" are tags while "b=1" stays visible text.
    if (name == "b" || name == "i") return eq == std::string_view::npos;
    if (name == "color" || name == "size") return eq != std::string_view::npos || tag.size() == name.size();
    return false;
}

// UTF-16 code units of each code point of a line.
std::vector<int> Units(std::string_view s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are skipped, so each code point
        // counts once, at its lead byte. A lead byte from 0xF0 starts a four-byte sequence, which
        // needs a surrogate pair: "Я" gives 1, "😨" gives 2.
        if ((c & 0xC0) == 0x80) continue;
        out.push_back(c >= 0xF0 ? 2 : 1);
    }
    return out;
}

// Returns at least one piece, and keeps empty ones: "a\n" split at the newline gives "a" and "",
// so a trailing newline counts as a line.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    for (;;) {
        const auto at = s.find(sep);
        out.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return out;
        s.remove_prefix(at + 1);
    }
}

int Sum(const std::vector<int>& v) {
    int n = 0;
    for (int u : v) n += u;
    return n;
}

}  // namespace

std::string StripRichTextTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const auto close = text.find('>', i + 1);
            if (close != std::string_view::npos && IsTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // When no tag is recognised only this one character is copied, so a tag right after a
        // stray '<' is still found: "<<b>" becomes "<".
        out += text[i++];
    }
    return out;
}

platform::Vector2 HeadlessTextMeasurer::Measure(std::string_view text, const platform::TextStyle& style,
                                                float wrapWidth) {
    const std::string plain = style.richText ? StripRichTextTags(text) : std::string(text);
    const float unit = 0.5f * static_cast<float>(style.fontSize);
    const float lineHeight = 1.2f * static_cast<float>(style.fontSize) * style.lineSpacing;
    // Line capacity in code units; a small tolerance keeps exact fits on one line.
    const int capacity = wrapWidth > 0 && unit > 0 ? static_cast<int>(wrapWidth / unit + 1e-4f) : -1;
    int lines = 0, widest = 0;
    for (std::string_view paragraph : Split(plain, '\n')) {
        // A negative capacity means no wrapping.
        if (capacity < 0) {
            ++lines;
            widest = std::max(widest, Sum(Units(paragraph)));
            continue;
        }
        int width = 0;      // units on the current line
        bool empty = true;  // nothing placed on the current line yet
        ++lines;
        for (std::string_view word : Split(paragraph, ' ')) {
            std::vector<int> units = Units(word);
            const int w = Sum(units);
            // The 1 is the space before the word. At font size 30 a unit is 15 wide, so a wrap
            // width of 150 holds 10 units: "hello world" needs 5 + 1 + 5 = 11 and breaks into two
            // lines, the widest 75.
            if (!empty && width + 1 + w <= capacity) {
                width += 1 + w;
                continue;
            }
            if (!empty) {
                widest = std::max(widest, width);
                ++lines;
                width = 0;
            }
            // A word wider than a line fills lines and goes on in the next.
            std::size_t i = 0;
            while (i < units.size()) {
                // Requiring width > 0 puts at least one character on each line, even when the
                // capacity is smaller than that character.
                if (width > 0 && width + units[i] > capacity) {
                    widest = std::max(widest, width);
                    ++lines;
                    width = 0;
                }
                width += units[i++];
            }
            // Set for an empty word too, so a leading space takes its unit when the next word is
            // placed.
            empty = false;
        }
        widest = std::max(widest, width);
    }
    return {static_cast<float>(widest) * unit, static_cast<float>(std::max(lines, 1)) * lineHeight};
}

}  // namespace headless
