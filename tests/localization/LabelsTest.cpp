// The label components: a catalogue text by key before the first frame, the Cyrillic font under
// Russian, SetKey at once, and the shaping of a label's own Arabic-script text.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "headless/HeadlessApp.h"
#include "localization/FixArabic.h"
#include "localization/Localizator.h"
#include "localization/LocalizedText.h"
#include "platform/Element.h"
#include "platform/Ui.h"

namespace {

using Language = Localizator::Language;

// One label and what it should look like after a frame. The two font flags are separate: one says
// whether the font can be loaded, the other whether the label ends up with it, and under Russian
// without the resource both are false.
struct Case {
    const char* what;
    Language language;
    std::string key;
    bool cyrillicFontAvailable;
    std::string text;  // on the label after the first frame
    bool cyrillicFont;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of Case; it prints the
// name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class Labels : public ::testing::Test {
protected:
    // A "Menu" scene with one label that shows `sceneText` in `sceneFont` and carries `key`.
    void Build(std::string key, std::string sceneText, bool fixArabic = false) {
        sceneFont_->name = "SceneFont";
        // The strings are captured by value because the scene is built at Start, after Build has
        // returned.
        app.RegisterScene("Menu", [this, key, sceneText, fixArabic] {
            auto e = platform::Element::Create("Label");
            auto label = e->AddComponent<platform::Text>();
            label->text = sceneText;
            label->font = sceneFont_;
            if (fixArabic) {
                e->AddComponent<FixArabic>();
            } else {
                e->AddComponent<LocalizedText>()->key = key;
            }
        });
    }
    std::shared_ptr<platform::Text> Label() { return app.Get<platform::Text>("Label"); }

    headless::HeadlessApp app;
    std::shared_ptr<platform::Font> sceneFont_ = std::make_shared<platform::Font>();
};

// Adds parameters to the Labels fixture, so the table test and the plain TEST_F tests share one
// setup.
class LocalizedTextStart : public Labels, public ::testing::WithParamInterface<Case> {};

TEST_P(LocalizedTextStart, ShowsTheKeysTextAndSwitchesFontOnlyForRussian) {
    const Case& c = GetParam();
    if (c.cyrillicFontAvailable) {
        app.backend.resources.RegisterFont("Fonts/Cyrilic");
    } else {
        // A root that does not exist leaves no file from which the font could be loaded.
        app.backend.resources.SetRoot("/nonexistent");
    }
    // Set before the first step, since that is when the label looks up its text.
    Localizator::activeLanguage = c.language;
    Build(c.key, "scene text");
    app.Start();
    EXPECT_EQ(Label()->text, "scene text") << "the text is set before the first frame, not at creation";
    app.Step();
    EXPECT_EQ(Label()->text, c.text);
    ASSERT_TRUE(Label()->font);
    EXPECT_EQ(Label()->font->name, c.cyrillicFont ? "Fonts/Cyrilic" : "SceneFont");
}

// The table covers the fallbacks: an empty key keeps the scene's text but Russian still switches
// the font, Greek shows the English text for "terms", and an unknown key is shown itself. The
// lambda turns the case name into part of the test name, so names may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizedTextStart,
    ::testing::Values(Case{"english_read", Language::ENG, "READ", true, "READ", false},
                      Case{"english_empty_key", Language::ENG, "", true, "scene text", false},
                      Case{"russian_empty_key", Language::RUS, "", true, "scene text", true},
                      Case{"russian_read", Language::RUS, "READ", true, "ЧИТАТЬ", true},
                      Case{"russian_without_font_resource", Language::RUS, "READ", false, "ЧИТАТЬ", false},
                      Case{"german_read", Language::GER, "READ", true, "LESEN", false},
                      Case{"greek_fallback", Language::EL, "terms", true, "Terms of use", false},
                      Case{"russian_unknown_key", Language::RUS, "deny", true, "deny", true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Labels, SetKeyShowsAtOnceAndKeepsFieldAndFont) {
    app.backend.resources.RegisterFont("Fonts/Cyrilic");
    Build("READ", "scene text");
    app.Start();
    app.Step();
    auto localized = app.Get<LocalizedText>("Label");
    localized->SetKey("Yes");
    EXPECT_EQ(Label()->text, "YES");
    // SetKey changes the label only; the field keeps the key given by the scene.
    EXPECT_EQ(localized->key, "READ");
    Localizator::activeLanguage = Language::RUS;
    localized->SetKey("No");
    EXPECT_EQ(Label()->text, "НЕТ");
    // SetKey reads the current language anew but leaves the font alone, even though the Cyrillic
    // one is registered; the font is chosen only at the start.
    EXPECT_EQ(Label()->font->name, "SceneFont");
}

TEST_F(Labels, TextIsTakenOnceAndStaysWhenTheLanguageChangesLater) {
    Build("Continue", "scene text");
    app.Start();
    app.Step();
    // Nothing watches the language, so a label already filled keeps its text until SetKey is
    // called.
    Localizator::activeLanguage = Language::GER;
    app.Step(3);
    EXPECT_EQ(Label()->text, "CONTINUE");
}

TEST_F(Labels, FixArabicShapesTheLabelsOwnTextUnderAnyLanguage) {
    Build("", "سلام 5", true);
    app.Start();
    app.Step();
    // The result is in drawing order from left to right, so the word is reversed and the digit
    // comes first. Four letters become three shapes, because lam and alef join into one.
    EXPECT_EQ(Label()->text, "\u0665 \uFEE1\uFEFC\uFEB3");
    app.Step(2);
    // A second pass would take shaped and reversed text as input and turn it round again.
    EXPECT_EQ(Label()->text, "\u0665 \uFEE1\uFEFC\uFEB3") << "shaped once, not again every frame";
}

TEST_F(Labels, LocalizedTextWithoutALabelDoesNothing) {
    app.RegisterScene("Menu",
                      [] { platform::Element::Create("Bare")->AddComponent<LocalizedText>()->key = "READ"; });
    app.Start();
    app.Step();
    // The component must cope with an element that has no Text, without a crash or a log message.
    EXPECT_EQ(app.Rec().Count("log."), 0) << app.Rec().Dump();
}

}  // namespace
