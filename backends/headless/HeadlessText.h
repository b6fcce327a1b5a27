#pragma once

#include <string>
#include <string_view>

#include "platform/RtlShaper.h"
#include "platform/TextMeasure.h"

namespace headless {

// A deterministic text measure: every UTF-16 code unit is 0.5 x fontSize wide and a line is
// 1.2 x fontSize x lineSpacing tall. Wrapping breaks at spaces (a space at a break takes no room), and
// anywhere inside a word wider than the line. Rich-text tags take no room. An empty text is one line.
class HeadlessTextMeasurer : public platform::ITextMeasurer {
public:
    platform::Vector2 Measure(std::string_view text, const platform::TextStyle& style,
                              float wrapWidth) override;
};

// The text without the rich-text tags that labels draw rather than show (<b>, <i>, <color=...>, <size=...>
// and their ends).
std::string StripRichTextTags(std::string_view text);

// Passes text through unchanged, for builds without the engine's shaper.
class IdentityShaper : public platform::IRtlShaper {
public:
    std::string Shape(std::string_view text, bool, bool) override { return std::string(text); }
};

}  // namespace headless
