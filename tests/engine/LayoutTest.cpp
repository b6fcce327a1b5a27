/*
 * Checks where grid and vertical layouts put their children, how fitters and layout elements
 * decide sizes, and when a layout is worked out again. A test builds a panel under the canvas,
 * fills it, and has the layout computed by running a frame or at once with RebuildLayoutNow;
 * rectangles are read only after that step. The expected text sizes follow from 10 units for a
 * character and 20 for a line, so they can be worked out by hand.
 */
#include <vector>

#include "engine/UiTestWorld.h"

namespace uitest {
namespace {

using platform::ContentSizeFitter;
using platform::FitMode;
using platform::GridAxis;
using platform::GridConstraint;
using platform::GridLayout;
using platform::LayoutElement;
using platform::Padding;
using platform::TextAnchor;
using platform::VerticalLayout;

class LayoutTest : public UiTest {
protected:
    // Upper-left corner of `e` measured from the upper-left corner of `frame`, x right and y down, in
    // canvas units: what a reader sees, whatever anchors the layout chose.
    static Vector2 FromTopLeft(const Element& frame, const Element& e) {
        Vector2 f[4], c[4];
        frame.Rect().WorldCorners(f);
        e.Rect().WorldCorners(c);
        // Corner 1 is the upper left. World corners are in screen pixels with y up, so dividing by
        // the canvas scale of 1.5 gives units, and the swapped y difference makes down positive.
        return {(c[1].x - f[1].x) / 1.5f, (f[1].y - c[1].y) / 1.5f};
    }

    // A panel `width` units wide hung from the top of the canvas.
    std::shared_ptr<Element> TopPanel(float width, float height) {
        auto e = Element::Create("panel", canvas.get());
        auto& r = e->Rect();
        // With anchors and pivot all at the top centre, sizeDelta is the plain size, and a height
        // set later by a fitter grows downwards while the top edge stays put.
        r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1};
        r.sizeDelta = {width, height};
        return e;
    }
};

TEST_F(LayoutTest, GridPlacesCellsInOrder) {
    struct Case {
        const char* name;
        float width;
        Vector2 cell, spacing;
        Padding padding;
        GridAxis axis;
        GridConstraint constraint;
        int count;
        TextAnchor alignment;
        int children;
        std::vector<Vector2> expected;  // upper-left corners from the panel's upper-left corner
    };
    // In the first case 3 * 200 + 2 * 20 = 640 fits into 720, while a fourth column would need
    // 860. The spare 80 is halved, so the block starts at 40, and rows follow every 80 + 30 = 110.
    // The seventh cell lines up with the block and is not centred on its own. In the second, 4 *
    // 100 + 3 * 10 = 430 has to count as fitting 430. In the third, five columns would fit, but
    // three cells form a block of 300 that starts at 500 - 300 = 200.
    const std::vector<Case> cases = {
        {"chooser: three columns fit, block centred, rows below a 220 inset",
         720,
         {200, 80},
         {20, 30},
         {0, 0, 220, 0},
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         0,
         TextAnchor::UpperCenter,
         7,
         {{40, 220}, {260, 220}, {480, 220}, {40, 330}, {260, 330}, {480, 330}, {40, 440}}},
        {"columns that fit exactly",
         430,
         {100, 50},
         {10, 10},
         {},
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         0,
         TextAnchor::UpperLeft,
         5,
         {{0, 0}, {110, 0}, {220, 0}, {330, 0}, {0, 60}}},
        {"right-aligned partial row block",
         500,
         {100, 50},
         {0, 0},
         {},
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         0,
         TextAnchor::UpperRight,
         3,
         {{200, 0}, {300, 0}, {400, 0}}},
        {"fixed columns with left and top padding",
         720,
         {100, 50},
         {5, 5},
         {15, 0, 7, 0},
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         2,
         TextAnchor::UpperLeft,
         3,
         {{15, 7}, {120, 7}, {15, 62}}},
        {"vertical start axis fills columns first",
         720,
         {100, 50},
         {10, 10},
         {},
         GridAxis::Vertical,
         GridConstraint::FixedRowCount,
         2,
         TextAnchor::UpperLeft,
         5,
         {{0, 0}, {0, 60}, {110, 0}, {110, 60}, {220, 0}}},
    };
    for (const auto& c : cases) {
        auto panel = TopPanel(c.width, 1000);
        auto grid = panel->AddComponent<GridLayout>();
        grid->cellSize = c.cell;
        grid->spacing = c.spacing;
        grid->padding = c.padding;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->childAlignment = c.alignment;
        std::vector<std::shared_ptr<Element>> cells;
        for (int i = 0; i < c.children; ++i) cells.push_back(Element::Create("cell", panel.get()));
        platform::RebuildLayoutNow(*panel);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string what = std::string(c.name) + ", cell " + std::to_string(i);
            ExpectNear(FromTopLeft(*panel, *cells[i]), c.expected[i], what);
            ExpectNear(cells[i]->Rect().Size(), c.cell, what);
        }
        // The next panel hangs from the same place, so the finished one is switched off.
        panel->SetActive(false);
    }
}

