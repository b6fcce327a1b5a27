// The rules that every language file of the text catalogue keeps, checked on the files as they are
// embedded into the program. Chapters of the story are checked as far as they have been written: a
// chapter that is present in a language must be complete there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "appstate/ADS.h"
#include "localization/EmbeddedContent.h"
#include "localization/TextCatalogue.h"

namespace {

using Language = Localizator::Language;

struct Entry {
    std::string key;
    std::string text;
};

// One file as read. The entries stay in a vector, not a map, since order and duplicate keys are
// themselves under test. Faults found while reading are collected in problems and reported by the
// test on clean JSON, so reading one bad file does not stop the others.
struct LanguageFile {
    std::string code;
    std::vector<Entry> entries;  // in file order
    std::vector<std::string> problems;
};

// Reads a file's top-level object in order, keeping duplicates and noting values that are not strings.
class OrderedReader {
public:
    using json = nlohmann::json;
    // Keeps a reference, so the file must outlive the reader. The parser announces each key before
    // its value; key_ carries it over to the value's callback.
    explicit OrderedReader(LanguageFile& file) : file_(file) {}
    bool null() { return NotString(); }
    bool boolean(bool) { return NotString(); }
    bool number_integer(json::number_integer_t) { return NotString(); }
    bool number_unsigned(json::number_unsigned_t) { return NotString(); }
    bool number_float(json::number_float_t, const json::string_t&) { return NotString(); }
    bool binary(json::binary_t&) { return NotString(); }
    // Depth 1 is directly inside the top-level object. Deeper strings are dropped, because the
    // object or array around them has already been noted as a wrong value.
    bool string(json::string_t& s) {
        if (depth_ == 1) file_.entries.push_back({key_, s});
        return true;
    }
    bool start_object(std::size_t) {
        // Checked before the depth grows: the top-level object begins at depth 0 and is accepted,
        // one inside it begins at depth 1 and is noted. For {"a": {"b": "c"}} that gives one
        // problem, for "a", and no entry.
        if (depth_ == 1) NotString();
        ++depth_;
        return true;
    }
    bool end_object() {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) {
        if (depth_ == 1) NotString();
        ++depth_;
        return true;
    }
    bool end_array() {
        --depth_;
        return true;
    }
    bool key(json::string_t& k) {
        key_ = k;
        return true;
    }
    // Returning false ends the parse. Entries read up to that point remain, and the recorded
    // problem fails the test on clean JSON.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        file_.problems.push_back(std::string("not valid JSON: ") + e.what());
        return false;
    }

private:
    // Answers true so that the parser continues and one pass finds all wrong values of the file.
    bool NotString() {
        if (depth_ == 1) file_.problems.push_back(key_ + ": value is not a string");
        return true;
    }
    LanguageFile& file_;
    std::string key_;
    int depth_ = 0;
};

// Decodes UTF-8, taking the length from the lead byte and six bits from each byte after it. For C3
// A9, n is 2, the lead gives 3, and 3 * 64 + 0x29 is 0xE9, the letter é. The input is taken to be
// well-formed; nothing here reports a bad sequence.
std::u32string CodePoints(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        // The second condition stops at the end of the text when a sequence is cut short, so no
        // byte past the end is read.
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Length in UTF-16 units, in which the limits below are given: a character above U+FFFF, such as
// most emoji, counts as two.
std::size_t Utf16Length(std::string_view s) {
    std::size_t n = 0;
    for (char32_t c : CodePoints(s)) n += c > 0xFFFF ? 2 : 1;
    return n;
}

bool HasNonBmp(std::string_view s) {
    auto cps = CodePoints(s);
    return std::any_of(cps.begin(), cps.end(), [](char32_t c) { return c > 0xFFFF; });
}

// Needs at least one Cyrillic letter and no ASCII letter. Digits, blanks and punctuation do not
// matter, and an empty text fails.
bool IsCyrillicCaption(std::string_view s) {
    bool cyrillic = false;
    for (char32_t c : CodePoints(s)) {
        if (c >= 0x0400 && c <= 0x04FF) cyrillic = true;
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return false;
    }
    return cyrillic;
}

// Digits other than ASCII: Arabic-Indic, extended Arabic-Indic, Devanagari, full width.
bool HasNonAsciiDigit(std::string_view s) {
    for (char32_t c : CodePoints(s))
        if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) || (c >= 0x0966 && c <= 0x096F) ||
            (c >= 0xFF10 && c <= 0xFF19))
            return true;
    return false;
}

