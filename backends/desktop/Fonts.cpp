#include "desktop/Fonts.h"

#include <QFileInfo>
#include <QFontDatabase>

#include "desktop/Log.h"

namespace desktop {

namespace {
struct FontData {
    QStringList families;
};

QString FindFile(const std::vector<std::string>& roots, std::string_view path,
                 std::initializer_list<const char*> exts) {
    for (const auto& root : roots) {
        for (const char* ext : exts) {
            const QString file = QString::fromStdString(root) + QLatin1Char('/') +
                                 QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())) +
                                 QLatin1String(ext);
            if (QFileInfo::exists(file)) return file;
        }
    }
    return {};
}
}  // namespace

FontRegistry::FontRegistry(std::vector<std::string> roots) : roots_(std::move(roots)) {
    const QString regular = FindFile(roots_, "Fonts/MorvelinaSans", {".ttf"});
    if (!regular.isEmpty()) textFamily_ = RegisterFile(regular);
    const QString bold = FindFile(roots_, "Fonts/MorvelinaSans-Bold", {".ttf"});
    if (!bold.isEmpty()) RegisterFile(bold);
    if (textFamily_.isEmpty()) {
        // Without the build's copy the system's DejaVu Sans draws the texts (its emoji in monochrome).
        Log(platform::LogLevel::Warning,
            "The app's text font was not found in the resources; using DejaVu Sans");
        textFamily_ = QStringLiteral("DejaVu Sans");
    }
    const QString emoji = QStringLiteral(MORV_DESKTOP_EMOJI_FONT);
    if (QFileInfo::exists(emoji)) {
        emojiFamily_ = QStringLiteral("Noto Color Emoji");
        // Installed fonts are known to fontconfig already; registering keeps a copy outside it working too.
        if (!QFontDatabase::families().contains(emojiFamily_)) RegisterFile(emoji);
    } else {
        LogOnce("no-emoji-font",
                "No colour emoji font (fonts-noto-color-emoji): emoji are drawn as the fonts have them");
    }
}

QString FontRegistry::RegisterFile(const QString& file) {
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
    if (families.isEmpty()) {
        Log(platform::LogLevel::Warning, "Could not load the font " + file.toStdString());
        return {};
    }
    return families.first();
}

std::shared_ptr<platform::Font> FontRegistry::Load(std::string_view path) {
    // Labels load their font at every start; a font file is registered once.
    if (auto it = loaded_.find(path); it != loaded_.end()) return it->second;
    const QString file = FindFile(roots_, path, {".ttf", ".otf"});
    if (file.isEmpty()) return nullptr;
    const QString family = RegisterFile(file);
    if (family.isEmpty()) return nullptr;
    const QFileInfo info(file);
    const QString boldFile =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1String("-Bold.") + info.suffix();
    if (QFileInfo::exists(boldFile)) RegisterFile(boldFile);

    auto font = std::make_shared<platform::Font>();
    font->name = std::string(path);
    font->path = file.toStdString();
    auto data = std::make_shared<FontData>();
    data->families = {family};
    font->backendData = data;
    loaded_.emplace(std::string(path), font);
    return font;
}

QStringList FontRegistry::Families(const platform::Font* font) const {
    QStringList families;
    if (font) {
        if (font->backendData)
            families = static_cast<const FontData*>(font->backendData.get())->families;
        else if (!font->name.empty())
            families = {QString::fromStdString(font->name)};
    }
    // The text font covers what a label's own font lacks (Persian, Greek), then the emoji font.
    if (!families.contains(textFamily_)) families << textFamily_;
    if (!emojiFamily_.isEmpty()) families << emojiFamily_;
    return families;
}

QFont FontRegistry::MakeFont(const platform::Font* font, int pixelSize, platform::FontStyle style) const {
    QFont f;
    f.setFamilies(Families(font));
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(style == platform::FontStyle::Bold || style == platform::FontStyle::BoldItalic);
    f.setItalic(style == platform::FontStyle::Italic || style == platform::FontStyle::BoldItalic);
    // Texts are laid out in layout units and drawn scaled to the screen: outlines without hinting keep
    // the same line breaks at every window size.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

}  // namespace desktop
