#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/SystemLanguage.h"

// The consent window's own text catalogue: eight keys in thirty-eight languages. Its language follows
// the phone, not the story: it is chosen once per run, at the first lookup. Class-wide members only.
class PrivacyLocalizator {
public:
    enum class Language : int {
        English = 0,
        Russian = 1,
        Azerbaidjan = 2,
        Arabic = 3,
        Vengerski = 4,
        Vietnam = 5,
        Greek = 6,
        Ivrit = 7,
        Indonesian = 8,
        Spanish = 9,
        Italian = 10,
        ChineeseSimplified = 11,
        Korean = 12,
        Latvian = 13,
        Litva = 14,
        Germany = 15,
        Niderland = 16,
        Polish = 17,
        Portuguese = 18,
        Romanian = 19,
        Serbian = 20,
        Slovenia = 21,
        Thai = 22,
        Turkish = 23,
        French = 24,
        Hindi = 25,
        Horvatski = 26,
        Czhech = 27,
        Sweden = 28,
        Estonian = 29,
        Japan = 30,
        Bulgarian = 31,
        Slovakian = 32,
        Danish = 33,
        Finnish = 34,
        ChineseTraditional = 35,
        Philippine = 36,
        Persian = 37,
    };
    static constexpr int kLanguageCount = 38;

    // The consent language of every lookup; written only by the first GetTextValue of a run.
    static inline Language activeLanguage = Language::English;

    // The text of `key` in the consent language, chosen from the phone's language at the first call.
    // A failed lookup logs at info level and gives "": there is no fallback to English.
    static std::string GetTextValue(std::string_view key);
    // The same lookup in `lang`; chooses no language.
    static std::string GetTextValueForLanguage(std::string_view key, Language lang);

    // The member's name, as the content files are named ("English", "ChineeseSimplified"); "" for a
    // value outside the enumeration.
    static std::string_view MemberName(Language lang);

private:
    // The consent language for a phone language; every language without texts of its own reads English.
    static Language ForSystemLanguage(platform::SystemLanguage phone);
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using TextTable = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    using Catalogue = std::unordered_map<Language, TextTable>;

    static const Catalogue& Texts();

    static inline bool LanguageDefined = false;
    // Built in full at the first lookup of the process and assigned only once complete; the content
    // is fixed, so a new run keeps it.
    static inline std::unique_ptr<const Catalogue> _localizedTexts;

    friend struct PrivacyLocalizatorProbe;  // tests start each run with the language not yet chosen
};
