/*
 * Looks up consent texts by key and language in a catalogue parsed from embedded JSON files.
 * GetTextValue settles the language from the phone once, then hands over to
 * GetTextValueForLanguage, which reads the table that Texts builds on first use. The name array
 * ties the parts together: it matches a content file to its enumeration value and names the
 * language in the log. Files that cannot be used cost only their own texts; a lookup that finds
 * nothing logs and returns an empty string.
 */
#include "consent/PrivacyLocalizator.h"

#include <array>
#include <nlohmann/json.hpp>

#include "localization/EmbeddedContent.h"
#include "platform/Log.h"

namespace {

using Language = PrivacyLocalizator::Language;
using platform::SystemLanguage;

// In the order of the enumeration: the value is the index.
constexpr std::array<std::string_view, PrivacyLocalizator::kLanguageCount> kMemberNames{
    "English",    "Russian",   "Azerbaidjan", "Arabic",   "Vengerski", "Vietnam",
    "Greek",      "Ivrit",     "Indonesian",  "Spanish",  "Italian",   "ChineeseSimplified",
    "Korean",     "Latvian",   "Litva",       "Germany",  "Niderland", "Polish",
    "Portuguese", "Romanian",  "Serbian",     "Slovenia", "Thai",      "Turkish",
    "French",     "Hindi",     "Horvatski",   "Czhech",   "Sweden",    "Estonian",
    "Japan",      "Bulgarian", "Slovakian",   "Danish",   "Finnish",   "ChineseTraditional",
    "Philippine", "Persian"};

// For the log only: a value outside the enumeration has no name, so its number is shown instead,
// for example "40".
std::string NameOf(Language lang) {
    const std::string_view name = PrivacyLocalizator::MemberName(lang);
    return name.empty() ? std::to_string(static_cast<int>(lang)) : std::string(name);
}

}  // namespace

// The range check comes before the array access because a Language may be cast from any int. A new
// member needs its name at the same index and a higher kLanguageCount, or names and values drift
// apart.
std::string_view PrivacyLocalizator::MemberName(Language lang) {
    const int index = static_cast<int>(lang);
    return index >= 0 && index < kLanguageCount ? kMemberNames[static_cast<std::size_t>(index)]
                                                : std::string_view{};
}

PrivacyLocalizator::Language PrivacyLocalizator::ForSystemLanguage(SystemLanguage phone) {
    // Each phone language stands in one row only. Afrikaans, Basque, Catalan, Chinese without a script,
    // English, Faroese, Icelandic, Norwegian and anything unrecognised read English.
    struct Row {
        SystemLanguage phone;
        Language consent;
    };
    // No row leads to Azerbaidjan, Hindi, Horvatski, Philippine or Persian; their texts are
    // reached by asking GetTextValueForLanguage for them.
    static constexpr Row kRows[] = {
        {SystemLanguage::Arabic, Language::Arabic},
        {SystemLanguage::Belarusian, Language::Russian},
        {SystemLanguage::Bulgarian, Language::Bulgarian},
        {SystemLanguage::ChineseSimplified, Language::ChineeseSimplified},
        {SystemLanguage::ChineseTraditional, Language::ChineseTraditional},
        {SystemLanguage::Czech, Language::Czhech},
        {SystemLanguage::Danish, Language::Danish},
        {SystemLanguage::Dutch, Language::Niderland},
        {SystemLanguage::Estonian, Language::Estonian},
        {SystemLanguage::Finnish, Language::Finnish},
        {SystemLanguage::French, Language::French},
        {SystemLanguage::German, Language::Germany},
        {SystemLanguage::Greek, Language::Greek},
        {SystemLanguage::Hebrew, Language::Ivrit},
        {SystemLanguage::Hungarian, Language::Vengerski},
        {SystemLanguage::Indonesian, Language::Indonesian},
        {SystemLanguage::Italian, Language::Italian},
        {SystemLanguage::Japanese, Language::Japan},
        {SystemLanguage::Korean, Language::Korean},
        {SystemLanguage::Latvian, Language::Latvian},
        {SystemLanguage::Lithuanian, Language::Litva},
        {SystemLanguage::Polish, Language::Polish},
        {SystemLanguage::Portuguese, Language::Portuguese},
        {SystemLanguage::Romanian, Language::Romanian},
        {SystemLanguage::Russian, Language::Russian},
        {SystemLanguage::SerboCroatian, Language::Serbian},
        {SystemLanguage::Slovak, Language::Slovakian},
        {SystemLanguage::Slovenian, Language::Slovenia},
        {SystemLanguage::Spanish, Language::Spanish},
        {SystemLanguage::Swedish, Language::Sweden},
        {SystemLanguage::Thai, Language::Thai},
        {SystemLanguage::Turkish, Language::Turkish},
        {SystemLanguage::Ukrainian, Language::Russian},
        {SystemLanguage::Vietnamese, Language::Vietnam},
    };
    // A Ukrainian phone matches a row and gives Russian; a Norwegian one matches none and falls
    // through to English.
    for (const auto& row : kRows)
        if (row.phone == phone) return row.consent;
    return Language::English;
}

