#pragma once

#include <memory>
#include <string_view>

#include "platform/Math.h"
#include "platform/Resources.h"

namespace platform {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

struct TextStyle {
    std::shared_ptr<Font> font;
    int fontSize = 28;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    float lineSpacing = 1.0f;
};

// Size of a text in layout units: wrapped at wrapWidth when it is above 0, else on one line per
// line break. Rich-text tags take no room.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual Vector2 Measure(std::string_view text, const TextStyle& style, float wrapWidth) = 0;
};

}  // namespace platform
