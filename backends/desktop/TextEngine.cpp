/*
 * Turns a label's text and style into placed lines and keeps the results by key. Layout evens out
 * the wrap width and looks for a kept result; on a miss Build parses the tags, makes the font,
 * splits the text at newlines and hands each paragraph to one of two breakers. Paragraphs with
 * Arabic presentation forms are cut from their right end here, the others are left to QTextLayout.
 * Measure goes through Layout too, so it reads its size from the same object that holds the lines.
 * The cache and the reused key buffer have no lock, so calls on one engine must not overlap.
 */
#include "desktop/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QColor>
#include <QFontMetricsF>
#include <QTextCharFormat>
#include <QTextOption>

namespace desktop {

namespace {

constexpr std::size_t kMaxCached = 4096;
// Line breaking tolerance: a width measured for a text must lay it out on the same lines again.
constexpr float kWrapSlack = 1.0f / 32;
// U+202D makes the bidi pass take what follows as left-to-right, whatever its letters are, until
// U+202C. Without the pair, text that is already reversed would be reversed again.
constexpr QChar kLro(0x202D);
constexpr QChar kPdf(0x202C);

// The number of digits picks the form, so any length other than 3, 6 or 8 is refused. `out` is
// written only on success.
bool ParseHexColor(const QString& v, QColor* out) {
    // #RGB, #RRGGBB and #RRGGBBAA (alpha last, as label texts write it).
    if (!v.startsWith(QLatin1Char('#'))) return false;
    const QString hex = v.mid(1);
    bool ok = false;
    const uint n = hex.toUInt(&ok, 16);
    if (!ok) return false;
    switch (hex.size()) {
        // Multiplying by 17 doubles a hex digit: #F80 gives 255, 136, 0, the same as #FF8800.
        case 3:
            *out = QColor(int((n >> 8) & 0xF) * 17, int((n >> 4) & 0xF) * 17, int(n & 0xF) * 17);
            return true;
        case 6:
            *out = QColor(int((n >> 16) & 0xFF), int((n >> 8) & 0xFF), int(n & 0xFF));
            return true;
        // The alpha is the lowest byte here and goes last to QColor: #FF000080 is red with alpha
        // 128.
        case 8:
            *out = QColor(int((n >> 24) & 0xFF), int((n >> 16) & 0xFF), int((n >> 8) & 0xFF), int(n & 0xFF));
            return true;
        default:
            return false;
    }
}

// Drops one pair of matching quotes, then tries the hex forms and then the names in any letter
// case. "red", 'RED' and red give the same colour; an unknown name returns false, and the whole
// tag then stays visible as text.
bool ParseColor(QString v, QColor* out) {
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    if (ParseHexColor(v, out)) return true;
    static const struct {
        const char* name;
        // 0xRRGGBB. The QColor constructor that takes a QRgb ignores the top byte, so the named
        // colours come out opaque.
        unsigned rgb;
    } kNamed[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
        {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
    };
    const QString lower = v.toLower();
    for (const auto& c : kNamed) {
        if (lower == QLatin1String(c.name)) {
            *out = QColor(QRgb(c.rgb));
            return true;
        }
    }
    return false;
}

enum class TagKind { Bold, Italic, Color, Size };

struct OpenTag {
    TagKind kind;
    // Offset in the plain output, not in the source, so tags taken out earlier do not shift it.
    qsizetype start;
    QTextCharFormat format;
};

// Parses the tag text between '<' and '>'; false when it is not a tag the labels know.
bool ParseTag(const QString& body, bool* closing, TagKind* kind, QTextCharFormat* format) {
    // Spaces are allowed around the slash, the name and the value: " / Color " reads as the
    // closing tag of color. The outputs may be partly written when the result is false, so the
    // caller must use them only on true.
    QString t = body.trimmed();
    *closing = t.startsWith(QLatin1Char('/'));
    if (*closing) t = t.mid(1).trimmed();
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    const QString name = (eq < 0 ? t : t.left(eq)).trimmed().toLower();
    const QString value = eq < 0 ? QString() : t.mid(eq + 1).trimmed();
    if (name == QLatin1String("b")) {
        *kind = TagKind::Bold;
        if (!*closing) format->setFontWeight(QFont::Bold);
        // Bold takes no value: <b=1> is not a tag and stays in the text. Italic and the closing
        // tags follow the same rule.
        return eq < 0;
    }
    if (name == QLatin1String("i")) {
        *kind = TagKind::Italic;
        if (!*closing) format->setFontItalic(true);
        return eq < 0;
    }
    if (name == QLatin1String("color")) {
        *kind = TagKind::Color;
        if (*closing) return eq < 0;
        QColor c;
        if (!ParseColor(value, &c)) return false;
        format->setForeground(c);
        return true;
    }
    if (name == QLatin1String("size")) {
        *kind = TagKind::Size;
        if (*closing) return eq < 0;
        bool ok = false;
        // The whole value must be a positive integer, so "24px", "50%" and "0" are refused.
        const int px = value.toInt(&ok);
        if (!ok || px <= 0) return false;
        // Set as a raw property because the size setter of QTextCharFormat takes points, not
        // pixels.
        format->setProperty(QTextFormat::FontPixelSize, px);
        return true;
    }
    return false;
}

// Looks for Arabic presentation forms A and B; one such character sends the whole paragraph to
// BreakDisplayOrder. Ordinary Arabic letters (from U+0600) do not count and go through Qt's own
// bidi pass. The second range stops at U+FEFC, which leaves out the byte order mark U+FEFF.
bool HasDisplayOrderChar(const QString& s, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
        const ushort u = s[i].unicode();
        if ((u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFC)) return true;
    }
    return false;
}

// Formats of [from, to) of the whole text, shifted to start at `shift`.
QList<QTextLayout::FormatRange> Slice(const QList<QTextLayout::FormatRange>& formats, qsizetype from,
                                      qsizetype to, qsizetype shift) {
    QList<QTextLayout::FormatRange> out;
    for (const auto& f : formats) {
        // A format on [3, 9) cut to [5, 12) with shift 1 overlaps in [5, 9) and comes out with
        // start 1 and length 4. Formats that miss the range are dropped; the others keep their
        // order, so the sorting done in ParseRichText carries over to every line.
        const qsizetype a = std::max<qsizetype>(f.start, from),
                        b = std::min<qsizetype>(f.start + f.length, to);
        if (a >= b) continue;
        QTextLayout::FormatRange r;
        r.start = static_cast<int>(a - from + shift);
        r.length = static_cast<int>(b - a);
        r.format = f.format;
        out.push_back(r);
    }
    return out;
}

QTextOption Option(bool wrap) {
    QTextOption o;
    // When wrapping, a word wider than the line is broken inside instead of running over the edge.
    o.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    o.setUseDesignMetrics(true);
    // Lines are placed by the renderer; Qt must not move a right-to-left paragraph to the right.
    o.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    return o;
}

// One display-order line [from, to) of `text`, laid out as it stands.
std::shared_ptr<QTextLayout> DisplayLine(const RichText& text, qsizetype from, qsizetype to,
                                         const QFont& font) {
    auto layout = std::make_shared<QTextLayout>(kLro + text.plain.mid(from, to - from) + kPdf, font);
    layout->setTextOption(Option(false));
    // The shift of 1 makes room for the override mark put in front of the text.
    layout->setFormats(Slice(text.formats, from, to, 1));
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // QTextLine fills itself with text when it gets its width, so this call has to come before any
    // measuring, even with wrapping off.
    line.setLineWidth(1e6);
    layout->endLayout();
    return layout;
}

// Only U+0020 parts words in display-order text; tabs and no-break spaces stay inside a word.
bool IsBreakSpace(QChar c) {
    return c == QLatin1Char(' ');
}

// Breaks a display-order paragraph [from, to) into lines from its right end: the first line holds
// the words that end the string (the start of the sentence when read right to left).
void BreakDisplayOrder(const RichText& text, qsizetype from, qsizetype to, const QFont& font, float wrapWidth,
                       std::vector<LaidLine>& out) {
    const QString& s = text.plain;
    // Each line gets a layout of its own, hence index 0, unlike in BreakLogical.
    auto make = [&](qsizetype a, qsizetype b) {
        LaidLine l;
        l.layout = DisplayLine(text, a, b, font);
        l.index = 0;
        l.width = static_cast<float>(l.layout->lineAt(0).naturalTextWidth());
        l.ascent = static_cast<float>(l.layout->lineAt(0).ascent());
        l.displayOrder = true;
        return l;
    };
    // A wrap width of 0 lets everything fit, so the paragraph stays on one line.
    auto fits = [&](const LaidLine& l) { return wrapWidth <= 0 || l.width <= wrapWidth + kWrapSlack; };

    // [from, end) is the part still to be placed. With "CC BB AA" and room for two words, the
    // first line becomes "BB AA", end moves to 3, the space before it is dropped, and "CC" makes
    // the second line.
    qsizetype end = to;
    bool any = false;
    while (true) {
        while (end > from && IsBreakSpace(s[end - 1])) --end;
        if (end <= from) break;
        qsizetype start = end;
        while (start > from && !IsBreakSpace(s[start - 1])) --start;
        LaidLine line = make(start, end);
        if (!fits(line)) {
            // A word wider than the line: as many of its characters from the right as fit, at least one.
            qsizetype k = end - 1;
            // A surrogate pair must stay whole, so a cut that would fall between its halves moves
            // one unit left; the loop below does the same.
            if (k > start && s[k].isLowSurrogate()) --k;
            // Taken without a width check: end must move left in every round, or a single
            // character wider than the line would keep the outer loop running for ever.
            LaidLine best = make(k, end);
            while (k > start) {
                qsizetype next = k - 1;
                if (next > start && s[next].isLowSurrogate()) --next;
                LaidLine wider = make(next, end);
                if (!fits(wider)) break;
                best = std::move(wider);
                k = next;
            }
            out.push_back(std::move(best));
            any = true;
            // What is left of the word goes back to the outer loop, where its last piece can still
            // take further words from its left.
            end = k;
            continue;
        }
        // Take whole words leftwards while they fit.
        while (true) {
            qsizetype p = start;
            while (p > from && IsBreakSpace(s[p - 1])) --p;
            if (p <= from) break;
            qsizetype ws = p;
            while (ws > from && !IsBreakSpace(s[ws - 1])) --ws;
            // The candidate is laid out and measured as a whole, spaces between the words
            // included, instead of adding up word widths. If it does not fit, the previous `line`
            // stands and those spaces are dropped at the start of the next round.
            LaidLine wider = make(ws, end);
            if (!fits(wider)) break;
            line = std::move(wider);
            start = ws;
        }
        out.push_back(std::move(line));
        any = true;
        end = start;
    }
    if (!any) out.push_back(LaidLine{});
}

// Lets QTextLayout break the paragraph. All its lines share one layout and differ by index, so
// holding any one of them keeps the whole paragraph's layout alive.
void BreakLogical(const RichText& text, qsizetype from, qsizetype to, const QFont& font, float wrapWidth,
                  std::vector<LaidLine>& out) {
    // An empty paragraph still gives a line, with no layout, so that it counts in the height of
    // the text.
    if (from == to) {
        out.push_back(LaidLine{});
        return;
    }
    auto layout = std::make_shared<QTextLayout>(text.plain.mid(from, to - from), font);
    layout->setTextOption(Option(wrapWidth > 0));
    layout->setFormats(Slice(text.formats, from, to, 0));
    layout->beginLayout();
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        // The natural width is narrowed from Qt's floating type to float and may come out slightly
        // smaller. Without the slack, wrapping a text at its own measured width could push its
        // last word to a new line.
        line.setLineWidth(wrapWidth > 0 ? wrapWidth + kWrapSlack : 1e6);
    }
    layout->endLayout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        LaidLine l;
        l.layout = layout;
        l.index = i;
        l.width = static_cast<float>(layout->lineAt(i).naturalTextWidth());
        l.ascent = static_cast<float>(layout->lineAt(i).ascent());
        out.push_back(std::move(l));
    }
}

}  // namespace

