#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QStringList>

#include "platform/Resources.h"
#include "platform/TextMeasure.h"

namespace desktop {

// The fonts that texts are drawn with. The app's text font is the build-time copy of DejaVu Sans
// without U+1F000-1FFFF; the colour emoji font comes after it, so every emoji falls through to it.
class FontRegistry {
public:
    // `roots` are the resource folders, searched in order.
    explicit FontRegistry(std::vector<std::string> roots);

    // Loads a font file of the resources ("Fonts/Cyrilic", without extension), with its bold face
    // ("<name>-Bold") when there is one. Empty when no such file exists.
    std::shared_ptr<platform::Font> Load(std::string_view path);

    // The families a label's font stands for, in fallback order; null is the app's text font.
    QStringList Families(const platform::Font* font) const;
    QFont MakeFont(const platform::Font* font, int pixelSize, platform::FontStyle style) const;
    const QString& TextFamily() const { return textFamily_; }

private:
    QString RegisterFile(const QString& file);
    std::vector<std::string> roots_;
    QString textFamily_;
    QString emojiFamily_;
    std::map<std::string, std::shared_ptr<platform::Font>, std::less<>> loaded_;  // by resource path
};

}  // namespace desktop
