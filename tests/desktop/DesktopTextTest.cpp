// Text layout with the real fonts: rich-text tags, measuring that agrees with drawing, and the line
// breaking of shaped right-to-left text.
#include "DesktopSupport.h"
#include "desktop/TextEngine.h"

namespace desktop_test {
namespace {

using desktop::ParseRichText;

TEST(DesktopRichText, TagsBecomeFormatsAndOthersStayText) {
    struct Case {
        const char* in;
        const char* plain;
        int formats;
    } cases[] = {
        {"plain", "plain", 0},
        {"I accept the <i><b>privacy policy</b></i>", "I accept the privacy policy", 2},
        {"<color=white>(No one)</color> sees", "(No one) sees", 1},
        {"<color=#FF000080>half</color><color=\"red\">quoted</color>", "halfquoted", 2},
        {"a <u>b</u> c", "a <u>b</u> c", 0},                          // not a label tag
        {"x </b> y", "x </b> y", 0},                                  // nothing open
        {"<b>open to the end", "open to the end", 1},                 // an unclosed tag holds to the end
        {"<color=nocolor>t</color>", "<color=nocolor>t</color>", 0},  // no colour: neither tag opens
        {"1 < 2 > 0", "1 < 2 > 0", 0},
    };
    for (const auto& c : cases) {
        const auto r = ParseRichText(QString::fromUtf8(c.in), true);
        EXPECT_EQ(r.plain.toStdString(), c.plain) << c.in;
        EXPECT_EQ(r.formats.size(), c.formats) << c.in;
    }
    EXPECT_EQ(ParseRichText("<b>x</b>", false).plain.toStdString(), "<b>x</b>");
    const auto colored = ParseRichText("<color=#FF000080>ab</color>", true);
    ASSERT_EQ(colored.formats.size(), 1);
    EXPECT_EQ(colored.formats[0].format.foreground().color(), QColor(255, 0, 0, 128));
}

class DesktopTextLayout : public ::testing::Test {
protected:
    Stage stage;
    desktop::TextEngine& text = stage.backend->Text();
    platform::TextStyle style{nullptr, 28, platform::FontStyle::Normal, true, 1.0f};
};

TEST_F(DesktopTextLayout, AMeasuredSizeLaysTheTextOutOnTheSameLines) {
    const char* texts[] = {
        "Where are you? I have been knocking on your door for an hour",
        "Supercalifragilisticexpialidociousnesslessly",  // no space: broken anywhere
        "Я знаю, где ты живёшь. Открой дверь 🙂",
        "<b>Bold</b> and <i>italic</i> words that wrap",
        "\uFEE1\uFEFC\uFEB3 \uFE96\uFEB3\uFEED\uFEA9 \uFEE6\uFEE3 \uFEAF\uFEED\uFEAE\uFEE3\uFE8D "
        "\uFE8D\uFEEE\uFEEB",
    };
    for (const char* t : texts) {
        for (float wrap : {120.0f, 260.0f, 0.0f}) {
            const auto size = text.Measure(t, style, wrap);
            if (wrap > 0) {
                EXPECT_LE(size.x, wrap + 0.05f) << t << " at " << wrap;
            }
            const auto first = text.Layout(t, style, wrap);
            // A rectangle exactly as wide as measured breaks the same way.
            const auto again = text.Layout(t, style, size.x);
            EXPECT_EQ(again->lines.size(), wrap > 0 ? first->lines.size() : again->lines.size())
                << t << " at " << wrap;
            EXPECT_FLOAT_EQ(text.Measure(t, style, size.x).y, size.y) << t << " at " << wrap;
        }
    }
}

TEST_F(DesktopTextLayout, LinesAndHeightsFollowBreaksAndSpacing) {
    const auto one = text.Layout("One", style, 0);
    const auto two = text.Layout("One\nTwo", style, 0);
    ASSERT_EQ(one->lines.size(), 1u);
    ASSERT_EQ(two->lines.size(), 2u);
    EXPECT_FLOAT_EQ(two->height - one->height, one->pitch);
    auto spaced = style;
    spaced.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(text.Layout("One\nTwo", spaced, 0)->pitch, one->pitch * 1.5f);
    EXPECT_EQ(text.Measure("", style, 100).x, 0);
    EXPECT_EQ(text.Measure("", style, 100).y, 0);
    // Tags take no room.
    EXPECT_FLOAT_EQ(text.Measure("<color=red>One</color>", style, 0).x, text.Measure("One", style, 0).x);
}

TEST_F(DesktopTextLayout, DisplayOrderTextStartsItsFirstLineWithTheStringsEnd) {
    // Three shaped words in display order: the sentence reads C B A from the right, so A ends the string.
    const QString a = QString::fromUtf8("\uFEE1\uFEFC\uFEB3"),
                  b = QString::fromUtf8("\uFE96\uFEB3\uFEED\uFEA9"), c = QString::fromUtf8("\uFEE6\uFEE3");
    const std::string s = (c + " " + b + " " + a).toStdString();
    const float wordWidth = text.Measure((b).toStdString(), style, 0).x;
    const auto laid = text.Layout(s, style, wordWidth + 4);  // one word per line
    ASSERT_EQ(laid->lines.size(), 3u);
    const QString lro(QChar(0x202D)), pdf(QChar(0x202C));
    EXPECT_EQ(laid->lines[0].layout->text(), lro + a + pdf);
    EXPECT_EQ(laid->lines[1].layout->text(), lro + b + pdf);
    EXPECT_EQ(laid->lines[2].layout->text(), lro + c + pdf);
    for (const auto& line : laid->lines) EXPECT_TRUE(line.displayOrder);
    // Unwrapped it stays one line, as given.
    EXPECT_EQ(text.Layout(s, style, 0)->lines.size(), 1u);
    // Latin text is no display-order text.
    EXPECT_FALSE(text.Layout("abc def", style, 0)->lines[0].displayOrder);
}

}  // namespace
}  // namespace desktop_test
