/*
 * Sizes and positions the elements of each canvas from their layout components, in one walk from
 * the root down. Place lets an element's fitter set its size, has its layout group position the
 * children, then descends into them. The sizes it asks for come from PrefW and PrefH, which work
 * bottom-up over the subtree. Their results sit in the element's memo and count only while its
 * pass number equals g_pass, so an entry point raises g_pass before asking for a size. Text sizes
 * outlive a pass: they stay in a memo per element and in a shared map keyed by the measuring
 * inputs.
 */
#include "platform/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "platform/Element.h"

namespace engine {

using namespace platform;

namespace {

// --- Measured text sizes, by (measurer, text, style, wrap width) ---

struct MeasureKeyView {
    // The view borrows the text and the font from the component being measured, so it serves a
    // lookup only; the map stores a MeasureKey, which owns both.
    const ITextMeasurer* measurer;
    std::string_view text;
    const Font* font;
    int fontSize;
    FontStyle fontStyle;
    bool richText;
    float lineSpacing;
    // Not negative: MeasureText clamps it. Unwrapped text is measured with 0.
    float width;
};

// Owning form of the key, as stored in the map. View() lends its contents to the one hash and the
// one comparison that both forms share.
struct MeasureKey {
    const ITextMeasurer* measurer;
    std::string text;
    std::shared_ptr<Font> font;  // held, so that its address cannot be reused by another font
    int fontSize;
    FontStyle fontStyle;
    bool richText;
    float lineSpacing;
    float width;
    MeasureKeyView View() const {
        return {measurer, text, font.get(), fontSize, fontStyle, richText, lineSpacing, width};
    }
};

struct MeasureHash {
    using is_transparent = void;
    // Both overloads must give the same hash for the same content, or a lookup by view would miss
    // the stored key; the other one therefore forwards here.
    std::size_t operator()(const MeasureKeyView& k) const {
        std::size_t h = std::hash<std::string_view>{}(k.text);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<const void*>{}(k.measurer));
        mix(std::hash<const void*>{}(k.font));
        // Packs three small fields into one number: size 20, style 1 and rich text give 160 + 2 +
        // 1 = 163. An overlap would only cost an extra comparison, since MeasureEq checks each
        // field.
        mix(static_cast<std::size_t>(k.fontSize) * 8 + static_cast<std::size_t>(k.fontStyle) * 2 +
            k.richText);
        mix(std::hash<float>{}(k.lineSpacing));
        mix(std::hash<float>{}(k.width));
        return h;
    }
    std::size_t operator()(const MeasureKey& k) const { return (*this)(k.View()); }
};

// Together with the same marker in MeasureHash, is_transparent lets find() take a MeasureKeyView,
// so a hit copies no string and touches no font reference count.
struct MeasureEq {
    using is_transparent = void;
    // The text comes last, so that a difference in a cheap field settles the matter before any
    // characters are compared.
    static bool Same(const MeasureKeyView& a, const MeasureKeyView& b) {
        return a.measurer == b.measurer && a.font == b.font && a.fontSize == b.fontSize &&
               a.fontStyle == b.fontStyle && a.richText == b.richText && a.lineSpacing == b.lineSpacing &&
               a.width == b.width && a.text == b.text;
    }
    bool operator()(const MeasureKey& a, const MeasureKey& b) const { return Same(a.View(), b.View()); }
    bool operator()(const MeasureKeyView& a, const MeasureKey& b) const { return Same(a, b.View()); }
    bool operator()(const MeasureKey& a, const MeasureKeyView& b) const { return Same(a.View(), b); }
};

// Bounded: when full it starts over, which keeps memory flat however long the chat grows.
constexpr std::size_t kMaxMeasured = 8192;
std::unordered_map<MeasureKey, Vector2, MeasureHash, MeasureEq>& Measured() {
    static std::unordered_map<MeasureKey, Vector2, MeasureHash, MeasureEq> cache;
    return cache;
}

// Null without a World or without a measurer service; MeasureText then reports failure.
ITextMeasurer* Measurer() {
    auto* w = World::CurrentOrNull();
    return w ? w->Svc().textMeasurer : nullptr;
}

// True if the memo was filled from exactly these inputs. The memo holds its own copy of the text
// and font, so a later change to the component shows up here as a difference.
bool SameInput(const TextMemo& m, const ITextMeasurer* measurer, const Text& t, float width) {
    return m.measurer == measurer && m.width == width && m.font == t.font && m.fontSize == t.fontSize &&
           m.fontStyle == t.fontStyle && m.richText == t.richText && m.lineSpacing == t.lineSpacing &&
           m.text == t.text;
}

// The element's own memo first (one string comparison), then the shared cache, then the measurer.
bool MeasureText(const Element& e, const Text& t, float wrapWidth, Vector2& out) {
    // On failure `out` stays unset and the caller moves on to the image or the current size.
    ITextMeasurer* m = Measurer();
    if (!m) return false;
    const float width = std::max(0.0f, wrapWidth);
    LayoutMemo& memo = MemoAccess::Of(e);
    // Two slots, because a pass may ask the same wrapped text for its natural width and then for
    // its height at a given width; with one slot the two questions would evict each other.
    TextMemo& slot = width == 0 ? memo.natural : memo.wrapped;
    if (SameInput(slot, m, t, width)) {
        out = slot.size;
        return true;
    }
    const MeasureKeyView view{m,           t.text,     t.font.get(),  t.fontSize,
                              t.fontStyle, t.richText, t.lineSpacing, width};
    auto& cache = Measured();
    if (auto it = cache.find(view); it != cache.end()) {
        out = it->second;
    } else {
        out = m->Measure(t.text, t.Style(), width);
        // Clearing before the insert keeps the new entry. The result is already copied to `out`,
        // so it does not depend on the map.
        if (cache.size() >= kMaxMeasured) cache.clear();
        cache.emplace(
            MeasureKey{m, t.text, t.font, t.fontSize, t.fontStyle, t.richText, t.lineSpacing, width}, out);
    }
    slot = {m, t.text, t.font, t.fontSize, t.fontStyle, t.richText, t.lineSpacing, width, out};
    return true;
}

// --- Preferred sizes ---

// The current layout pass: preferred sizes computed in it are kept until it ends.
std::uint64_t g_pass = 0;

// An element without a LayoutElement takes part in its parent's layout.
bool Ignored(const Parts& p) {
    auto* le = On(p.overrides);
    return le && le->ignoreLayout;
}

// Calls f(child, parts) for each child that a layout group arranges: active, alive, not opted out.
template <class F>
void ForLaidOut(const Element& e, F&& f) {
    for (auto& c : e.Children()) {
        if (!c->ActiveSelf() || c->IsDestroyed()) continue;
        const Parts& p = PartsOf(*c);
        if (!Ignored(p)) f(*c, p);
    }
}

// Counts through the same filter that ArrangeGrid places with, so the number of cells matches the
// children that get one.
int CountLaidOut(const Element& e) {
    int n = 0;
    ForLaidOut(e, [&](const Element&, const Parts&) { ++n; });
    return n;
}

// Declared early because the recursion is mutual: a group's preferred size asks for its
// children's, which may be groups themselves.
float PrefW(const Element& e, const Parts& p);
float PrefH(const Element& e, const Parts& p, float width);

bool FitsWidth(const Parts& p) {
    auto* f = On(p.fitter);
    return f && f->horizontalFit == FitMode::PreferredSize;
}
bool FitsHeight(const Parts& p) {
    auto* f = On(p.fitter);
    return f && f->verticalFit == FitMode::PreferredSize;
}

// Size along an axis that the parent's layout does not control: the child's own fitter decides, else
// its current size.
float OwnW(const Element& c, const Parts& p) {
    return FitsWidth(p) ? PrefW(c, p) : SizeOf(c).x;
}
// The width only matters if the fitter asks for a preferred height, as wrapped text gets taller
// when narrower.
float OwnH(const Element& c, const Parts& p, float width) {
    return FitsHeight(p) ? PrefH(c, p, width) : SizeOf(c).y;
}

// With 300 of inner width, a controlled child that prefers 120 gets 300 if expanded and 120 if
// not; one that prefers 400 is cut to 300. A child whose width is not controlled may stick out.
float ChildWidth(const VerticalLayout& v, const Element& c, const Parts& p, float inner) {
    if (!v.childControlWidth) return OwnW(c, p);
    return v.childForceExpandWidth ? inner : std::min(PrefW(c, p), inner);
}

// Takes the width the child will really get, so ChildWidth has to be worked out first.
float ChildHeight(const VerticalLayout& v, const Element& c, const Parts& p, float width) {
    return v.childControlHeight ? PrefH(c, p, width) : OwnH(c, p, width);
}

// The widest child decides. Nothing is clamped here, since the group's own width is the very thing
// being asked for.
float VerticalPrefW(const Element& e, const VerticalLayout& v) {
    float w = 0;
    ForLaidOut(e, [&](const Element& c, const Parts& p) {
        w = std::max(w, v.childControlWidth ? PrefW(c, p) : OwnW(c, p));
    });
    return v.padding.left + v.padding.right + w;
}

float VerticalPrefH(const Element& e, const VerticalLayout& v, float width) {
    // The same inner width as in ArrangeVertical, so the preferred height agrees with the stack
    // that is later placed at this width.
    const float inner = std::max(0.0f, width - v.padding.left - v.padding.right);
    float h = 0;
    int n = 0;
    ForLaidOut(e, [&](const Element& c, const Parts& p) {
        h += ChildHeight(v, c, p, ChildWidth(v, c, p, inner));
        ++n;
    });
    // Spacing goes between children only: three of height 40 with spacing 5 and padding 10 above
    // and below need 20 + 120 + 10 = 150.
    return v.padding.top + v.padding.bottom + h + (n > 1 ? v.spacing * static_cast<float>(n - 1) : 0.0f);
}

// Rounds up: 7 cells in lines of 3 take (7 + 2) / 3 = 3 lines. A divisor of zero or less returns
// the count itself.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

int FittingCells(float inner, float cell, float spacing) {
    // A step of zero or less cannot be divided by, so one cell is assumed.
    if (cell + spacing <= 0) return 1;
    // The last cell has no spacing after it, hence the extra spacing on the room: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 stops float rounding from losing
    // a cell that fits exactly. At least 1 is returned, so callers can divide by it.
    return std::max(1, static_cast<int>(std::floor((inner + spacing + 0.001f) / (cell + spacing))));
}

// Columns of a grid of n cells whose inner width is `inner`.
int GridColumns(const GridLayout& g, int n, float inner) {
    switch (g.constraint) {
        case GridConstraint::FixedColumnCount:
            return std::max(1, g.constraintCount);
        case GridConstraint::FixedRowCount:
            // Seven cells in 3 rows need 3 columns. The outer max keeps one column for an empty
            // grid.
            return std::max(1, CeilDiv(n, std::max(1, g.constraintCount)));
        case GridConstraint::Flexible:
            break;
    }
    return FittingCells(inner, g.cellSize.x, g.spacing.x);
}

// Zero cells must give 0, otherwise the gap term would become minus one spacing.
float Span(int cells, float cell, float spacing) {
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing : 0.0f;
}

float GridPrefW(const Element& e, const GridLayout& g) {
    const int n = CountLaidOut(e);
    int cols = 0;
    switch (g.constraint) {
        case GridConstraint::FixedColumnCount:
            cols = std::max(1, g.constraintCount);
            break;
        case GridConstraint::FixedRowCount:
            cols = CeilDiv(n, std::max(1, g.constraintCount));
            break;
        case GridConstraint::Flexible:
            // The available width is unknown when the preferred width is asked for, so the grid
            // aims at a square: 7 cells give ceil(2.65) = 3 columns.
            cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            break;
    }
    return g.padding.left + g.padding.right + Span(cols, g.cellSize.x, g.spacing.x);
}

float GridPrefH(const Element& e, const GridLayout& g, float width) {
    const int n = CountLaidOut(e);
    // A fixed row count takes its full height even with fewer children. Otherwise rows follow from
    // the columns: 7 cells in 3 columns make 3 rows.
    const int rows = g.constraint == GridConstraint::FixedRowCount
                         ? std::max(1, g.constraintCount)
                         : CeilDiv(n, GridColumns(g, n, width - g.padding.left - g.padding.right));
    return g.padding.top + g.padding.bottom + Span(rows, g.cellSize.y, g.spacing.y);
}

float ComputePrefW(const Element& e, const Parts& p) {
    // The first source that applies wins: an explicit override, the layout group, text, sprite,
    // and finally the current size. A negative override means unset.
    auto* le = On(p.overrides);
    float w;
    Vector2 measured;
    if (le && le->preferredWidth >= 0)
        w = le->preferredWidth;
    else if (auto* v = On(p.vertical))
        w = VerticalPrefW(e, *v);
    else if (auto* g = On(p.grid))
        w = GridPrefW(e, *g);
    else if (auto* t = On(p.text); t && MeasureText(e, *t, 0, measured))
        w = measured.x;
    else if (auto* i = On(p.image); i && i->sprite)
        w = i->sprite->rect.width;
    else
        w = SizeOf(e).x;
    // The cap comes last, so it also limits an explicit preferred width.
    if (le && le->maxWidth >= 0) w = std::min(w, le->maxWidth);
    return w;
}

float ComputePrefH(const Element& e, const Parts& p, float width) {
    // Same order of sources as for the width. Text that does not wrap is measured with width 0,
    // whatever width was passed in.
    auto* le = On(p.overrides);
    float h;
    Vector2 measured;
    if (le && le->preferredHeight >= 0)
        h = le->preferredHeight;
    else if (auto* v = On(p.vertical))
        h = VerticalPrefH(e, *v, width);
    else if (auto* g = On(p.grid))
        h = GridPrefH(e, *g, width);
    else if (auto* t = On(p.text); t && MeasureText(e, *t, t->wrap ? width : 0, measured))
        h = measured.y;
    else if (auto* i = On(p.image); i && i->sprite)
        h = i->sprite->rect.height;
    else
        h = SizeOf(e).y;
    // The floor applies to an explicit preferred height too: preferred 30 with minimum 44 gives
    // 44.
    if (le && le->minHeight >= 0) h = std::max(h, le->minHeight);
    return h;
}

float PrefW(const Element& e, const Parts& p) {
    LayoutMemo& m = MemoAccess::Of(e);
    // Without this memo each level of nested groups would measure its whole subtree again, as both
    // the parent's preferred size and its arranging ask for the same values.
    if (m.widthPass != g_pass) {
        m.preferredWidth = ComputePrefW(e, p);
        m.widthPass = g_pass;
    }
    return m.preferredWidth;
}

float PrefH(const Element& e, const Parts& p, float width) {
    LayoutMemo& m = MemoAccess::Of(e);
    // Only the latest width is remembered; asking for another one in the same pass recomputes and
    // replaces it.
    if (m.heightPass != g_pass || m.heightFor != width) {
        m.preferredHeight = ComputePrefH(e, p, width);
        m.heightPass = g_pass;
        m.heightFor = width;
    }
    return m.preferredHeight;
}

// --- Placement ---

// Puts a laid-out child at (x, y) from its parent's upper-left corner (y downwards), sized w by h.
// Anchoring at that corner makes the position independent of the child's previous anchors.
void PlaceChild(Element& child, float x, float y, float w, float h) {
    auto& r = child.Rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {0, 1};
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the size
    // itself.
    r.sizeDelta = {w, h};
    // The position is that of the pivot, with y upwards: a 100 by 40 child at (10, 20) with a
    // centred pivot lands at (60, -40).
    r.anchoredPosition = {x + w * r.pivot.x, -(y + h * (1 - r.pivot.y))};
}

// Fractions of the free room that go before the block: 0, 0.5 or 1 across and down.
float AlignX(TextAnchor a) {
    // Relies on the anchor values running in rows of three: value 5 gives 5 % 3 = 2, so 1 across,
    // and 5 / 3 = 1, so 0.5 down.
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float AlignY(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

// The element is not owned; the pointer is meant for the ArrangeVertical call that stored it.
struct Slot {
    Element* element;
    Vector2 size;
};

void ArrangeVertical(Element& e, const VerticalLayout& v, Vector2 size) {
    const float inner = std::max(0.0f, size.x - v.padding.left - v.padding.right);
    // Reused between calls: arranging never nests (preferred sizes do not arrange).
    static std::vector<Slot> slots;
    // Sizes are gathered before anything is placed, because the first child's position depends on
    // the total height.
    slots.clear();
    float total = 0;
    ForLaidOut(e, [&](Element& c, const Parts& p) {
        const float w = ChildWidth(v, c, p, inner);
        slots.push_back({&c, {w, ChildHeight(v, c, p, w)}});
        total += slots.back().size.y;
    });
    if (slots.size() > 1) total += v.spacing * static_cast<float>(slots.size() - 1);
    const float innerH = size.y - v.padding.top - v.padding.bottom;
    // With 200 of room, a total of 150 and middle alignment, the stack starts 25 below the
    // padding. If the children need more than the room, the difference is negative and the
    // overflow spreads by the same fraction.
    float y = v.padding.top + (innerH - total) * AlignY(v.childAlignment);
    for (const Slot& s : slots) {
        PlaceChild(*s.element, v.padding.left + (inner - s.size.x) * AlignX(v.childAlignment), y, s.size.x,
                   s.size.y);
        y += s.size.y + v.spacing;
    }
}

void ArrangeGrid(Element& e, const GridLayout& g, Vector2 size) {
    const int n = CountLaidOut(e);
    // From here on n is at least 1, which keeps perLine at 1 or more for the divisions below.
    if (n == 0) return;
    const float innerW = size.x - g.padding.left - g.padding.right;
    const float innerH = size.y - g.padding.top - g.padding.bottom;
    int cols, rows;
    if (g.constraint == GridConstraint::Flexible && g.startAxis == GridAxis::Vertical) {
        // A flexible grid filled downwards is limited by its height, so the rows are fitted first
        // and the columns follow.
        rows = FittingCells(innerH, g.cellSize.y, g.spacing.y);
        cols = CeilDiv(n, rows);
    } else {
        cols = GridColumns(g, n, innerW);
        rows =
            g.constraint == GridConstraint::FixedRowCount ? std::max(1, g.constraintCount) : CeilDiv(n, cols);
    }
    // Cells along the start axis before the next row (or column) begins; the filled block is aligned.
    const bool across = g.startAxis == GridAxis::Horizontal;
    const int perLine = across ? cols : rows;
    // Counts only occupied cells, so a short line is aligned as a block: 2 children in a grid of 3
    // columns, filled across, are centred as two cells.
    const int usedCols = across ? std::min(cols, n) : CeilDiv(n, perLine);
    const int usedRows = across ? CeilDiv(n, perLine) : std::min(rows, n);
    const float x0 =
        g.padding.left + (innerW - Span(usedCols, g.cellSize.x, g.spacing.x)) * AlignX(g.childAlignment);
    const float y0 =
        g.padding.top + (innerH - Span(usedRows, g.cellSize.y, g.spacing.y)) * AlignY(g.childAlignment);
    int i = 0;
    ForLaidOut(e, [&](Element& c, const Parts&) {
        // With 3 cells per line, child 5 goes to column 2, row 1 when filling across, and to
        // column 1, row 2 when filling down.
        const int col = across ? i % perLine : i / perLine;
        const int row = across ? i / perLine : i % perLine;
        // Each child gets the grid's cell size; its own preferred size is not consulted.
        PlaceChild(c, x0 + static_cast<float>(col) * (g.cellSize.x + g.spacing.x),
                   y0 + static_cast<float>(row) * (g.cellSize.y + g.spacing.y), g.cellSize.x, g.cellSize.y);
        ++i;
    });
}

// Whether the layout group of an element (its parts `p`) drives the width and height of its children.
void Drives(const Parts& p, bool& w, bool& h) {
    // Place skips a child's fitter on the driven axes, or the fitter would overwrite the size the
    // group has just assigned.
    w = h = false;
    if (auto* v = On(p.vertical)) {
        w = v->childControlWidth;
        h = v->childControlHeight;
    } else if (On(p.grid)) {
        w = h = true;
    }
}

// Top-down: the element's own fitter (on the axes its parent does not drive), then its layout group,
// then its children. Preferred sizes are computed bottom-up on the way and kept for the pass.
void Place(Element& e, const Parts& p, bool drivenW, bool drivenH, Vector2 parentSize) {
    // The parent's size comes down with the walk, so no element's size is worked out from the root.
    if (FitsWidth(p) && !drivenW) e.Rect().SetSizeWithCurrentAnchors(true, PrefW(e, p));
    // Runs after the width is set, because the height of wrapped text depends on it; SizeUnder
    // reads that new width.
    if (FitsHeight(p) && !drivenH)
        e.Rect().SetSizeWithCurrentAnchors(false, PrefH(e, p, SizeUnder(e, parentSize).x));
    // A vertical group takes precedence over a grid, as it does in the preferred sizes and in
    // Drives.
    if (auto* v = On(p.vertical))
        ArrangeVertical(e, *v, SizeUnder(e, parentSize));
    else if (auto* g = On(p.grid))
        ArrangeGrid(e, *g, SizeUnder(e, parentSize));
    const Vector2 size = SizeUnder(e, parentSize);
    bool w, h;
    Drives(p, w, h);
    for (auto& c : e.Children()) {
        if (!c->ActiveSelf() || c->IsDestroyed()) continue;
        const Parts& cp = PartsOf(*c);
        // A child that opted out is still visited, so its own fitter and group work, but the
        // parent drives neither of its axes.
        const bool laidOut = !Ignored(cp);
        Place(*c, cp, w && laidOut, h && laidOut, size);
    }
}

}  // namespace

void ResetLayoutCaches() {
    // Also releases the fonts held by the keys. The memos inside the elements are left as they
    // are.
    Measured().clear();
}

void UpdateLayouts(World& world) {
    // One increment outdates the preferred sizes in all memos at once, with no walk to reset them.
    ++g_pass;
    for (auto& root : world.Roots())
        if (root->ActiveSelf() && !root->IsDestroyed())
            Place(*root, PartsOf(*root), false, false, ScreenSizeInPixels());
}

}  // namespace engine

namespace platform {

// Starts a new pass, because content may have changed since the last one. Only measures: no rect
// is altered.
float PreferredWidth(Element& e) {
    ++engine::g_pass;
    return engine::PrefW(e, engine::PartsOf(e));
}

// `width` is the width to assume for the element, which need not be its current one.
float PreferredHeight(Element& e, float width) {
    ++engine::g_pass;
    return engine::PrefH(e, engine::PartsOf(e), width);
}

void RebuildLayoutNow(Element& root) {
    if (root.IsDestroyed()) return;
    ++engine::g_pass;
    const engine::Parts& p = engine::PartsOf(root);
    // The walk starts in mid-tree, so what the parent drives has to be looked up here. On a driven
    // axis the root keeps the size it has; an inactive or opted-out root is left to its own
    // fitter.
    bool w = false, h = false;
    if (root.Parent() && root.ActiveSelf() && !engine::Ignored(p))
        engine::Drives(engine::PartsOf(*root.Parent()), w, h);
    engine::Place(root, p, w, h,
                  root.Parent() ? engine::SizeOf(*root.Parent()) : engine::ScreenSizeInPixels());
}

}  // namespace platform