// One pass from left to right: known tags are taken out, everything else is copied, and ranges are
// counted in the output. "a<b>bc</b>" gives the text "abc" with bold at start 1, length 2.
RichText ParseRichText(const QString& text, bool rich) {
    RichText out;
    if (!rich || !text.contains(QLatin1Char('<'))) {
        out.plain = text;
        return out;
    }
    out.plain.reserve(text.size());
    std::vector<OpenTag> open;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('<')) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), i + 1);
            if (close > i) {
                bool closing = false;
                TagKind kind{};
                QTextCharFormat format;
                if (ParseTag(text.mid(i + 1, close - i - 1), &closing, &kind, &format)) {
                    if (!closing) {
                        open.push_back({kind, out.plain.size(), format});
                        i = close + 1;
                        continue;
                    }
                    // The nearest open tag of the same kind is closed, so kinds may cross:
                    // <b><i>x</b>y</i> gives bold on x and italic on xy.
                    auto it = std::find_if(open.rbegin(), open.rend(),
                                           [&](const OpenTag& t) { return t.kind == kind; });
                    if (it != open.rend()) {
                        const qsizetype length = out.plain.size() - it->start;
                        if (length > 0)
                            out.formats.push_back(
                                {static_cast<int>(it->start), static_cast<int>(length), it->format});
                        // A reverse iterator's base() points one element further on, so the step
                        // with std::next is needed to erase the tag that was found.
                        open.erase(std::next(it).base());
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // A '<' that begins no known tag lands here too. Only that one character is copied, so a
        // tag inside the same stretch is still found: "a<c<b>d</b>" gives "a<cd" with d in bold.
        out.plain.append(text[i]);
        ++i;
    }
    // A tag left open holds to the end of the text.
    for (const auto& t : open) {
        const qsizetype length = out.plain.size() - t.start;
        if (length > 0)
            out.formats.push_back({static_cast<int>(t.start), static_cast<int>(length), t.format});
    }
    // Outer tags first, so that inner ones win where they overlap.
    std::stable_sort(out.formats.begin(), out.formats.end(), [](const auto& a, const auto& b) {
        return a.start != b.start ? a.start < b.start : a.length > b.length;
    });
    return out;
}

std::shared_ptr<const LaidText> TextEngine::Build(const QString& source, const platform::TextStyle& style,
                                                  float wrapWidth) {
    const RichText text = ParseRichText(source, style.richText);
    const QFont font = fonts_.MakeFont(style.font.get(), style.fontSize, style.fontStyle);
    const QFontMetricsF metrics(font);

    auto laid = std::make_shared<LaidText>();
    laid->ascent = static_cast<float>(metrics.ascent());
    // The line spacing is a factor on the font's own height, not an amount added to it.
    laid->pitch = static_cast<float>(metrics.height()) * style.lineSpacing;
    // An empty text, or one made of tags alone, has no lines and a width and height of 0; ascent
    // and pitch are set all the same.
    if (text.plain.isEmpty()) return laid;

    qsizetype from = 0;
    // The comparison includes the end of the text, so a closing newline adds an empty last line:
    // "a\n" has two lines.
    while (from <= text.plain.size()) {
        qsizetype to = text.plain.indexOf(QLatin1Char('\n'), from);
        if (to < 0) to = text.plain.size();
        qsizetype cut = to;
        // Takes the carriage return of a CR LF ending out of the drawn line.
        if (cut > from && text.plain[cut - 1] == QLatin1Char('\r')) --cut;
        if (HasDisplayOrderChar(text.plain, from, cut))
            BreakDisplayOrder(text, from, cut, font, wrapWidth, laid->lines);
        else
            BreakLogical(text, from, cut, font, wrapWidth, laid->lines);
        from = to + 1;
    }
    for (const auto& l : laid->lines) laid->width = std::max(laid->width, l.width);
    const auto n = static_cast<float>(laid->lines.size());
    // The pitch counts only between lines. Three lines of a font 20 high with spacing 1.5 have a
    // pitch of 30 and a height of 2 * 30 + 20 = 80. Size tags do not change this: the label's own
    // font sets the height.
    laid->height = (n - 1) * laid->pitch + static_cast<float>(metrics.height());
    return laid;
}

std::shared_ptr<const LaidText> TextEngine::Layout(std::string_view text, const platform::TextStyle& style,
                                                   float wrapWidth) {
    // Negative, infinite and NaN widths all mean no wrapping; turning them into 0 lets them share
    // one cache entry.
    if (wrapWidth < 0 || !std::isfinite(wrapWidth)) wrapWidth = 0;
    // Key: the style's fields in bytes, then the font's name, then the text.
    struct Head {
        int size;
        int fontStyle;
        float spacing;
        float wrap;
        bool rich;
    } head{style.fontSize, static_cast<int>(style.fontStyle), style.lineSpacing, wrapWidth, style.richText};
    // The font enters the key by name only, so results made earlier stay in use for that name
    // until the cache is cleared.
    const std::string_view fontName = style.font ? std::string_view(style.font->name) : std::string_view();
    key_.clear();
    // The fields are appended one by one, because the padding bytes of the struct have no fixed
    // value and would make equal styles miss each other.
    key_.append(reinterpret_cast<const char*>(&head.size), sizeof head.size);
    key_.append(reinterpret_cast<const char*>(&head.fontStyle), sizeof head.fontStyle);
    key_.append(reinterpret_cast<const char*>(&head.spacing), sizeof head.spacing);
    key_.append(reinterpret_cast<const char*>(&head.wrap), sizeof head.wrap);
    key_.push_back(head.rich ? '\1' : '\0');
    key_.append(fontName);
    // Ends the name, so that font "A" with text "Bc" and font "AB" with text "c" get different
    // keys.
    key_.push_back('\0');
    key_.append(text);
    if (auto it = cache_.find(key_); it != cache_.end()) return it->second;

    auto laid = Build(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), style, wrapWidth);
    // At the limit the whole cache goes at once. Results that callers still hold stay valid
    // through their shared pointers.
    if (cache_.size() >= kMaxCached) cache_.clear();
    cache_.emplace(key_, laid);
    return laid;
}

platform::Vector2 TextEngine::Measure(std::string_view text, const platform::TextStyle& style,
                                      float wrapWidth) {
    const auto laid = Layout(text, style, wrapWidth);
    return {laid->width, laid->height};
}

}  // namespace desktop