TEST_F(LayoutTest, GridSkipsInactiveAndIgnoredChildrenAndFitsItsHeight) {
    auto panel = TopPanel(330, 0);
    auto grid = panel->AddComponent<GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 30};
    grid->padding = {0, 0, 220, 20};
    auto fitter = panel->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    std::vector<std::shared_ptr<Element>> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(Element::Create("cell", panel.get()));
    cells[1]->SetActive(false);
    cells[2]->AddComponent<LayoutElement>()->ignoreLayout = true;
    // Cells 1 and 2 leave no gap, so cells 0, 3, 4 and 5 fill the grid. Three columns fit, as 3 *
    // 100 + 2 * 10 = 320 is within 330. Cell 3 lands in the second column at x 110, and cell 5
    // opens the second row at y 220 + 50 + 30 = 300.
    Frame();
    ExpectNear(FromTopLeft(*panel, *cells[3]), {110, 220});
    ExpectNear(FromTopLeft(*panel, *cells[5]), {0, 300});
    // Four cells in two rows of three: 220 + 50 + 30 + 50 + 20.
    EXPECT_NEAR(panel->Rect().Size().y, 370, 1e-3);
}

// Content of a chat: texts in a vertical layout whose height follows what it holds.
TEST_F(LayoutTest, VerticalLayoutWithFittedHeightAndMeasuredTexts) {
    auto content = TopPanel(400, 0);
    auto layout = content->AddComponent<VerticalLayout>();
    layout->padding = {10, 10, 10, 10};
    layout->spacing = 5;
    layout->childForceExpandWidth = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;

    auto shortLine = Element::Create("short", content.get());
    AddText(*shortLine, "hello");
    // The hidden text takes up neither height nor spacing: the capped text starts at 10 + 20 + 5 =
    // 35, right after the short line.
    auto hidden = Element::Create("hidden", content.get());
    AddText(*hidden, "not laid out");
    hidden->SetActive(false);
    auto capped = Element::Create("capped", content.get());
    AddText(*capped, std::string(60, 'x'));
    capped->AddComponent<LayoutElement>()->maxWidth = 300;
    // A bubble: padding around a label, capped; the label wraps at what is left inside.
    auto bubble = Element::Create("bubble", content.get());
    auto inner = bubble->AddComponent<VerticalLayout>();
    inner->padding = {8, 8, 8, 8};
    bubble->AddComponent<LayoutElement>()->maxWidth = 200;
    auto label = Element::Create("label", bubble.get());
    AddText(*label, std::string(40, 'y'));

    Frame();
    struct Expect {
        const Element* e;
        Vector2 at, size;
    };
    // Heights depend on widths, so widths are settled first, from the outside in. The bubble is
    // capped at 200, its padding leaves the label 200 - 16 = 184, and only then can 40 characters
    // be broken into lines of 18, 18 and 4. That gives the label 60 and the bubble 60 + 16 = 76.
    const std::vector<Expect> expected = {
        {shortLine.get(), {10, 10}, {50, 20}},
        {capped.get(), {10, 35}, {300, 40}},  // 30 characters a line: two lines
        {bubble.get(), {10, 80}, {200, 76}},  // label 184 wide: 18 a line, three lines, plus padding
    };
    for (auto& x : expected) {
        ExpectNear(FromTopLeft(*content, *x.e), x.at, x.e->Name());
        ExpectNear(x.e->Rect().Size(), x.size, x.e->Name());
    }
    ExpectNear(FromTopLeft(*bubble, *label), {8, 8});
    ExpectNear(label->Rect().Size(), {184, 60});
    EXPECT_NEAR(content->Rect().Size().y, 10 + 20 + 5 + 40 + 5 + 76 + 10, 1e-3);
}

