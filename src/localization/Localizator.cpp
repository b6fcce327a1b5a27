/*
 * Finds the text of a key in the active language and falls back to English, then to the key or a
 * fixed notice. The first lookup builds the catalogue and later ones share it. Persian shaping is
 * applied to the result, so the tables keep the plain text.
 */
#include "localization/Localizator.h"

#include <array>

#include "localization/EmbeddedContent.h"
#include "localization/TextCatalogue.h"
#include "platform/Log.h"
#include "platform/RtlShaper.h"

Localizator::Language Localizator::activeLanguage = Localizator::Language::ENG;
std::unique_ptr<const localization::Catalogue> Localizator::_localizedTexts;

namespace {

// Indexed by the value of Language, so the order must match the enumeration.
constexpr std::array<std::string_view, localization::kLanguageCount> kMemberNames{
    "ENG", "RUS", "ESP", "PORT", "CZE", "GER", "FRA", "TUR", "ITA", "FA", "PL", "ID", "EL", "RO"};

constexpr std::string_view kMissing = "Missing string resource";
constexpr std::string_view kMissingKey = "Missing string resource with key: ";

bool Known(Localizator::Language language) {
    // The cast turns a negative value into a huge one, so a single comparison rejects both ends of
    // the range.
    return static_cast<std::size_t>(language) < localization::kLanguageCount;
}

std::string MemberName(Localizator::Language language) {
    if (Known(language)) return std::string(kMemberNames[static_cast<std::size_t>(language)]);
    return std::to_string(static_cast<int>(language));
}

}  // namespace

const localization::Catalogue& Localizator::Texts() {
    // Main thread only, like every other use of the class: no lock.
    if (!_localizedTexts)
        _localizedTexts = std::make_unique<const localization::Catalogue>(
            localization::BuildCatalogue(content::TextFiles()));
    return *_localizedTexts;
}

std::string Localizator::GetTextValue(std::string_view key) {
    const localization::Catalogue& texts = Texts();
    const Language language = activeLanguage;
    // A value outside the enumeration can only come from a cast; it reads as English.
    const auto& active = texts[Known(language) ? language : Language::ENG];
    auto found = active.find(key);
    // Only active English gives the fixed notice. A value outside the enumeration also reads the
    // English table but goes on below, so a missing key comes back as itself.
    if (found == active.end() && language == Language::ENG) {
        platform::LogInfo(std::string(kMissingKey).append(key));
        return std::string(kMissing);
    }
    std::string result;
    if (found != active.end()) {
        result = found->second;
    } else {
        const auto& english = texts[Language::ENG];
        auto fallback = english.find(key);
        if (fallback == english.end()) {
            platform::LogWarning(std::string(kMissingKey)
                                     .append(key)
                                     .append(" in language: ")
                                     .append(MemberName(language))
                                     .append("; no English text either"));
            return std::string(key);
        }
        platform::LogWarning(
            std::string(kMissingKey).append(key).append(" in language: ").append(MemberName(language)));
        result = fallback->second;
    }
    // While Persian is active an English fallback passes through the shaper too; a returned key
    // does not.
    if (language == Language::FA) return platform::RtlShaper().Shape(result, false, true);
    return result;
}