const PrivacyLocalizator::Catalogue& PrivacyLocalizator::Texts() {
    // Main thread only, like every use of the class: no lock.
    if (!_localizedTexts) {
        // Built in a local object, so an exception during the build leaves _localizedTexts null
        // and the next lookup starts again.
        auto built = std::make_unique<Catalogue>();
        for (const auto& file : content::ConsentFiles()) {
            int member = -1;
            // The index of the matching name is the enumeration value: a file named "Greek" gives
            // 6. The comparison is exact, so a file spelled "Chinese" instead of "Chineese" would
            // be skipped.
            for (int i = 0; i < kLanguageCount; ++i)
                if (kMemberNames[static_cast<std::size_t>(i)] == file.name) member = i;
            if (member < 0) continue;  // a file of no consent language
            // With exceptions turned off, malformed JSON gives a discarded value, which the
            // is_object test below rejects.
            const auto json = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
            // The table is created before the content is checked. A malformed file thus leaves an
            // empty table, and a failed lookup logs "not in table of" rather than "in no table",
            // which tells a bad file from an absent one.
            TextTable& table = (*built)[static_cast<Language>(member)];
            if (!json.is_object()) continue;
            // Values that are not strings are skipped, and emplace keeps a text already present
            // under the same key.
            for (const auto& [key, value] : json.items())
                if (value.is_string()) table.emplace(key, value.get<std::string>());
        }
        _localizedTexts = std::move(built);
    }
    return *_localizedTexts;
}

std::string PrivacyLocalizator::GetTextValue(std::string_view key) {
    // The flag, not the value of activeLanguage, marks the choice as made, since English is also a
    // valid result. Later changes of the phone's language have no effect while the flag is set.
    if (!LanguageDefined) {
        activeLanguage = ForSystemLanguage(platform::GetSystemLanguage());
        LanguageDefined = true;
    }
    return GetTextValueForLanguage(key, activeLanguage);
}

std::string PrivacyLocalizator::GetTextValueForLanguage(std::string_view key, Language lang) {
    const Catalogue& texts = Texts();
    const auto table = texts.find(lang);
    if (table != texts.end()) {
        // KeyHash and std::equal_to<> are transparent, so the string_view is looked up without
        // building a std::string.
        const auto text = table->second.find(key);
        if (text != table->second.end()) return text->second;
    }
    // The trace of the failure, in place of a stack: what was asked for and where it was missing.
    platform::LogInfo(std::string("PrivacyLocalizator: lookup failed at GetTextValueForLanguage: key '")
                          .append(key)
                          .append("' ")
                          .append(table == texts.end() ? "in no table, language " : "not in table of ")
                          .append(NameOf(lang)));
    return "";
}