// Characters that the files hold only as JSON escapes, so that an editor shows them.
bool IsInvisible(char32_t c) {
    return c == 0x00A0 || c == 0x00AD || (c >= 0x200B && c <= 0x200F) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x2060 || c == 0xFEFF;
}

// --- The catalogue's rules ---

constexpr std::array<int, 7> kScriptEntries{185, 168, 109, 152, 121, 158, 126};
// Script entries, by chapter, that have no text key in any language. Gaps of a single language
// belong in missingMessages of its rules instead.
const std::map<int, std::set<int>> kEntriesWithoutKey{{0, {149}}, {2, {33, 60, 103}}, {4, {67}}};

// Lines telling how much time has passed. The English wording must match exactly; other languages
// are only held to a length limit.
const std::map<std::string, std::string> kTimeLines{
    {"22_chapter0", "5 minutes passed"},       {"47_chapter0", "2 hours passed"},
    {"174_chapter0", "2 days have passed"},    {"55_chapter1", "One hour has passed"},
    {"85_chapter1", "3 hours have passed"},    {"6_chapter4", "3 hours passed"},
    {"60_chapter4", "10 hours passed"},        {"119_chapter4", "30 minutes passed"},
    {"61_chapter5", "15 minutes have passed"},
};
// Pictures and voice messages: a Russian caption, the same in every language.
const std::set<std::string> kMediaCaptions{"81_chapter1", "103_chapter1", "108_chapter1", "104_chapter3",
                                           "79_chapter5", "90_chapter5",  "120_chapter4", "1_chapter5"};
const std::string kCameraCaption = "156_chapter5";
const std::string kTorchCaption = "102_chapter1";
// These keys are present with an empty text, except in el and ro, which leave the keys out
// altogether.
const std::set<std::string> kEmptyTexts{"11_chapter6", "101_chapter6", "124_chapter6"};
const std::set<std::string> kNameTexts{"157_chapter5", "2_chapter6", "22_chapter6", "91_chapter6"};
const std::set<std::string> kNonBmpEverywhere{"59_chapter6", "newGameTitle"};

const std::vector<std::string> kCommonInterfaceKeys{
    "Start",        "READ",       "Continue", "Prequel",      "Finalmenu",   "greetings",
    "your_name",    "Yes",        "No",       "Share",        "TouchScreen", "NewStory",
    "notification", "permission", "allow",    "newGameTitle", "newGameDesc"};

// What differs from language to language: which of "terms" and "deny" the file has, which messages
// it lacks, and its number of entries once all chapters are there.
struct LanguageRules {
    std::string code;
    bool hasTerms;
    bool hasDeny;
    std::set<std::string> missingMessages;
    std::size_t entriesWhenComplete;
};

// The totals can be worked out: the scripts have 1019 entries, 5 of them without a key, which
// leaves 1014. With 17 common interface keys and "terms" or "deny", that makes 1032. Files with
// neither have 1031, esp lacks one message more and has 1030, and el and ro lack three messages
// and have 1029. A change to a script or to the interface keys changes these numbers and the grand
// total in the last test.
const std::vector<LanguageRules> kLanguages{
    {"eng", true, false, {}, 1032},
    {"rus", true, false, {}, 1032},
    {"esp", false, false, {"101_chapter5"}, 1030},
    {"port", false, false, {}, 1031},
    {"cze", false, false, {}, 1031},
    {"ger", false, true, {}, 1032},
    {"fra", false, true, {}, 1032},
    {"tur", false, true, {}, 1032},
    {"ita", false, true, {}, 1032},
    {"fa", false, true, {}, 1032},
    {"pl", false, true, {}, 1032},
    {"id", false, true, {}, 1032},
    {"el", false, true, {"11_chapter6", "101_chapter6", "124_chapter6"}, 1029},
    {"ro", false, true, {"11_chapter6", "101_chapter6", "124_chapter6"}, 1029},
};

// GoogleTest finds this function by the type's namespace and prints a failing parameter as its
// language code.
void PrintTo(const LanguageRules& rules, std::ostream* os) {
    *os << rules.code;
}

struct MessageKey {
    int entry;
    int chapter;
};