TEST_F(LayoutTest, VerticalLayoutAlignsAndExpandsChildren) {
    struct Case {
        TextAnchor alignment;
        bool forceExpand;
        float x, width;
    };
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, false, 10, 50},
        {TextAnchor::UpperCenter, false, 175, 50},
        {TextAnchor::UpperRight, false, 340, 50},
        {TextAnchor::UpperRight, true, 10, 380},
    };
    for (const auto& c : cases) {
        auto panel = TopPanel(400, 300);
        auto layout = panel->AddComponent<VerticalLayout>();
        layout->padding = {10, 10, 0, 0};
        layout->childAlignment = c.alignment;
        layout->childForceExpandWidth = c.forceExpand;
        auto line = Element::Create("line", panel.get());
        AddText(*line, "hello");
        platform::RebuildLayoutNow(*panel);
        ExpectNear(FromTopLeft(*panel, *line), {c.x, 0});
        EXPECT_NEAR(line->Rect().Size().x, c.width, 1e-3);
        panel->SetActive(false);
    }
}

// One element gains sources of size step by step, and each takes over from the one before: its own
// rectangle, the sprite, then the overrides. The second argument of PreferredHeight is the width
// available, which matters for text that wraps.
TEST_F(LayoutTest, PreferredSizes) {
    auto e = Element::Create("e", canvas.get());
    e->Rect().sizeDelta = {33, 44};
    ExpectNear({platform::PreferredWidth(*e), platform::PreferredHeight(*e, 100)}, {33, 44}, "current size");

    auto image = e->AddComponent<platform::Image>();
    image->sprite = platform::Sprite::Create(nullptr, {0, 0, 64, 48}, {0.5f, 0.5f});
    ExpectNear({platform::PreferredWidth(*e), platform::PreferredHeight(*e, 100)}, {64, 48}, "sprite");

    auto overrides = e->AddComponent<LayoutElement>();
    overrides->preferredWidth = 500;
    // The maximum beats the preference, so 500 becomes 120, while the minimum lifts the sprite's
    // height of 48 to 70.
    overrides->maxWidth = 120;
    overrides->minHeight = 70;
    ExpectNear({platform::PreferredWidth(*e), platform::PreferredHeight(*e, 100)}, {120, 70}, "overrides");

    auto text = Element::Create("text", canvas.get());
    AddText(*text, "twelve chars\nsix ch");
    // The longer line has 12 characters, hence 120. At a width of 60 it breaks in two, and with
    // the second line that makes three lines of 20.
    ExpectNear({platform::PreferredWidth(*text), platform::PreferredHeight(*text, 60)}, {120, 60}, "text");
}

TEST_F(LayoutTest, FitterSizesATextLabel) {
    auto e = Element::Create("label", canvas.get());
    auto text = AddText(*e, "fourteen chars");
    auto fitter = e->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    // The 14 characters would need 140, so the cap applies, and the height must be measured at the
    // capped width: two lines, 40. Measured at 140 it would be just 20.
    e->AddComponent<LayoutElement>()->maxWidth = 100;
    Frame();
    ExpectNear(e->Rect().Size(), {100, 40});
    text->text = "short";
    Frame();
    ExpectNear(e->Rect().Size(), {50, 20});
}

