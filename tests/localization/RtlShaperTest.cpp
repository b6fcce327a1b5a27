// Persian shaping: joined presentation forms in display order, as the labels draw them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/RtlShaperFribidi.h"

namespace {

std::string Shaped(const std::string& text) {
    return engine::FribidiShaper{}.Shape(text, false, true);
}

std::string Format(std::string text, const std::string& name) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, name);
    return text;
}

struct Case {
    const char* what;
    std::string logical;
    std::string display;  // left to right, as drawn
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class PersianShaping : public ::testing::TestWithParam<Case> {};

TEST_P(PersianShaping, GivesJoinedFormsInDisplayOrder) {
    EXPECT_EQ(Shaped(GetParam().logical), GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, PersianShaping,
    ::testing::Values(
        // beh initial, yeh medial, dal final, alef and reh isolated after non-left-joining letters;
        // heh initial, seen and teh medial, farsi yeh final; the Arabic question mark stays at the end.
        Case{"start_middle_end", "بیدار هستی؟",
             "\u061F\uFBFD\uFE98\uFEB4\uFEEB \uFEAD\uFE8D\uFEAA\uFBFF\uFE91"},
        // gaf, peh and tcheh are Persian letters outside the Arabic alphabet.
        Case{"persian_letters", "گچ پر", "\uFEAE\uFB58 \uFB7B\uFB94"},
        // lam-alef: one ligature, final after a joining letter, isolated on its own.
        Case{"lam_alef_final", "سلام", "\uFEE1\uFEFC\uFEB3"}, Case{"lam_alef_isolated", "لا", "\uFEFB"},
        // ZWNJ: the yeh before it takes its final form and the kheh after it its initial form.
        Case{"zwnj", "می\u200Cخوانم", "\uFEE2\uFEE7\uFE8D\uFEEE\uFEA7\u200C\uFBFD\uFEE3"},
        // Without it the same letters join through.
        Case{"no_zwnj", "میخوانم", "\uFEE2\uFEE7\uFE8D\uFEEE\uFEA8\uFBFF\uFEE3"},
        // Diacritics are dropped: the fatha and the shadda leave the same forms as without them.
        Case{"tashkeel", "سَلّام", "\uFEE1\uFEFC\uFEB3"},
        // ASCII digits become Arabic-Indic ones, a number keeps its digit order.
        Case{"digits", "5 دقیقه گذشت", "\uFE96\uFEB7\uFEAC\uFB94 \uFEEA\uFED8\uFBFF\uFED7\uFEA9 \u0665"},
        Case{"number", "10 ساعت", "\uFE96\uFECB\uFE8E\uFEB3 \u0661\u0660"},
        // A Latin word stays readable left to right inside the Persian line, digits converted.
        Case{"latin_word", "داستان \"Morvelina 3\" آمد",
             "\uFEAA\uFEE3\uFE81 \"Morvelina \u0663\" \uFEE5\uFE8E\uFE98\uFEB3\uFE8D\uFEA9"},
        // Mirrored brackets read correctly once drawn left to right.
        Case{"brackets", "(هیچ)", "(\uFB7B\uFBFF\uFEEB)"},
        // Each line is shaped on its own; the break stays, the lines stay in order.
        Case{"lines", "سلام\r\nلا", "\uFEE1\uFEFC\uFEB3\r\n\uFEFB"},
        // A text without any right-to-left letter keeps its order; only its digits change.
        Case{"latin_text", "Terms of use 12", "Terms of use \u0661\u0662"}, Case{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PersianShapingPieces, PlaceholderStaysWholeWithAsciiDigitsAndFormatsInPlace) {
    const std::string text = "نترس، {0}!";
    const std::string shaped = Shaped(text);
    ASSERT_EQ(shaped, "!{0} \u060C\uFEB1\uFEAE\uFE98\uFEE7");
    ASSERT_EQ(Shaped("{12} و {3}"), "{3} \uFEED {12}");

    // A Latin name lands where the shaping of the whole formatted sentence would put it.
    EXPECT_EQ(Format(shaped, "Anna"), Shaped(Format(text, "Anna")));
    // A Persian name is typed in logical order: it must be shaped before it goes in, like the text.
    const std::string name = "مریم";
    EXPECT_EQ(Format(shaped, Shaped(name)), Shaped(Format(text, name)));
}

TEST(PersianShapingPieces, RichTextTagsStayAroundTheWordsTheyWrapped) {
    const std::string permission = "اجازه بده.\r\n\r\n<color=white>(هیچ\u200Cکس نمی\u200Cبیند)</color>";
    const std::string shaped = Shaped(permission);
    const auto third = shaped.rfind("\r\n");
    ASSERT_NE(third, std::string::npos);
    const std::string last = shaped.substr(third + 2);
    EXPECT_TRUE(last.starts_with("<color=white>(")) << last;
    EXPECT_TRUE(last.ends_with(")</color>")) << last;
    EXPECT_EQ(Shaped("<b>سلام</b> و <i>لا</i>"), "<i>\uFEFB</i> \uFEED <b>\uFEE1\uFEFC\uFEB3</b>");
    // Something that only looks like a tag is text.
    EXPECT_EQ(Shaped("a <x> b"), "a <x> b");
}

TEST(PersianShapingPieces, EmojiSequencesKeepTheirOrder) {
    // Woman, light skin tone, zero-width joiner: reversing them would break the emoji.
    const std::string emoji = "\U0001F469\U0001F3FB\u200D";
    EXPECT_EQ(Shaped("بازی " + emoji), emoji + " \uFBFC\uFEAF\uFE8E\uFE91");
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    EXPECT_EQ(Shaped("لا " + family + " لا"), "\uFEFB " + family + " \uFEFB");
}

TEST(PersianShapingPieces, SettingsKeepMarksAndDigitsWhenAsked) {
    engine::FribidiShaper shaper;
    EXPECT_EQ(shaper.Shape("سَ 5", true, false), "5 \uFEB1\u064E");
    EXPECT_EQ(shaper.Shape("سَ 5", false, true), "\u0665 \uFEB1");
}

TEST(PersianShapingPieces, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(Shaped(std::string("a\xC3") + "b"), "a\uFFFDb");
    EXPECT_EQ(Shaped("\xF0\x9F"), "\uFFFD\uFFFD");
}

}  // namespace