// "12_chapter0": decimal entry index without leading zeros, "_chapter", one chapter digit.
std::optional<MessageKey> ParseMessageKey(std::string_view key) {
    const auto pos = key.find("_chapter");
    // "_chapter" has 8 characters and one digit follows, hence 9: "12_chapter0" has pos 2 and size
    // 11. A longer chapter number or any trailing character is refused.
    if (pos == std::string_view::npos || pos == 0 || key.size() != pos + 9) return std::nullopt;
    const std::string_view digits = key.substr(0, pos);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Gives each entry a single spelling: "0_chapter1" is a key, "07_chapter1" is not.
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    const char ch = key.back();
    // The chapters run from 0 to 6, matching the seven counts of kScriptEntries, which the key
    // test indexes with this number. The limit of four digits keeps std::stoi below from
    // overflowing.
    if (ch < '0' || ch > '6' || digits.size() > 4) return std::nullopt;
    return MessageKey{std::stoi(std::string(digits)), ch - '0'};
}

// Meaningful only for a key that has passed ParseMessageKey. It works by exclusion, so an
// interface key such as "Start" would also be called chat text.
bool IsChatText(const std::string& key) {
    return !kTimeLines.contains(key) && !kMediaCaptions.contains(key) && key != kCameraCaption &&
           key != kTorchCaption && !kEmptyTexts.contains(key);
}

// The files are read once, on the first call, and kept for the whole program, so the references
// returned stay valid. An unknown code gives an empty file, which the tests then report as missing
// instead of crashing.
const LanguageFile& File(const std::string& code) {
    static const std::map<std::string, LanguageFile> files = [] {
        std::map<std::string, LanguageFile> m;
        for (const auto& f : content::TextFiles()) {
            LanguageFile lf;
            lf.code = std::string(f.name);
            // Checked by hand because the JSON parser skips a leading byte order mark without
            // complaint.
            if (f.bytes.size() >= 3 && f.bytes.substr(0, 3) == "\xEF\xBB\xBF")
                lf.problems.push_back("starts with a BOM");
            // Must look at the raw bytes: once parsed, an escaped character and a raw one are the
            // same.
            for (char32_t c : CodePoints(f.bytes)) {
                if (!IsInvisible(c)) continue;
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
                lf.problems.push_back(std::string(hex) + " written raw, not as a JSON escape");
            }
            OrderedReader reader(lf);
            // The reader fills lf through its reference, so the parse has to be finished before lf
            // is moved into the map.
            nlohmann::json::sax_parse(f.bytes.begin(), f.bytes.end(), &reader);
            m.emplace(lf.code, std::move(lf));
        }
        return m;
    }();
    static const LanguageFile none;
    auto it = files.find(code);
    return it == files.end() ? none : it->second;
}

// Gives the first entry of that key, or null if the file has none. The pointer refers into the
// file's entries.
const std::string* Text(const LanguageFile& f, const std::string& key) {
    for (const auto& e : f.entries)
        if (e.key == key) return &e.text;
    return nullptr;
}

class TextContent : public ::testing::TestWithParam<LanguageRules> {};

TEST(TextContentFiles, OneFilePerLanguageCodeNamedAsTheStoredCodes) {
    std::set<std::string> embedded;
    for (const auto& f : content::TextFiles()) embedded.insert(std::string(f.name));
    std::set<std::string> codes;
    for (const auto& row : ADS::languageCodes) {
        codes.insert(std::string(row.code));
        EXPECT_EQ(localization::FileCodeOf(row.member), row.code)
            << "the catalogue reads another file for this language";
    }
    // Comparing whole sets catches both a language code without a file and a file that belongs to
    // no code.
    EXPECT_EQ(embedded, codes);
}

TEST_P(TextContent, FileIsCleanJsonOfStringsWithoutDuplicates) {
    const LanguageFile& f = File(GetParam().code);
    // Stops here for an absent file, since the loops below would pass over an empty list without a
    // single check.
    ASSERT_FALSE(f.entries.empty()) << GetParam().code << ".json is missing or empty";
    for (const auto& p : f.problems) ADD_FAILURE() << GetParam().code << ".json: " << p;
    std::set<std::string> seen;
    for (const auto& e : f.entries) EXPECT_TRUE(seen.insert(e.key).second) << "duplicate key " << e.key;
}