TEST_F(LayoutTest, ComponentsAddedOrDisabledLaterTakeEffect) {
    auto panel = TopPanel(400, 300);
    panel->AddComponent<VerticalLayout>();
    auto line = Element::Create("line", panel.get());
    AddText(*line, "hello");
    Frame();
    EXPECT_NEAR(line->Rect().Size().y, 20, 1e-3);
    // Neither the text nor the hierarchy changes from here on, so adding or disabling a component
    // has to bring about a new layout by itself.
    auto overrides = line->AddComponent<LayoutElement>();
    overrides->preferredHeight = 99;
    Frame();
    EXPECT_NEAR(line->Rect().Size().y, 99, 1e-3);
    overrides->SetEnabled(false);
    Frame();
    EXPECT_NEAR(line->Rect().Size().y, 20, 1e-3);
}

// What the chat does after each new message: rebuild at once, then show the bottom.
TEST_F(LayoutTest, NewestLineIsInViewAfterRebuildAndScrollToBottom) {
    auto viewport = Box(*canvas, "viewport", {0, 200}, {720, 800});
    viewport->AddComponent<platform::Image>();
    viewport->AddComponent<platform::Mask>();
    auto scroll = viewport->AddComponent<platform::ScrollView>();
    auto content = Element::Create("content", viewport.get());
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().sizeDelta = {0, 0};
    content->AddComponent<VerticalLayout>()->spacing = 10;
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    scroll->content = content;
    for (int i = 0; i < 40; ++i) AddText(*Element::Create("line", content.get()), "line");
    Frame();
    auto newest = Element::Create("newest", content.get());
    AddText(*newest, std::string(300, 'z'));  // five lines at 72 a line
    // This has to come before the scroll, because position 0 is worked out from the content's
    // height. That is 40 * 20 + 39 * 10 = 1190 until the rebuild adds 10 + 100 for the new text.
    // Scrolling first would leave the text below the viewport.
    platform::RebuildLayoutNow(*content);
    scroll->SetVerticalNormalizedPosition(0);
    Vector2 v[4], n[4];
    viewport->Rect().WorldCorners(v);
    newest->Rect().WorldCorners(n);
    EXPECT_NEAR(n[0].y, v[0].y, 1e-2);
    EXPECT_NEAR(n[1].y - n[0].y, 100 * 1.5f, 1e-2);
}

TEST_F(LayoutTest, UnchangedTextsAreNotMeasuredAgain) {
    auto content = TopPanel(400, 0);
    content->AddComponent<VerticalLayout>()->childForceExpandWidth = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    std::vector<std::shared_ptr<platform::Text>> texts;
    for (int i = 0; i < 1000; ++i) {
        auto line = Element::Create("line", content.get());
        texts.push_back(AddText(*line, "message " + std::to_string(i)));
    }
    Frame();
    // Only the growth of this count matters, not how often a text is measured in the first frame.
    // Frames without a change must add nothing to it.
    const int afterFirst = measurer.calls;
    Frame();
    Frame();
    EXPECT_EQ(measurer.calls, afterFirst);
    texts[500]->text = "a much longer message than before";
    Frame();
    EXPECT_GT(measurer.calls, afterFirst);
    // The new text has 33 characters of 10 units each, so its old measurement was replaced and not
    // reused.
    EXPECT_NEAR(texts[500]->GetElement().Rect().Size().x, 330, 1e-3);
}

TEST_F(LayoutTest, DrawOrderFollowsSortOrderThenHierarchy) {
    auto front = Element::Create("front");
    front->AddComponent<platform::Canvas>()->sortOrder = 5;
    Element::Create("front child", front.get());
    auto a = Element::Create("a", canvas.get());
    Element::Create("a child", a.get());
    Element::Create("hidden", canvas.get())->SetActive(false);
    Element::Create("b", canvas.get());
    std::vector<std::string> order;
    // The walk goes depth first, a parent before its children and siblings in creation order, and
    // leaves inactive elements out. `front` is created before `a` and `b`, yet its sortOrder puts
    // it and its child last.
    engine::ForEachDrawn(world, [&](Element& e) { order.push_back(e.Name()); });
    EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "a", "a child", "b", "front", "front child"}));
}

}  // namespace
}  // namespace uitest
