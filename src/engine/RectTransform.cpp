/*
 * Turns anchors, pivot, offsets, rotation and scale into sizes and screen placements, and turns
 * wanted placements back into those values. A frame pairs an element's transform with its rect
 * around the pivot; FrameOf builds it by recursion up to the root canvas, which ignores its own
 * rect and fills the screen at its scale factor. Frames and sizes are worked out anew on each
 * call, so a change to an ancestor shows at once but each query costs a walk upwards. Only the
 * component lookup in PartsOf is remembered. Setters for size, offsets and position add the
 * difference from the current value and leave the anchors alone.
 */
#include "platform/RectTransform.h"

#include <cmath>
#include <numbers>

#include "engine/Transform.h"
#include "platform/Element.h"
#include "platform/Ui.h"

namespace engine {

using platform::Element;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

bool Affine::Inverse(Affine& out) const {
    const float det = a * d - b * c;
    // A zero scale on either axis flattens the plane and cannot be undone; `out` is then left
    // untouched.
    if (det == 0 || !std::isfinite(det)) return false;
    const float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // Uses the inverted matrix just stored in `out` together with this object's translation, so
    // `out` must be a different object.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

Affine Affine::Trs(Vector2 t, float degrees, Vector2 s) {
    float cs = 1, sn = 0;
    // Quarter turns are common in scene data; keep them exact.
    if (degrees != 0) {
        const float turns = degrees / 90.0f;
        if (turns == std::round(turns)) {
            // The % operator keeps the sign, hence the added 4: -90 degrees is turn -1, which
            // becomes 3 and gives cosine 0 and sine -1.
            const int q = ((static_cast<int>(std::round(turns)) % 4) + 4) % 4;
            const float cq[4] = {1, 0, -1, 0}, sq[4] = {0, 1, 0, -1};
            cs = cq[q];
            sn = sq[q];
        } else {
            const float r = degrees * std::numbers::pi_v<float> / 180.0f;
            cs = std::cos(r);
            sn = std::sin(r);
        }
    }
    // Scales first, then rotates, then moves.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

namespace {

Vector2 ScreenSize() {
    return {static_cast<float>(platform::ScreenWidth()), static_cast<float>(platform::ScreenHeight())};
}

// An element without a canvas counts as unscaled.
float CanvasScale(const Element& e) {
    const auto* canvas = PartsOf(e).canvas;
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Puts the origin at the pivot: 100 by 40 with a centred pivot starts at (-50, -20).
Rect PivotRect(Vector2 size, Vector2 pivot) {
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

// The point of the parent rect that anchoredPosition is measured from.
Vector2 AnchorReference(const platform::RectTransform& r, const Rect& parent) {
    // The pivot picks a point between the two anchors: anchors 0 and 1 with pivot 0.5 give the
    // parent's middle. If the anchors coincide, the pivot has no effect.
    const float fx = r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x;
    const float fy = r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y;
    return {parent.x + parent.width * fx, parent.y + parent.height * fy};
}

Vector2 SizeIn(const platform::RectTransform& r, Vector2 parentSize) {
    // sizeDelta is what the element has beyond its anchor span: stretched over a parent 300 wide,
    // -20 gives 280. With coinciding anchors it is the whole size.
    return {parentSize.x * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
            parentSize.y * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
}

Frame RootCanvasFrame(const Element& e) {
    const Vector2 screen = ScreenSize();
    const float s = CanvasScale(e);
    Frame f;
    // Centred on the screen: with scale 2 on a 1000 by 600 screen, the rect is 500 by 300 canvas
    // units around the centre.
    f.world = Affine::Trs(screen * 0.5f, 0, {s, s});
    f.rect = PivotRect(screen * (1.0f / s), {0.5f, 0.5f});
    return f;
}

Frame ParentFrame(const Element& e) {
    return e.Parent() ? FrameOf(*e.Parent()) : ScreenFrame();
}

float WorldRotationOf(const Element* e) {
    float deg = 0;
    // The root canvas is unrotated, so its own rotation value is not counted. A null element gives
    // 0, which serves elements without a parent.
    for (; e && !IsRootCanvas(*e); e = e->Parent()) deg += e->Rect().localRotation;
    return deg;
}

Vector2 LossyScaleOf(const Element* e) {
    // Multiplies the scales axis by axis and ignores rotation, so under a rotated parent with
    // uneven scale it is only an approximation.
    Vector2 s{1, 1};
    for (; e; e = e->Parent()) {
        if (IsRootCanvas(*e)) {
            const float c = CanvasScale(*e);
            return {s.x * c, s.y * c};
        }
        s = {s.x * e->Rect().localScale.x, s.y * e->Rect().localScale.y};
    }
    return s;
}

}  // namespace

const Parts& PartsOf(const Element& e) {
    LayoutMemo& m = MemoAccess::Of(e);
    // The memo is renewed when the number of components changes. The pointers in it are not owned.
    if (m.scannedComponents == e.Components().size()) return m.parts;
    Parts p;
    for (auto& c : e.Components()) {
        platform::Component* raw = c.get();
        // The first component of each kind wins. Text and images are tested within this branch
        // because they are also graphics.
        if (auto* g = dynamic_cast<platform::Graphic*>(raw)) {
            if (!p.graphic) p.graphic = g;
            if (auto* t = dynamic_cast<platform::Text*>(g); t && !p.text) p.text = t;
            if (auto* i = dynamic_cast<platform::Image*>(g); i && !p.image) p.image = i;
        } else if (auto* v = dynamic_cast<platform::VerticalLayout*>(raw)) {
            if (!p.vertical) p.vertical = v;
        } else if (auto* gr = dynamic_cast<platform::GridLayout*>(raw)) {
            if (!p.grid) p.grid = gr;
        } else if (auto* f = dynamic_cast<platform::ContentSizeFitter*>(raw)) {
            if (!p.fitter) p.fitter = f;
        } else if (auto* le = dynamic_cast<platform::LayoutElement*>(raw)) {
            if (!p.overrides) p.overrides = le;
        } else if (auto* cv = dynamic_cast<platform::Canvas*>(raw)) {
            if (!p.canvas) p.canvas = cv;
        } else if (auto* mk = dynamic_cast<platform::Mask*>(raw)) {
            if (!p.mask) p.mask = mk;
        }
    }
    m.parts = p;
    m.scannedComponents = e.Components().size();
    return m.parts;
}

bool IsRootCanvas(const Element& e) {
    if (!PartsOf(e).canvas) return false;
    // A canvas below another canvas is laid out like an ordinary element.
    for (const Element* p = e.Parent(); p; p = p->Parent())
        if (PartsOf(*p).canvas) return false;
    return true;
}

Frame ScreenFrame() {
    const Vector2 screen = ScreenSize();
    return {Affine{}, {0, 0, screen.x, screen.y}};
}

Frame ChildFrame(const Element& e, const Frame& parent) {
    // Lets a walk from the top reuse the parent's frame instead of climbing to the root for each
    // element.
    if (IsRootCanvas(e)) return RootCanvasFrame(e);
    const auto& r = e.Rect();
    const Vector2 size = SizeIn(r, {parent.rect.width, parent.rect.height});
    const Vector2 pos = AnchorReference(r, parent.rect) + r.anchoredPosition;
    return {parent.world * Affine::Trs(pos, r.localRotation, r.localScale), PivotRect(size, r.pivot)};
}

Frame FrameOf(const Element& e) {
    if (IsRootCanvas(e)) return RootCanvasFrame(e);
    return ChildFrame(e, ParentFrame(e));
}

Vector2 SizeOf(const Element& e) {
    // Needs sizes only, no transforms. An element without a parent is measured against the screen.
    return SizeUnder(e, e.Parent() ? SizeOf(*e.Parent()) : ScreenSize());
}

Vector2 SizeUnder(const Element& e, Vector2 parentSize) {
    // A root canvas ignores the parent size: its size is the screen divided by its scale.
    if (IsRootCanvas(e)) return ScreenSize() * (1.0f / CanvasScale(e));
    return SizeIn(e.Rect(), parentSize);
}

Vector2 ScreenSizeInPixels() {
    return ScreenSize();
}

WorldPlacement GetWorldPlacement(const Element& e) {
    return {e.Rect().WorldPosition(), WorldRotationOf(&e), LossyScaleOf(&e)};
}

void SetWorldPlacement(Element& e, const WorldPlacement& p) {
    if (IsRootCanvas(e)) return;
    auto& r = e.Rect();
    const Element* parent = e.Parent();
    r.localRotation = p.rotation - WorldRotationOf(parent);
    const Vector2 ps = LossyScaleOf(parent);
    // A world scale of 3 under a parent scaled by 2 needs a local 1.5. Under a zero scale no local
    // value would do, so the old one stays.
    if (ps.x != 0) r.localScale.x = p.scale.x / ps.x;
    if (ps.y != 0) r.localScale.y = p.scale.y / ps.y;
    r.SetWorldPosition(p.position);
}

}  // namespace engine

namespace platform {

using engine::FrameOf;
using engine::SizeOf;

Vector2 RectTransform::Size() const {
    return SizeOf(owner_);
}

Rect RectTransform::LocalRect() const {
    const Vector2 s = Size();
    // A root canvas is centred whatever its pivot says, to agree with RootCanvasFrame.
    const Vector2 p = engine::IsRootCanvas(owner_) ? Vector2{0.5f, 0.5f} : pivot;
    return {-s.x * p.x, -s.y * p.y, s.x, s.y};
}

void RectTransform::SetSize(Vector2 size) {
    const Vector2 current = Size();
    // An element stretched to 280 with sizeDelta -20 that is set to 200 gets -100. The pivot point
    // stays where it is.
    sizeDelta = sizeDelta + (size - current);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    const Vector2 current = Size();
    if (horizontal)
        sizeDelta.x += size - current.x;
    else
        sizeDelta.y += size - current.y;
}

Vector2 RectTransform::OffsetMin() const {
    // Distance of the lower-left corner from the lower anchor; OffsetMax is the same for the
    // upper-right corner and the upper anchor.
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moves the lower-left corner only: the upper-right corner stays where it is.
    const Vector2 d = value - OffsetMin();
    // With a centred pivot, width 100 and position 0, raising the left offset from -50 to -30
    // gives width 80 and position 10, so the right offset remains 50.
    sizeDelta = sizeDelta - d;
    anchoredPosition = anchoredPosition + Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 d = value - OffsetMax();
    // The mirror case: the lower-left corner stays, and the pivot moves by its share of the
    // growth.
    sizeDelta = sizeDelta + d;
    anchoredPosition = anchoredPosition + Vector2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::Stretch() {
    // Fills the parent exactly. Pivot, rotation and scale are not touched.
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Vector3 RectTransform::LocalPosition() const {
    if (engine::IsRootCanvas(owner_)) {
        const auto f = FrameOf(owner_);
        return {f.world.tx, f.world.ty, 0};
    }
    // Measured from the parent's pivot, or from the screen's lower-left corner without a parent.
    const Rect parent = owner_.Parent() ? owner_.Parent()->Rect().LocalRect() : engine::ScreenFrame().rect;
    const Vector2 ref = engine::AnchorReference(*this, parent);
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, 0};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    // Moving by the difference spares working the anchor reference out backwards.
    const Vector3 current = LocalPosition();
    anchoredPosition = anchoredPosition + Vector2{p.x - current.x, p.y - current.y};
}

Vector3 RectTransform::WorldPosition() const {
    const auto f = FrameOf(owner_);
    return {f.world.tx, f.world.ty, 0};
}

void RectTransform::SetWorldPosition(Vector3 p) {
    // The screen fixes a root canvas in place, so the request is ignored.
    if (engine::IsRootCanvas(owner_)) return;
    const engine::Affine parent = owner_.Parent() ? FrameOf(*owner_.Parent()).world : engine::Affine{};
    engine::Affine inv;
    // Under a parent scaled to zero no local position can reach the target, so the element stays
    // put.
    if (!parent.Inverse(inv)) return;
    const Vector2 local = inv.Apply({p.x, p.y});
    SetLocalPosition({local.x, local.y, 0});
}

float RectTransform::WorldRotation() const {
    return engine::WorldRotationOf(&owner_);
}

void RectTransform::SetWorldRotation(float degrees) {
    if (engine::IsRootCanvas(owner_)) return;
    // Angles add up along the parents, so the missing difference can go straight into the local
    // rotation.
    localRotation += degrees - WorldRotation();
}

Vector2 RectTransform::LossyScale() const {
    return engine::LossyScaleOf(&owner_);
}

void RectTransform::WorldCorners(Vector2 out[4]) const {
    const auto f = FrameOf(owner_);
    const Rect& r = f.rect;
    // Corner order is lower left, upper left, upper right, lower right.
    out[0] = f.world.Apply({r.x, r.y});
    out[1] = f.world.Apply({r.x, r.yMax()});
    out[2] = f.world.Apply({r.xMax(), r.yMax()});
    out[3] = f.world.Apply({r.xMax(), r.y});
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    engine::Affine inv;
    // If the transform cannot be inverted the result is (0, 0), which equals the pivot point, so
    // callers cannot tell the two apart.
    if (!FrameOf(owner_).world.Inverse(inv)) return {0, 0};
    return inv.Apply(world);
}

Vector2 RectTransform::LocalToWorld(Vector2 local) const {
    return FrameOf(owner_).world.Apply(local);
}

}  // namespace platform
