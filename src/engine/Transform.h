#pragma once

// Engine-internal geometry of element rectangles: 2D affine transforms, the parent frame of an element
// (the screen for a top-level element, the screen in canvas units for a root canvas), the world
// placement that reparenting keeps, and the per-element memo that layout and hit tests read.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Element.h"
#include "platform/Layout.h"
#include "platform/Math.h"
#include "platform/Ui.h"

namespace engine {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    platform::Vector2 Apply(platform::Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // this ∘ o: applies o first.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // False for a degenerate transform (a zero scale), leaving `out` untouched.
    bool Inverse(Affine& out) const;
    static Affine Trs(platform::Vector2 t, float degrees, platform::Vector2 s);
};

// An element's world transform (local rect space to screen pixels) and its local rect.
struct Frame {
    Affine world;
    platform::Rect rect;
};

// First enabled component of type T (raw pointer: no reference count traffic in hot loops).
template <class T>
T* FindEnabled(const platform::Element& e) {
    for (auto& c : e.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled() && !t->IsDestroyed()) return t;
    return nullptr;
}
// The component when it takes part: enabled and not destroyed.
template <class T>
T* On(T* c) {
    return c && c->Enabled() && !c->IsDestroyed() ? c : nullptr;
}

// The first component of each kind that layout, drawing and hit tests care about. Components are
// never taken off an element, so the list is rescanned only when components were added.
struct Parts {
    platform::Canvas* canvas = nullptr;
    platform::Graphic* graphic = nullptr;
    platform::Mask* mask = nullptr;
    platform::VerticalLayout* vertical = nullptr;
    platform::GridLayout* grid = nullptr;
    platform::ContentSizeFitter* fitter = nullptr;
    platform::LayoutElement* overrides = nullptr;
    platform::Text* text = nullptr;
    platform::Image* image = nullptr;
};

// The last measurement of an element's text at one wrap width.
struct TextMemo {
    const platform::ITextMeasurer* measurer = nullptr;
    std::string text;
    std::shared_ptr<platform::Font> font;
    int fontSize = 0;
    platform::FontStyle fontStyle{};
    bool richText = false;
    float lineSpacing = 0;
    float width = -1;
    platform::Vector2 size;
};

struct LayoutMemo {
    std::size_t scannedComponents = static_cast<std::size_t>(-1);
    Parts parts;
    // Preferred sizes within one layout pass (nothing is measured twice in a pass).
    std::uint64_t widthPass = 0, heightPass = 0;
    float preferredWidth = 0, heightFor = 0, preferredHeight = 0;
    TextMemo natural, wrapped;
};

struct MemoAccess {
    static LayoutMemo& Of(const platform::Element& e) {
        auto& m = e.Rect().memo_;
        if (!m) m = std::make_shared<LayoutMemo>();
        return *m;
    }
};

const Parts& PartsOf(const platform::Element& e);

// A canvas with no canvas above it: its rectangle is the screen, whatever its parent.
bool IsRootCanvas(const platform::Element& e);
// Frame of the screen as the parent of top-level elements: identity transform, rect (0, 0, W, H).
Frame ScreenFrame();
// Frame of `e` given the frame of its parent (for traversals that walk down the tree).
Frame ChildFrame(const platform::Element& e, const Frame& parent);
Frame FrameOf(const platform::Element& e);
// Size of e in its own units, without building transforms.
platform::Vector2 SizeOf(const platform::Element& e);
// The size `e` has inside a parent of `parentSize` (the screen's for a root canvas); no walk upwards.
platform::Vector2 SizeUnder(const platform::Element& e, platform::Vector2 parentSize);
platform::Vector2 ScreenSizeInPixels();

struct WorldPlacement {
    platform::Vector3 position;
    float rotation = 0;
    platform::Vector2 scale{1, 1};
};
WorldPlacement GetWorldPlacement(const platform::Element& e);
// With the element already under its new parent: adjusts anchoredPosition, localRotation and localScale
// so that the element keeps `p`. Sizes and anchors are kept.
void SetWorldPlacement(platform::Element& e, const WorldPlacement& p);

}  // namespace engine
