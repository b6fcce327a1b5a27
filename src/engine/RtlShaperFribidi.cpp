#include "engine/RtlShaperFribidi.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Stands in for a protected piece during the bidi pass: a neutral, non-joining character, so the
// piece lands where the text around it puts a neutral and letters beside it do not join across it.
constexpr char32_t kAtom = 0xFFFC;
constexpr char32_t kZwj = 0x200D;

// Malformed input never fails: a bad byte becomes one U+FFFD and decoding resumes at the very next
// byte. For E2 82 41 the lead and the stray continuation give two replacements, and the A
// survives.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t min = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, c = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, c = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, c = b0 & 0x07, min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The last continuation byte sits at i + extra, so this one bound covers the reads in the
        // loop below.
        bool ok = i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (b & 0x3F);
        }
        // The minimum rejects overlong forms: C1 81 would decode to 0x41, which is below 0x80.
        // Surrogates and values above 0x10FFFF are refused as well.
        if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Does no validation of its own; the value must be a code point of at most 0x10FFFF. For example,
// 0x0660 takes the two-byte branch and gives D9 A0.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void AppendUtf8(std::string& out, const std::u32string& s) {
    for (char32_t c : s) AppendUtf8(out, c);
}

// ASCII digits only, so digits that are already Arabic-Indic are neither converted nor accepted
// inside a placeholder.
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The combining marks of the Arabic blocks: harakat, tanwin, shadda, sukun, superscript alef, Quranic marks.
bool IsTashkeel(char32_t c) {
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
           (c >= 0x06EA && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08FF && c != 0x08E2);
}

bool IsRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

bool IsEmojiModifier(char32_t c) {
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

// The first range also contains the regional indicators, which EmojiLength relies on because it
// tests for a pictograph first. Skin-tone modifiers are left out so that a lone one does not start
// a sequence.
bool IsPictograph(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF && !IsEmojiModifier(c)) || (c >= 0x2600 && c <= 0x27BF) ||
           (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2B00 && c <= 0x2BFF);
}

// Variation selectors, skin-tone modifiers, the enclosing keycap and tag characters.
bool IsEmojiExtender(char32_t c) {
    return c == 0xFE0E || c == 0xFE0F || IsEmojiModifier(c) || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

// Length of the emoji sequence that starts at `i`, or 0. A joiner belongs to the sequence also when
// nothing follows it.
std::size_t EmojiLength(const std::u32string& s, std::size_t i) {
    if (!IsPictograph(s[i])) return 0;
    std::size_t j = i + 1;
    // Flags are taken in pairs: three indicators in a row give a sequence of 2 and then one of 1.
    if (IsRegionalIndicator(s[i])) return j < s.size() && IsRegionalIndicator(s[j]) ? 2 : 1;
    while (j < s.size()) {
        if (IsEmojiExtender(s[j])) {
            ++j;
        } else if (s[j] == kZwj) {
            // A pictograph is taken only right after a joiner, so two adjacent emoji stay separate
            // pieces while pictograph, joiner, pictograph has length 3. A joiner between letters
            // is not reached here, since a sequence must begin with a pictograph.
            ++j;
            if (j < s.size() && IsPictograph(s[j])) ++j;
        } else {
            break;
        }
    }
    return j - i;
}

// Length of a "{digits}" placeholder at `i`, or 0.
std::size_t PlaceholderLength(const std::u32string& s, std::size_t i) {
    if (s[i] != U'{') return 0;
    std::size_t j = i + 1;
    while (j < s.size() && IsDigit(s[j])) ++j;
    // At least one digit and the closing brace are required: "{12}" gives 4, while "{}", "{1" and
    // "{1:0}" give 0 and are treated as ordinary text.
    return j > i + 1 && j < s.size() && s[j] == U'}' ? j + 1 - i : 0;
}

// A length of 0 means that no tag was recognised.
struct Tag {
    std::size_t length = 0;
    bool closing = false;
    std::u32string name;
};

// A rich-text tag of the labels at `i`: <b>, <i>, <color=...>, <size=...> and their closing forms.
Tag RichTextTag(const std::u32string& s, std::size_t i) {
    Tag t;
    if (s[i] != U'<') return t;
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == U'/') t.closing = true, ++j;
    const std::size_t nameStart = j;
    while (j < s.size() && s[j] >= U'a' && s[j] <= U'z') ++j;
    t.name = s.substr(nameStart, j - nameStart);
    const bool known = t.name == U"b" || t.name == U"i" || t.name == U"color" || t.name == U"size";
    if (!known) return {};
    // The name length test restricts values to color and size, so "<b=1>" is not a tag. The value
    // scan stops at the next '<' too, which keeps an unfinished tag from swallowing the one after
    // it.
    if (!t.closing && j < s.size() && s[j] == U'=' && t.name.size() > 1) {
        ++j;
        while (j < s.size() && s[j] != U'>' && s[j] != U'<') ++j;
    }
    if (j >= s.size() || s[j] != U'>') return {};
    t.length = j + 1 - i;
    return t;
}