TEST_P(TextContent, KeysAreMessageKeysInOrderThenTheInterfaceKeys) {
    const LanguageRules& rules = GetParam();
    const LanguageFile& f = File(rules.code);
    std::set<std::string> interfaceKeys(kCommonInterfaceKeys.begin(), kCommonInterfaceKeys.end());
    if (rules.hasTerms) interfaceKeys.insert("terms");
    if (rules.hasDeny) interfaceKeys.insert("deny");

    std::set<std::string> interfaceSeen;
    std::optional<MessageKey> last;
    std::map<int, std::set<int>> present;  // chapter -> entries
    for (const auto& e : f.entries) {
        if (interfaceKeys.contains(e.key)) {
            interfaceSeen.insert(e.key);
            // Interface keys are taken by name, in whatever order they come. They only have to
            // stand after the last message key, which the check on interfaceSeen below enforces.
            continue;
        }
        auto mk = ParseMessageKey(e.key);
        ASSERT_TRUE(mk) << e.key << " is neither a message key nor an interface key of " << rules.code;
        EXPECT_TRUE(interfaceSeen.empty()) << e.key << " comes after interface keys";
        if (last) {
            // Strictly rising, so a repeated key fails as well as one out of place.
            EXPECT_TRUE(mk->chapter > last->chapter ||
                        (mk->chapter == last->chapter && mk->entry > last->entry))
                << e.key << " is out of chapter and entry order";
        }
        last = mk;
        present[mk->chapter].insert(mk->entry);
    }
    EXPECT_EQ(interfaceSeen, interfaceKeys) << "interface keys of " << rules.code;

    // Only chapters with at least one key are visited, so an unwritten chapter is no failure,
    // while one that has been begun must be complete.
    for (const auto& [chapter, entries] : present) {
        std::set<int> expected;
        // Builds the entry numbers that the chapter must have: chapter 2 has 109 script entries,
        // and without 33, 60 and 103 there remain 106. Messages that this language is known to
        // lack are left out too.
        for (int i = 0; i < kScriptEntries[static_cast<std::size_t>(chapter)]; ++i) {
            auto nk = kEntriesWithoutKey.find(chapter);
            if (nk != kEntriesWithoutKey.end() && nk->second.contains(i)) continue;
            if (rules.missingMessages.contains(std::to_string(i) + "_chapter" + std::to_string(chapter)))
                continue;
            expected.insert(i);
        }
        std::vector<int> missing, extra;
        // std::set_difference needs both ranges sorted, which std::set provides. It is run in both
        // directions to tell absent entries from surplus ones.
        std::set_difference(expected.begin(), expected.end(), entries.begin(), entries.end(),
                            std::back_inserter(missing));
        std::set_difference(entries.begin(), entries.end(), expected.begin(), expected.end(),
                            std::back_inserter(extra));
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty vector.
        EXPECT_TRUE(missing.empty()) << rules.code << " chapter " << chapter << " lacks entry "
                                     << missing.front();
        EXPECT_TRUE(extra.empty()) << rules.code << " chapter " << chapter << " has no entry "
                                   << extra.front();
    }
    // The expected total holds only when all seven chapters are present; before that, the check of
    // each chapter has to do.
    if (present.size() == kScriptEntries.size()) {
        EXPECT_EQ(f.entries.size(), rules.entriesWhenComplete);
    }
}

