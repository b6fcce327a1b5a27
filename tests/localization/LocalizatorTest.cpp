// Lookup by key in the active language, the English fallback with its log lines, and the Persian
// shaping of every looked-up text.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "appstate/ADS.h"
#include "engine/RtlShaperFribidi.h"
#include "headless/HeadlessApp.h"
#include "localization/EmbeddedContent.h"
#include "localization/Localizator.h"

namespace {

using Language = Localizator::Language;

// The language files as written, read independently of the catalogue.
const std::map<std::string, std::string>& FileTexts(std::string_view code) {
    static const auto files = [] {
        std::map<std::string, std::map<std::string, std::string>, std::less<>> m;
        for (const auto& f : content::TextFiles())
            m[std::string(f.name)] = nlohmann::json::parse(f.bytes).get<std::map<std::string, std::string>>();
        return m;
    }();
    static const std::map<std::string, std::string> none;
    auto it = files.find(code);
    return it == files.end() ? none : it->second;
}

std::string Shaped(const std::string& text) {
    return engine::FribidiShaper{}.Shape(text, false, true);
}

class Lookup : public ::testing::Test {
protected:
    std::string Get(Language language, std::string_view key) {
        Localizator::activeLanguage = language;
        mark_ = app.Rec().Mark();
        return Localizator::GetTextValue(key);
    }
    // Log records of the last Get.
    std::vector<std::string> Logged() {
        std::vector<std::string> lines;
        for (auto& r : app.Rec().Since(mark_))
            if (r.starts_with("log.")) lines.push_back(r);
        return lines;
    }

    headless::HeadlessApp app;
    std::size_t mark_ = 0;
};

// Every text of every language file comes back as written (shaped in Persian) without a log line;
// every English key that a language lacks comes back in English with the warning naming the language.
TEST_F(Lookup, EveryLanguageGivesItsOwnTextsAndFallsBackToEnglish) {
    const auto& english = FileTexts("eng");
    ASSERT_FALSE(english.empty());
    for (const auto& row : ADS::languageCodes) {
        const auto& own = FileTexts(row.code);
        const std::string name = std::string(row.code);
        for (const auto& [key, text] : own) {
            const std::string expected = row.member == Language::FA ? Shaped(text) : text;
            ASSERT_EQ(Get(row.member, key), expected) << name << " " << key;
            ASSERT_TRUE(Logged().empty()) << name << " " << key;
        }
        for (const auto& [key, text] : english) {
            if (own.contains(key)) continue;
            const std::string expected = row.member == Language::FA ? Shaped(text) : text;
            ASSERT_EQ(Get(row.member, key), expected) << name << " " << key;
            ASSERT_EQ(Logged().size(), 1u);
            EXPECT_TRUE(Logged()[0].starts_with("log.warning Missing string resource with key: " + key +
                                                " in language: "))
                << Logged()[0];
        }
    }
}

struct Case {
    const char* what;
    Language language;
    std::string key;
    std::string result;
    std::string log;  // the one log record expected, or empty
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class MissingKeys : public Lookup, public ::testing::WithParamInterface<Case> {};

TEST_P(MissingKeys, GiveTheirResultAndLogLine) {
    const Case& c = GetParam();
    EXPECT_EQ(Get(c.language, c.key), c.result);
    if (c.log.empty()) {
        EXPECT_TRUE(Logged().empty()) << app.Rec().Dump();
    } else {
        EXPECT_EQ(Logged(), std::vector<std::string>{c.log});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingKeys,
    ::testing::Values(
        Case{"english_has_it", Language::ENG, "READ", "READ", ""},
        Case{"english_lacks_deny", Language::ENG, "deny", "Missing string resource",
             "log.info Missing string resource with key: deny"},
        // Keys compare ordinally: case and leading zeros make other keys.
        Case{"lower_case", Language::ENG, "read", "Missing string resource",
             "log.info Missing string resource with key: read"},
        Case{"leading_zero", Language::ENG, "012_chapter0", "Missing string resource",
             "log.info Missing string resource with key: 012_chapter0"},
        Case{"trailing_blank", Language::GER, "READ ", "READ ",
             "log.warning Missing string resource with key: READ  in language: GER; no English text either"},
        Case{"spanish_terms", Language::ESP, "terms", "Terms of use",
             "log.warning Missing string resource with key: terms in language: ESP"},
        Case{"german_terms", Language::GER, "terms", "Terms of use",
             "log.warning Missing string resource with key: terms in language: GER"},
        Case{"russian_terms", Language::RUS, "terms", "Условия использования", ""},
        Case{"greek_deny", Language::EL, "deny", "Άρνηση", ""},
        // In neither table: the key itself, so that a label never breaks.
        Case{"russian_deny", Language::RUS, "deny", "deny",
             "log.warning Missing string resource with key: deny in language: RUS; no English text either"},
        Case{"czech_deny", Language::CZE, "deny", "deny",
             "log.warning Missing string resource with key: deny in language: CZE; no English text either"},
        Case{"empty_key", Language::ENG, "", "Missing string resource",
             "log.info Missing string resource with key: "}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Lookup, PersianFallbackPassesThroughTheShaping) {
    // The English text has no Arabic letter: it keeps its order.
    EXPECT_EQ(Get(Language::FA, "terms"), "Terms of use");
    EXPECT_EQ(Logged(), std::vector<std::string>{
                            "log.warning Missing string resource with key: terms in language: FA"});
    // A missing key under English is not shaped.
    EXPECT_EQ(Get(Language::ENG, "nothing 5"), "Missing string resource");
}

TEST_F(Lookup, PersianTextsComeShapedWithArabicIndicDigitsAndWholePlaceholders) {
    const std::string yes = Get(Language::FA, "Yes");
    EXPECT_EQ(yes, "\uFEEA\uFEE0\uFE91");  // beh initial, lam medial, heh final, right to left
    const std::string permission = Get(Language::FA, "permission");
    EXPECT_NE(permission.find("\r\n\r\n<color=white>("), std::string::npos);
    EXPECT_TRUE(permission.ends_with(")</color>"));
    // "Morvelina 3" keeps its place and order; its digit turns Arabic-Indic.
    EXPECT_NE(Get(Language::FA, "NewStory").find("\"Morvelina \u0663\""), std::string::npos);

    for (const auto& [key, text] : FileTexts("fa")) {
        const std::string shaped = Get(Language::FA, key);
        std::string outside = shaped;
        for (auto at = outside.find("{0}"); at != std::string::npos; at = outside.find("{0}"))
            outside.erase(at, 3);
        EXPECT_EQ(outside.find_first_of("0123456789"), std::string::npos)
            << key << ": an ASCII digit is left";
        EXPECT_EQ(shaped.find("{0}") != std::string::npos, text.find("{0}") != std::string::npos) << key;
    }
}

TEST_F(Lookup, NothingIsCachedBetweenLanguages) {
    EXPECT_EQ(Get(Language::GER, "READ"), "LESEN");
    EXPECT_EQ(Get(Language::RUS, "READ"), "ЧИТАТЬ");
    EXPECT_EQ(Get(Language::FA, "READ"), Shaped("خواندن"));
    EXPECT_EQ(Get(Language::ENG, "READ"), "READ");
}

TEST(LocalizatorRun, EveryRunStartsInEnglish) {
    headless::HeadlessApp app;
    Localizator::activeLanguage = Language::FA;
    app.Restart();
    EXPECT_EQ(Localizator::activeLanguage, Language::ENG);
    EXPECT_EQ(Localizator::GetTextValue("Yes"), "YES");
}

}  // namespace
