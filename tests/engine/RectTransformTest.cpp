/*
 * Checks how anchors, pivot, offsets, rotation and scale turn into corners on the screen, and that
 * setters working in world space undo what the parents do. World results are in screen pixels,
 * while sizes and positions set on a rectangle are in its parent's units; directly under the
 * canvas a unit is 1.5 pixels. No test runs a frame, so the corners have to follow from the fields
 * as they stand when read.
 */
#include <optional>
#include <vector>

#include "engine/Transform.h"
#include "engine/UiTestWorld.h"

namespace uitest {
namespace {

using platform::RectTransform;

struct Corners {
    Vector2 lowerLeft, upperRight;
};

// Takes two opposite corners in the element's own axes. For a rotated element they are no bounding
// box, but they still pin down its placement when two states are compared.
Corners WorldBox(const Element& e) {
    Vector2 c[4];
    e.Rect().WorldCorners(c);
    return {c[0], c[2]};
}

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, CanvasIsTheScreenInLayoutUnits) {
    ExpectNear(canvas->Rect().Size(), {720, 1280});
    ExpectNear(canvas->Rect().LossyScale(), {1.5f, 1.5f});
    const auto box = WorldBox(*canvas);
    ExpectNear(box.lowerLeft, {0, 0});
    ExpectNear(box.upperRight, {1080, 1920});
}

// Rectangles directly under the 720 x 1280 canvas; expected corners in screen pixels.
TEST_F(RectTransformTest, AnchorsPivotAndOffsets) {
    struct Offsets {
        Vector2 max, min;  // set in this order
    };
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        std::optional<Offsets> offsets;
        Vector2 size, lowerLeft, upperRight;
    };
    // The size is the span between the anchors plus sizeDelta: in the second case 720 - 40 = 680
    // by 1280 - 100 = 1180. Half of the 40 comes off each side, so the left edge lies at 20 + 10 =
    // 30 units, or 45 pixels. With the pivot at {0.25, 0.75}, a quarter of the width of 100 lies
    // left of the canvas centre: 360 - 25 = 335 units, or 502.5 pixels.
    const std::vector<Case> cases = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {}, {720, 1280}, {0, 0}, {1080, 1920}},
        {"stretch with inset and shift",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {10, 0},
         {-40, -100},
         {},
         {680, 1180},
         {45, 75},
         {1065, 1845}},
        {"upper-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {100, 50},
         {},
         {100, 50},
         {30, 1800},
         {180, 1875}},
        {"lower-right corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {0, 0},
         {200, 100},
         {},
         {200, 100},
         {780, 0},
         {1080, 150}},
        {"pivot off centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 0.75f},
         {0, 0},
         {100, 40},
         {},
         {100, 40},
         {502.5f, 915},
         {652.5f, 975}},
        // Zero offsets after any placement: the rectangle fills its anchors.
        {"zero offsets fill the anchors",
         {0, 0},
         {1, 0.8f},
         {0.2f, 0.7f},
         {30, 40},
         {-100, -200},
         Offsets{{0, 0}, {0, 0}},
         {720, 1024},
         {0, 0},
         {1080, 1536}},
        // A heading hung from the top centre: 720 wide, 171 tall, its top on the canvas's top.
        {"heading from the top centre",
         {0.5f, 1},
         {0.5f, 1},
         {0.3f, 0.8f},
         {0, 0},
         {100, 100},
         Offsets{{360, 0}, {-360, -171}},
         {720, 171},
         {0, 1663.5f},
         {1080, 1920}},
    };
    for (const auto& c : cases) {
        auto e = Element::Create(c.name, canvas.get());
        auto& r = e->Rect();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.anchoredPosition;
        r.sizeDelta = c.sizeDelta;
        // Offsets are the distances of the upper right and lower left corners from their anchors.
        // Both are read back after the second setter, because setting the minimum must not move
        // the maximum, whatever the pivot. The heading's lower edge ends at 1280 - 171 = 1109
        // units, or 1663.5 pixels.
        if (c.offsets) {
            r.SetOffsetMax(c.offsets->max);
            r.SetOffsetMin(c.offsets->min);
            ExpectNear(r.OffsetMax(), c.offsets->max, c.name);
            ExpectNear(r.OffsetMin(), c.offsets->min, c.name);
        }
        ExpectNear(r.Size(), c.size, c.name);
        const auto box = WorldBox(*e);
        ExpectNear(box.lowerLeft, c.lowerLeft, c.name);
        ExpectNear(box.upperRight, c.upperRight, c.name);
    }
}

TEST_F(RectTransformTest, SizeSettersKeepAnchors) {
    auto e = Element::Create("e", canvas.get());
    e->Rect().Stretch();
    // The anchors stay stretched, so the size is stored as a difference from the parent: 700 - 720
    // = -20 and 1000 - 1280 = -280.
    e->Rect().SetSize({700, 1000});
    ExpectNear(e->Rect().sizeDelta, {-20, -280});
    // True picks the width; the height stays at 1000.
    e->Rect().SetSizeWithCurrentAnchors(true, 100);
    ExpectNear(e->Rect().Size(), {100, 1000});
    ExpectNear(e->Rect().anchorMax, {1, 1});
}

TEST_F(RectTransformTest, TopLevelElementWithoutCanvasLivesInScreenPixels) {
    auto e = Element::Create("loose");
    e->Rect().sizeDelta = {1080, 1920};
    const auto box = WorldBox(*e);
    ExpectNear(box.lowerLeft, {0, 0});
    ExpectNear(box.upperRight, {1080, 1920});
    // Without a parent the local position counts from the screen's lower left corner, not from its
    // centre, so it equals the world position.
    e->Rect().SetLocalPosition({100, 200, 0});
    const auto p = e->Rect().WorldPosition();
    ExpectNear({p.x, p.y}, {100, 200});
}