TEST_P(TextContent, TextsKeepTheCatalogueRules) {
    const LanguageRules& rules = GetParam();
    const LanguageFile& f = File(rules.code);
    const bool english = rules.code == "eng";
    for (const auto& [key, text] : f.entries) {
        SCOPED_TRACE(rules.code + " " + key);
        const bool message = ParseMessageKey(key).has_value();

        if (kNameTexts.contains(key)) {
            // One opening brace, one closing brace and a "{0}" together mean that the placeholder
            // is there exactly once and no other brace is.
            EXPECT_EQ(std::count(text.begin(), text.end(), '{'), 1);
            EXPECT_EQ(std::count(text.begin(), text.end(), '}'), 1);
            EXPECT_NE(text.find("{0}"), std::string::npos);
        } else {
            EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << "a brace breaks composite formatting";
        }

        if (key == "permission") {
            const auto tag = text.find("<color=white>");
            EXPECT_NE(text.find("\r\n\r\n"), std::string::npos);
            // Two of each character, with the pair of line ends found above, mean that the blank
            // line is the only break in the text.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
            EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 2);
            // Needed beside the next check: npos is greater than any position, so a missing tag
            // would pass there.
            EXPECT_NE(tag, std::string::npos);
            EXPECT_GT(tag, text.find("\r\n\r\n"));
            EXPECT_TRUE(text.ends_with("</color>"));
        } else {
            EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "line break";
            // Looks at each '<' for the start of a tag, that is, a slash or a small letter after
            // it. Something like "<3" is allowed, and a '<' at the very end is treated as if a
            // blank followed.
            for (std::size_t p = text.find('<'); p != std::string::npos; p = text.find('<', p + 1)) {
                const char next = p + 1 < text.size() ? text[p + 1] : ' ';
                EXPECT_FALSE(next == '/' || (next >= 'a' && next <= 'z')) << "markup";
            }
        }

        // Where such a character is allowed it is also required. "notification" must have one in
        // the other languages and must not have one in English.
        const bool nonBmpAllowed = kNonBmpEverywhere.contains(key) || (key == "notification" && !english);
        if (nonBmpAllowed) {
            EXPECT_TRUE(HasNonBmp(text)) << "emoji expected";
        } else {
            EXPECT_FALSE(HasNonBmp(text)) << "character beyond the basic plane";
        }
        if (key == "newGameTitle") {
            // The title ends in two emoji code points and a zero-width joiner. The joiner is one
            // of the invisible characters, so the file has to hold it as an escape.
            EXPECT_TRUE(text.ends_with("\U0001F469\U0001F3FB\u200D"));
        }

        EXPECT_FALSE(HasNonAsciiDigit(text));
        // The widest limit, which covers interface texts too; the message kinds below have tighter
        // ones.
        EXPECT_LE(Utf16Length(text), 263u);

        if (kEmptyTexts.contains(key)) {
            EXPECT_EQ(text, "");
        } else {
            EXPECT_NE(text, "");
        }
        // What follows concerns messages only. The last branch depends on this, as IsChatText does
        // not itself tell interface keys apart.
        if (!message) continue;

        if (kTimeLines.contains(key)) {
            EXPECT_LE(Utf16Length(text), 26u);
            if (english) {
                EXPECT_EQ(text, kTimeLines.at(key));
            }
        } else if (kMediaCaptions.contains(key)) {
            EXPECT_TRUE(IsCyrillicCaption(text));
            EXPECT_LE(Utf16Length(text), 40u);
            // If English has no such entry there is nothing to compare with; the gap itself is a
            // matter for the key test.
            if (const std::string* eng = Text(File("eng"), key)) {
                EXPECT_EQ(text, *eng) << "same in every language";
            }
        } else if (key == kCameraCaption) {
            EXPECT_TRUE(IsCyrillicCaption(text));
            EXPECT_LE(Utf16Length(text), 40u);
        } else if (key == kTorchCaption) {
            // Two languages have a Cyrillic caption here; the others must carry this exact English
            // wording.
            if (rules.code == "rus" || rules.code == "fa") {
                EXPECT_TRUE(IsCyrillicCaption(text));
            } else {
                EXPECT_EQ(text, "flashlight on / off");
            }
        } else if (IsChatText(key)) {
            EXPECT_LE(Utf16Length(text), english ? 184u : 241u);
        }
    }
}

// The language code becomes part of each test's name, so codes must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, TextContent, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return info.param.code; });

}  // namespace

// A chat text of several words that stands in another table exactly as in English was left untranslated.
TEST(TextContentFiles, NoChatTextIsLeftInEnglish) {
    const LanguageFile& english = File("eng");
    for (const auto& rules : kLanguages) {
        if (rules.code == "eng") continue;
        const LanguageFile& f = File(rules.code);
        for (const auto& [key, text] : f.entries) {
            // Leaves out interface keys and the captions, time lines and empty texts, some of
            // which are meant to be the same in several languages.
            if (!ParseMessageKey(key) || !IsChatText(key)) continue;
            const std::string* en = Text(english, key);
            if (!en || *en != text) continue;
            // A set, so a repeated word counts once. Words are split at blanks alone and keep
            // their punctuation: "No, no, no" gives "No,", "no," and "no", which is three and
            // fails, while "Ha ha" gives two and passes.
            std::set<std::string> words;
            std::string word;
            // The added blank closes the last word, which would otherwise never reach the set.
            for (char c : text + " ") {
                if (c == ' ') {
                    if (!word.empty()) words.insert(word);
                    word.clear();
                } else {
                    word += c;
                }
            }
            // A name or an interjection repeated reads the same in many languages; a sentence does not.
            EXPECT_LT(words.size(), 3u) << rules.code << " " << key << " is still English: " << text;
        }
    }
}

// Stricter than the key test, which tolerates unwritten chapters: here each file must have its
// full count.
TEST(TextContentFiles, FullCatalogueHoldsEveryEntryOfEveryLanguage) {
    std::size_t total = 0;
    for (const auto& rules : kLanguages) {
        const LanguageFile& f = File(rules.code);
        EXPECT_EQ(f.entries.size(), rules.entriesWhenComplete) << rules.code;
        total += f.entries.size();
    }
    // The sum over the table: 9 files of 1032, 2 of 1031, 1 of 1030 and 2 of 1029 give 14438.
    EXPECT_EQ(total, 14438u);
}