enum class AtomKind { Verbatim, OpenTag, CloseTag };

struct Atom {
    AtomKind kind = AtomKind::Verbatim;
    std::u32string text;
    std::u32string tagName;
    int logical = 0;  // index of its stand-in in the line
};

// Looks for strong right-to-left letters only. Digits and punctuation do not count, so a text of
// Arabic-Indic digits alone is laid out left to right.
bool HasRtlLetter(const std::u32string& s) {
    for (char32_t c : s) {
        const FriBidiCharType t = fribidi_get_bidi_type(c);
        if (t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL) return true;
    }
    return false;
}

// A tag to print at a visual position. The depth is 0 for an outermost pair and grows inwards, and
// -1 marks a tag without a partner. The text pointer refers into the atoms vector, which must not
// change once inserts exist.
struct Insert {
    int depth;
    const std::u32string* text;
};

// Appends one line, without its line break, to `out`. The work runs in a fixed order: extract the
// atoms, resolve levels, join and shape in logical order, reorder, then merge the tags back in
// visual order.
void ShapeLine(const std::u32string& line, bool rtl, bool showTashkeel, bool convertDigits,
               std::string& out) {
    // Logical line with every protected piece replaced by its stand-in.
    std::u32string logical;
    logical.reserve(line.size());
    std::vector<Atom> atoms;
    std::vector<int> atomAt;  // per logical index: index into atoms, or -1
    for (std::size_t i = 0; i < line.size();) {
        std::size_t n = PlaceholderLength(line, i);
        AtomKind kind = AtomKind::Verbatim;
        std::u32string tagName;
        if (n == 0) n = EmojiLength(line, i);
        if (n == 0) {
            Tag tag = RichTextTag(line, i);
            if (tag.length > 0) {
                n = tag.length;
                kind = tag.closing ? AtomKind::CloseTag : AtomKind::OpenTag;
                tagName = std::move(tag.name);
            }
        }
        if (n > 0) {
            atomAt.push_back(static_cast<int>(atoms.size()));
            atoms.push_back({kind, line.substr(i, n), std::move(tagName), static_cast<int>(logical.size())});
            logical.push_back(kAtom);
            i += n;
            continue;
        }
        // Marks are dropped before FriBidi runs, so the arrays below stay parallel. Protected
        // pieces were taken above and keep any marks inside them.
        if (!showTashkeel && IsTashkeel(line[i])) {
            ++i;
            continue;
        }
        atomAt.push_back(-1);
        logical.push_back(line[i]);
        ++i;
    }
    const auto len = static_cast<FriBidiStrIndex>(logical.size());
    if (len == 0) {
        for (auto& a : atoms) AppendUtf8(out, a.text);
        return;
    }

    std::vector<FriBidiCharType> types(logical.size());
    std::vector<FriBidiBracketType> brackets(logical.size());
    std::vector<FriBidiLevel> levels(logical.size());
    std::vector<FriBidiArabicProp> props(logical.size());
    std::vector<FriBidiStrIndex> map(logical.size());
    // Starts as the identity. The reordering permutes it together with the string, after which
    // map[v] is the logical index of the character shown at v.
    std::iota(map.begin(), map.end(), 0);
    // FriBidi shapes and reorders this copy in place; `logical` keeps the unshaped characters for
    // the comparison at output.
    std::u32string visual = logical;
    auto* str = reinterpret_cast<FriBidiChar*>(visual.data());
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));

    fribidi_get_bidi_types(str, len, types.data());
    fribidi_get_bracket_types(str, len, types.data(), brackets.data());
    FriBidiParType base = rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0) {
        AppendUtf8(out, line);  // out of memory inside FriBidi: show the line unshaped
        return;
    }
    // Joining has to come before reordering, because letters connect to their logical neighbours.
    // fribidi_join_arabic refines the joining types in `props`, and fribidi_shape reads them to
    // choose presentation forms; mirroring swaps brackets at right-to-left levels.
    fribidi_get_joining_types(str, len, props.data());
    fribidi_join_arabic(types.data(), len, levels.data(), props.data());
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC, levels.data(), len, props.data(), str);
    // The NSM flag keeps combining marks after their base letter when a right-to-left run is
    // reversed.
    if (fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), len, 0, base, levels.data(), str,
                             map.data()) == 0) {
        AppendUtf8(out, line);
        return;
    }

    // The inverse of `map`, from logical to visual position: a map of {2, 0, 1} gives {1, 2, 0}.
    std::vector<int> visualOf(logical.size());
    for (FriBidiStrIndex v = 0; v < len; ++v)
        visualOf[static_cast<std::size_t>(map[static_cast<std::size_t>(v)])] = v;

    // A pair of tags is put back around the characters that it wrapped, wherever the reordering took
    // them: the opening tag before the leftmost, the closing tag after the rightmost.
    std::vector<std::vector<Insert>> before(logical.size());
    std::vector<std::vector<Insert>> after(logical.size());
    std::vector<int> open;  // indices into atoms
    auto placeAlone = [&](const Atom& a, int depth) {
        before[static_cast<std::size_t>(visualOf[static_cast<std::size_t>(a.logical)])].push_back(
            {depth, &a.text});
    };
    for (std::size_t k = 0; k < atoms.size(); ++k) {
        const Atom& a = atoms[k];
        if (a.kind == AtomKind::OpenTag) {
            open.push_back(static_cast<int>(k));
            continue;
        }
        if (a.kind != AtomKind::CloseTag) continue;
        // Searching from the back pairs a closing tag with the innermost open tag of the same
        // name.
        auto it = std::find_if(open.rbegin(), open.rend(), [&](int o) {
            return atoms[static_cast<std::size_t>(o)].tagName == a.tagName;
        });
        if (it == open.rend()) {
            placeAlone(a, -1);
            continue;
        }
        const Atom& o = atoms[static_cast<std::size_t>(*it)];
        // This is the index of the matched tag in `open`, that is, how many open tags enclose it.
        // It must be computed before the erase, which invalidates `it`.
        const int depth = static_cast<int>(open.rend() - it) - 1;
        open.erase(std::next(it).base(), open.end());
        int minV = len, maxV = -1;
        for (int l = o.logical + 1; l < a.logical; ++l) {
            const int ai = atomAt[static_cast<std::size_t>(l)];
            if (ai >= 0 && atoms[static_cast<std::size_t>(ai)].kind != AtomKind::Verbatim) continue;
            minV = std::min(minV, visualOf[static_cast<std::size_t>(l)]);
            maxV = std::max(maxV, visualOf[static_cast<std::size_t>(l)]);
        }
        // No position was recorded, because the pair wraps nothing or only other tags.
        if (maxV < 0) {
            placeAlone(o, depth);
            placeAlone(a, depth);
            continue;
        }
        // For a bold pair around two Hebrew letters, the logical positions 0 to 3 land at 3, 2, 1,
        // 0. The letters cover visual 1 to 2, so the opening tag goes before 1 and the closing tag
        // after 2.
        before[static_cast<std::size_t>(minV)].push_back({depth, &o.text});
        after[static_cast<std::size_t>(maxV)].push_back({depth, &a.text});
    }
    for (int o : open) placeAlone(atoms[static_cast<std::size_t>(o)], -1);

    for (FriBidiStrIndex v = 0; v < len; ++v) {
        const auto vi = static_cast<std::size_t>(v);
        auto& b = before[vi];
        // Outer tags open first here and inner tags close first below, which keeps the nesting
        // valid when several pairs start or end at the same character. The sort is needed because
        // inner pairs are matched, and so pushed, before outer ones.
        std::stable_sort(b.begin(), b.end(),
                         [](const Insert& x, const Insert& y) { return x.depth < y.depth; });
        for (auto& ins : b) AppendUtf8(out, *ins.text);

        const auto l = static_cast<std::size_t>(map[vi]);
        const int ai = atomAt[l];
        if (ai >= 0) {
            const Atom& a = atoms[static_cast<std::size_t>(ai)];
            // Tags are skipped because they are printed from `before` and `after`.
            if (a.kind == AtomKind::Verbatim) AppendUtf8(out, a.text);
        } else {
            // A fill character that was already in the input equals its logical counterpart and is
            // kept.
            const char32_t c = visual[vi];
            // A lam-alef ligature leaves a fill character where the lam was.
            if (!(c == FRIBIDI_CHAR_FILL && logical[l] != FRIBIDI_CHAR_FILL)) {
                // Digits change only now, after the bidi pass has ordered them as ASCII digits:
                // '7' becomes 0x0667. Placeholder digits are inside atoms and do not get here.
                AppendUtf8(out, convertDigits && IsDigit(c) ? char32_t{0x0660} + (c - U'0') : c);
            }
        }

        auto& e = after[vi];
        std::stable_sort(e.begin(), e.end(),
                         [](const Insert& x, const Insert& y) { return x.depth > y.depth; });
        for (auto& ins : e) AppendUtf8(out, *ins.text);
    }
}

}  // namespace

// The direction comes from the whole text, so a purely Latin line within an Arabic text is laid
// out right to left as well.
std::string FribidiShaper::Shape(std::string_view text, bool showTashkeel, bool convertDigits) {
    const std::u32string all = DecodeUtf8(text);
    const bool rtl = HasRtlLetter(all);
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    std::size_t start = 0;
    // Each line is a paragraph of its own; the line breaks (LF, CR LF or CR) stay as they were.
    while (start <= all.size()) {
        // After a trailing line break `start` equals the size; the last line is then empty, adds
        // nothing and ends the loop.
        std::size_t end = start;
        while (end < all.size() && all[end] != U'\n' && all[end] != U'\r') ++end;
        ShapeLine(all.substr(start, end - start), rtl, showTashkeel, convertDigits, out);
        if (end == all.size()) break;
        std::size_t next = end + 1;
        if (all[end] == U'\r' && next < all.size() && all[next] == U'\n') ++next;
        AppendUtf8(out, all.substr(end, next - end));
        start = next;
    }
    return out;
}

}  // namespace engine