TEST_F(RectTransformTest, WorldSettersRoundTripUnderRotatedScaledParents) {
    auto a = Box(*canvas, "a", {100, 300}, {200, 200});
    a->Rect().localRotation = 30;
    a->Rect().localScale = {2, 2};
    auto b = Element::Create("b", a.get());
    b->Rect().localRotation = -75;
    b->Rect().pivot = {0.2f, 0.9f};

    for (Vector2 target : {Vector2{0, 0}, Vector2{540, 960}, Vector2{1000, 17.5f}}) {
        // The parents scale by 2 * 1.5 = 3 and turn by 30 degrees, and the setter has to undo
        // both.
        b->Rect().SetWorldPosition({target.x, target.y, 0});
        const auto p = b->Rect().WorldPosition();
        ExpectNear({p.x, p.y}, target);
    }
    for (float deg : {0.0f, 90.0f, -123.0f}) {
        b->Rect().SetWorldRotation(deg);
        EXPECT_NEAR(b->Rect().WorldRotation(), deg, 1e-3);
    }
    const Vector2 local{12, -34};
    ExpectNear(b->Rect().WorldToLocal(b->Rect().LocalToWorld(local)), local);
    // 30 - 75 = -45 degrees: the local x axis points down-right at 2 * 1.5 pixels per unit.
    b->Rect().localRotation = -75;
    const Vector2 origin = b->Rect().LocalToWorld({0, 0});
    const Vector2 unitX = b->Rect().LocalToWorld({1, 0}) - origin;
    ExpectNear(unitX, {3 * 0.70710678f, -3 * 0.70710678f});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    auto from = Box(*canvas, "from", {50, 60}, {300, 300});
    from->Rect().localRotation = 30;
    from->Rect().localScale = {2, 2};
    auto to = Box(*canvas, "to", {400, 900}, {100, 100});
    to->Rect().localRotation = -45;
    to->Rect().localScale = {0.5f, 0.5f};

    auto e = Element::Create("e", from.get());
    e->Rect().anchoredPosition = {10, 20};
    e->Rect().sizeDelta = {80, 40};
    e->Rect().localRotation = 10;
    const auto before = WorldBox(*e);
    // True keeps the placement on screen. The parent's world scale drops from 3 to 0.75, so the
    // local scale must grow fourfold, and the world rotation stays 30 + 10 = 40 degrees although
    // the new parent is turned by -45.
    e->SetParent(to.get(), true);
    const auto after = WorldBox(*e);
    ExpectNear(after.lowerLeft, before.lowerLeft, "lower left");
    ExpectNear(after.upperRight, before.upperRight, "upper right");
    EXPECT_NEAR(e->Rect().WorldRotation(), 40, 1e-3);

    const Vector2 anchored = e->Rect().anchoredPosition;
    // False keeps the local numbers, so here the placement on screen may change.
    e->SetParent(from.get(), false);
    ExpectNear(e->Rect().anchoredPosition, anchored, "kept local values");
}

// A full-screen view built from loose elements and hung under the scaled canvas keeps pixel sizes.
TEST_F(RectTransformTest, PixelSizedViewUnderScaledCanvas) {
    auto panel = Element::Create("Panel");
    // Keeping the world scale of 1 under the canvas gives a local scale of 1 / 1.5, which is why
    // sizes set afterwards count in screen pixels. The picture, 810 tall, then reaches from 960 -
    // 405 = 555 to 960 + 405 = 1365.
    panel->SetParent(canvas.get(), true);
    panel->Rect().SetSize({1080, 1920});
    panel->Rect().SetWorldPosition({540, 960, 0});
    auto picture = Element::Create("");
    picture->SetParent(panel.get(), true);
    picture->Rect().SetSize({1080, 810});
    picture->Rect().SetWorldPosition({540, 960, 0});

    ExpectNear(panel->Rect().LossyScale(), {1, 1});
    ExpectNear(panel->Rect().localScale, {1 / 1.5f, 1 / 1.5f});
    const auto p = WorldBox(*panel);
    ExpectNear(p.lowerLeft, {0, 0});
    ExpectNear(p.upperRight, {1080, 1920});
    const auto q = WorldBox(*picture);
    ExpectNear(q.lowerLeft, {0, 555});
    ExpectNear(q.upperRight, {1080, 1365});
    EXPECT_EQ(canvas->Children().back(), panel);
}

TEST_F(RectTransformTest, PlacementHelpersRoundTrip) {
    auto parent = Box(*canvas, "parent", {10, 10}, {100, 100});
    parent->Rect().localRotation = 15;
    parent->Rect().localScale = {3, 3};
    auto e = Element::Create("e", parent.get());
    // Under this parent the local values have to come out as 33 - 15 = 18 degrees and a scale of
    // 0.75 / (3 * 1.5), or one sixth.
    const engine::WorldPlacement want{{700, 400, 0}, 33, {0.75f, 0.75f}};
    engine::SetWorldPlacement(*e, want);
    const auto got = engine::GetWorldPlacement(*e);
    ExpectNear({got.position.x, got.position.y}, {want.position.x, want.position.y});
    EXPECT_NEAR(got.rotation, want.rotation, 1e-3);
    ExpectNear(got.scale, want.scale);
}

}  // namespace
}  // namespace uitest
