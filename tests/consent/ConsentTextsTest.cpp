// The consent texts: the catalogue as its files hold it, the consent language chosen from the phone
// once per run, the failed lookup, and the labels of the consent window.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "consent/PrivacyLocalizator.h"
#include "consent/PrivacyLocalizedText.h"
#include "consent/PrivacyProbe.h"
#include "localization/EmbeddedContent.h"
#include "menu/MenuApp.h"
#include "platform/Ui.h"

namespace {

using Language = PrivacyLocalizator::Language;
using Phone = platform::SystemLanguage;
using menutest::MenuApp;

// The complete key set of a consent file. The spelling of each key must match the files letter for
// letter, odd spellings included, as it is the lookup key.
const std::vector<std::string> kKeys = {
    "PrivacyPolicy.Loading",       "PrivacyPolicy.PolicyText",      "PrivacyPolicy.LostIntenetConnection",
    "PrivacyPolicy.PolicyButton",  "PrivacyPolicy.CheckConnection", "PrivacyPolicy.Apply",
    "PrivacyPolicy.Denied.Window", "PrivacyPolicy.Decline",
};

// The cast checks no range. The catalogue test walks 0 to kLanguageCount - 1 with it, which relies
// on the members being numbered without gaps from zero.
Language Member(int i) {
    return static_cast<Language>(i);
}

// Reads the embedded files directly, past the class under test, so that its answers have an
// independent source to be compared with. Malformed JSON throws and fails the calling test. Two
// files of one name would fall together into one entry, which the size check of the caller would
// notice.
std::map<std::string, nlohmann::json> Files() {
    std::map<std::string, nlohmann::json> files;
    for (const auto& f : content::ConsentFiles())
        files[std::string(f.name)] = nlohmann::json::parse(f.bytes.begin(), f.bytes.end());
    return files;
}

// Gathers the information lines recorded so far, oldest first, so the last element belongs to the
// latest lookup.
std::vector<std::string> InfoLines(headless::HeadlessApp& app) {
    return app.Rec().Matching("log.info ");
}

TEST(ConsentTexts, CatalogueHoldsEveryLanguageFileAsWritten) {
    headless::HeadlessApp app;
    const auto files = Files();
    // Equal counts, together with finding a file under each member's name below, make the pairing
    // one to one: no language lacks its file and no file is left over.
    ASSERT_EQ(files.size(), static_cast<std::size_t>(PrivacyLocalizator::kLanguageCount));
    const auto& english = files.at("English");
    for (int i = 0; i < PrivacyLocalizator::kLanguageCount; ++i) {
        const std::string name(PrivacyLocalizator::MemberName(Member(i)));
        SCOPED_TRACE(name);
        ASSERT_TRUE(files.count(name));
        const auto& file = files.at(name);
        for (const auto& key : kKeys) {
            SCOPED_TRACE(key);
            // Azerbaidjan is the one file that lacks two of the eight keys. The gap is asserted as
            // a gap, so filling in the texts fails here until this condition and the size below
            // are changed too.
            const bool gap = name == "Azerbaidjan" &&
                             (key == "PrivacyPolicy.Denied.Window" || key == "PrivacyPolicy.Decline");
            EXPECT_EQ(file.contains(key), !gap);
            if (gap) continue;
            EXPECT_EQ(PrivacyLocalizator::GetTextValueForLanguage(key, Member(i)),
                      file.at(key).get<std::string>());
            // A text equal to the English one would mean an entry that was copied but not
            // translated.
            if (name != "English") {
                EXPECT_NE(file.at(key), english.at(key));
            }
            // Markup is expected in exactly one text, the English policy text; a '<' anywhere
            // else, or none there, fails.
            EXPECT_EQ(file.at(key).get<std::string>().find('<') != std::string::npos,
                      name == "English" && key == "PrivacyPolicy.PolicyText");
        }
        // The loop has checked the presence of the known keys, so the bare size is enough to rule
        // out unknown ones: 8 keys, or 8 - 2 = 6 for Azerbaidjan.
        EXPECT_EQ(file.size(), name == "Azerbaidjan" ? 6u : 8u);
    }
    // The two Chinese files hold the same texts, so a mix-up of the two languages cannot be seen
    // from a text, only from the chosen member.
    EXPECT_EQ(files.at("ChineseTraditional"), files.at("ChineeseSimplified"));
    EXPECT_FALSE(PrivacyLocalizatorProbe::LanguageDefined());  // none of this chose a language
}

TEST(ConsentTexts, ConsentLanguageFollowsThePhone) {
    // Most phone languages have a consent language of their own. Belarusian and Ukrainian share
    // Russian, and the rows from Afrikaans on end at English, among them Chinese without a stated
    // script and Norwegian.
    const std::pair<Phone, Language> rows[] = {
        {Phone::Arabic, Language::Arabic},
        {Phone::Belarusian, Language::Russian},
        {Phone::Bulgarian, Language::Bulgarian},
        {Phone::ChineseSimplified, Language::ChineeseSimplified},
        {Phone::ChineseTraditional, Language::ChineseTraditional},
        {Phone::Czech, Language::Czhech},
        {Phone::Danish, Language::Danish},
        {Phone::Dutch, Language::Niderland},
        {Phone::Estonian, Language::Estonian},
        {Phone::Finnish, Language::Finnish},
        {Phone::French, Language::French},
        {Phone::German, Language::Germany},
        {Phone::Greek, Language::Greek},
        {Phone::Hebrew, Language::Ivrit},
        {Phone::Hungarian, Language::Vengerski},
        {Phone::Indonesian, Language::Indonesian},
        {Phone::Italian, Language::Italian},
        {Phone::Japanese, Language::Japan},
        {Phone::Korean, Language::Korean},
        {Phone::Latvian, Language::Latvian},
        {Phone::Lithuanian, Language::Litva},
        {Phone::Polish, Language::Polish},
        {Phone::Portuguese, Language::Portuguese},
        {Phone::Romanian, Language::Romanian},
        {Phone::Russian, Language::Russian},
        {Phone::SerboCroatian, Language::Serbian},
        {Phone::Slovak, Language::Slovakian},
        {Phone::Slovenian, Language::Slovenia},
        {Phone::Spanish, Language::Spanish},
        {Phone::Swedish, Language::Sweden},
        {Phone::Thai, Language::Thai},
        {Phone::Turkish, Language::Turkish},
        {Phone::Ukrainian, Language::Russian},
        {Phone::Vietnamese, Language::Vietnam},
        {Phone::Afrikaans, Language::English},
        {Phone::Basque, Language::English},
        {Phone::Catalan, Language::English},
        {Phone::Chinese, Language::English},
        {Phone::English, Language::English},
        {Phone::Faroese, Language::English},
        {Phone::Icelandic, Language::English},
        {Phone::Norwegian, Language::English},
        {Phone::Unknown, Language::English},
    };
    for (const auto& [phone, expected] : rows) {
        SCOPED_TRACE(PrivacyLocalizator::MemberName(expected));
        // A new app for each row starts a new run, which clears the chosen language. With one app
        // for the whole table the first row's Arabic would stay chosen and the later rows would
        // fail.
        headless::HeadlessApp app;
        // The phone's language has to be set before the first GetTextValue, since that call makes
        // the choice.
        app.backend.systemLanguage.language = phone;
        EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Apply"),
                  PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Apply", expected));
        // The text alone is weak evidence, because two languages can share it, as the Chinese
        // files do; the member settles which one was chosen.
        EXPECT_EQ(PrivacyLocalizator::activeLanguage, expected);
    }
}

TEST(ConsentTexts, LanguageIsChosenOncePerRun) {
    headless::HeadlessApp app;
    app.backend.systemLanguage.language = Phone::Russian;
    // A lookup in a named language chooses nothing.
    EXPECT_NE(PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Apply", Language::Greek), "");
    // English is also the value that a new run starts with, so this line alone does not show that
    // no choice was made; the flag below does.
    EXPECT_EQ(PrivacyLocalizator::activeLanguage, Language::English);
    EXPECT_FALSE(PrivacyLocalizatorProbe::LanguageDefined());

    const std::string russian = PrivacyLocalizator::GetTextValue("PrivacyPolicy.Apply");
    app.backend.systemLanguage.language = Phone::English;
    // The phone now says English, yet the text stays Russian: the first choice holds until the run
    // ends. After the restart the phone is asked again and the English text appears.
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Apply"), russian);
    app.Restart();
    EXPECT_EQ(PrivacyLocalizator::GetTextValue("PrivacyPolicy.Apply"), "Accept");
}

TEST(ConsentTexts, FailedLookupLogsItsTraceAndGivesNothing) {
    struct Row {
        const char* name;
        std::string key;
        Language language;
        bool named;  // GetTextValueForLanguage; otherwise GetTextValue on an English phone
    };
    // Three ways to fail: a known key missing in one language, a key that no file holds, and a
    // language number beyond the members. In the second row the language is not passed to the
    // lookup; it is the one that an unset phone is expected to give, and serves to check the log.
    const Row rows[] = {
        {"gap of Azerbaijani", "PrivacyPolicy.Decline", Language::Azerbaidjan, true},
        {"key outside the catalogue", "PrivacyPolicy.Unknown", Language::English, false},
        {"language outside the enumeration", "PrivacyPolicy.Apply", static_cast<Language>(38), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        headless::HeadlessApp app;
        // The second round shows that a failure is not remembered: the same lookup fails again and
        // adds another line, so the count of lines equals the number of calls.
        for (int call = 1; call <= 2; ++call) {
            const std::string text = row.named
                                         ? PrivacyLocalizator::GetTextValueForLanguage(row.key, row.language)
                                         : PrivacyLocalizator::GetTextValue(row.key);
            EXPECT_EQ(text, "");
            const auto logged = InfoLines(app);
            ASSERT_EQ(logged.size(), static_cast<std::size_t>(call));  // every failure logs again
            EXPECT_NE(logged.back().find(row.key), std::string::npos);
            const std::string_view member = PrivacyLocalizator::MemberName(row.language);
            // A number outside the enumeration has an empty member name, and then the log must
            // show the number itself, here 38. For the other rows it must show the name.
            EXPECT_NE(logged.back().find(member.empty() ? "38" : std::string(member)), std::string::npos);
        }
        EXPECT_EQ(app.Rec().Count("log.warning"), 0);
        EXPECT_EQ(app.Rec().Count("log.error"), 0);
    }
}

// The labels of the consent window speak the phone's language, whatever the story's language.
TEST(ConsentTexts, WindowLabelsSpeakThePhonesLanguage) {
    struct Row {
        Phone phone;
        const char* storyLanguage;
        Language expected;
    };
    // The story language is set against the phone's on purpose: were the labels to follow the
    // story, the Ukrainian row would show English and the last row Russian.
    const Row rows[] = {
        {Phone::Ukrainian, "eng", Language::Russian},
        {Phone::SerboCroatian, "eng", Language::Serbian},
        {Phone::ChineseSimplified, "eng", Language::ChineeseSimplified},
        {Phone::ChineseTraditional, "eng", Language::ChineseTraditional},
        {Phone::Chinese, "eng", Language::English},
        {Phone::Norwegian, "eng", Language::English},
        {Phone::Hebrew, "eng", Language::Ivrit},
        {Phone::English, "rus", Language::English},
    };
    // Pairs each label's element with its key. The decline button and the button that confirms it
    // show the same text.
    const std::pair<const char*, const char*> labels[] = {
        {"AcceptButton", "PrivacyPolicy.Apply"},
        {"PolicyCaption", "PrivacyPolicy.PolicyText"},
        {"PolicyNotice", "PrivacyPolicy.LostIntenetConnection"},
        {"DeclineButton", "PrivacyPolicy.Decline"},
        {"DeclineQuestion", "PrivacyPolicy.Denied.Window"},
        {"DeclineConfirmButton", "PrivacyPolicy.Decline"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(PrivacyLocalizator::MemberName(row.expected));
        MenuApp m;
        // Both languages are in place before the launch, because creating the window's labels is
        // what chooses the consent language.
        m.app.backend.systemLanguage.language = row.phone;
        m.Store("selectedLanguage", std::string(row.storyLanguage));
        m.Launch();
        m.app.Tap("DeclineButton");  // brings the confirmation's labels into being
        for (const auto& [element, key] : labels) {
            SCOPED_TRACE(element);
            const std::string expected = PrivacyLocalizator::GetTextValueForLanguage(key, row.expected);
            // A failed lookup gives an empty text, and an empty label would then match it; this
            // keeps such a pair from passing.
            EXPECT_NE(expected, "");
            EXPECT_EQ(m.LabelOf(element), expected);
        }
        if (row.expected == Language::Serbian) {  // in Cyrillic script: U+0400..U+04FF lead with 0xD0..0xD3
            EXPECT_TRUE(static_cast<unsigned char>(m.LabelOf("AcceptButton")[0]) >= 0xD0);
        }
    }
}

TEST(ConsentTexts, SetKeyShowsAnotherTextAndKeepsTheKey) {
    MenuApp m;
    m.app.backend.systemLanguage.language = Phone::German;
    m.Store("selectedLanguage", std::string("eng"));
    m.Launch();
    // The text component sits on the button's child element named "Text", not on the button.
    auto caption = m.app.Find("AcceptButton")->FindChild("Text")->GetComponent<PrivacyLocalizedText>();
    caption->setKey("PrivacyPolicy.Decline");
    EXPECT_EQ(m.LabelOf("AcceptButton"),
              PrivacyLocalizator::GetTextValueForLanguage("PrivacyPolicy.Decline", Language::Germany));
    // setKey changes what is shown but leaves the key field as it was, so the field tells the
    // label's first key and not the text now on screen.
    EXPECT_EQ(caption->key, "PrivacyPolicy.Apply");
}

// A label with no key keeps its scene text and looks nothing up; a key without a label still chooses
// the language.
TEST(ConsentTexts, LabelWithoutKeyOrWithoutTextLabel) {
    struct Row {
        const char* name;
        std::string key;
        bool hasLabel;
        std::string shown;
        bool languageChosen;
    };
    // The first row has a label and nothing to look up; the second looks up a text and has nowhere
    // to show it. The shown text of the second row is never compared, as there is no label.
    const Row rows[] = {
        {"empty key", "", true, "scene text", false},
        {"no text label", "PrivacyPolicy.Apply", false, "", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        headless::HeadlessApp app;
        app.backend.systemLanguage.language = Phone::Greek;
        // Filled by the scene function when the app starts and builds the scene, and held here so
        // that the label can be read afterwards. It stays null in the row without a label.
        std::shared_ptr<platform::Text> label;
        app.RegisterScene("Probe", [&] {
            auto e = platform::Element::Create("Label", nullptr);
            if (row.hasLabel) {
                label = e->AddComponent<platform::Text>();
                label->text = "scene text";
            }
            // The key is assigned after the component has been added, so the component can act on
            // it only at a later point of the start.
            e->AddComponent<PrivacyLocalizedText>()->key = row.key;
        });
        app.Start();
        if (label) {
            EXPECT_EQ(label->text, row.shown);
        }
        // The flag tells the rows apart: an empty key leaves the language unchosen, while a real
        // key chooses Greek even without a label.
        EXPECT_EQ(PrivacyLocalizatorProbe::LanguageDefined(), row.languageChosen);
        if (row.languageChosen) {
            EXPECT_EQ(PrivacyLocalizator::activeLanguage, Language::Greek);
        }
    }
}

}  // namespace
