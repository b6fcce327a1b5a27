/*
 * Turns pointer, wheel, key and text input into calls on the components of the element tree. A
 * raycast walks the tree in drawing order and keeps the last hit, which is the topmost element.
 * Down remembers the pressed element, Move may turn the press into a drag, and Up decides whether
 * it was a click; these three share the press state kept in the dispatcher. Keys and text go to
 * the focused input field instead, which the World records. ForEachDrawn uses the same root order,
 * so what is seen on top is also hit first.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Transform.h"
#include "platform/Layout.h"
#include "platform/Ui.h"

namespace engine {

using namespace platform;

namespace {

// A top-level element without a canvas sorts as 0, alongside canvases of that order.
int SortOrder(const Element& root) {
    auto* canvas = PartsOf(root).canvas;
    return canvas ? canvas->sortOrder : 0;
}

// Top-level elements in drawing order: by canvas sort order, creation order among equals. A copy, so
// that a visit may add or remove top-level elements.
std::vector<std::shared_ptr<Element>> DrawOrder(World& world) {
    std::vector<std::shared_ptr<Element>> out = world.Roots();
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return SortOrder(*a) < SortOrder(*b); });
    return out;
}

bool TakesPointer(const Element& e) {
    if (!PartsOf(e).graphic) return false;  // most elements draw nothing
    for (auto& c : e.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget && On(g)) return true;
    return false;
}

// Later in drawing order overwrites `best`: the last hit is the topmost.
void RaycastUnder(const std::shared_ptr<Element>& e, const Frame& parent, Vector2 p,
                  std::shared_ptr<Element>& best) {
    if (!e->ActiveSelf() || e->IsDestroyed()) return;
    const Frame f = ChildFrame(*e, parent);
    Affine inv;
    const bool inside = f.world.Inverse(inv) && f.rect.Contains(inv.Apply(p));
    // An element that cannot be inverted, for example one scaled to zero, counts as not inside.
    // Without a mask the walk goes on, because children may extend beyond their parent's
    // rectangle.
    if (!inside && On(PartsOf(*e).mask)) return;  // nothing under a mask is hit outside it
    if (inside && TakesPointer(*e)) best = e;
    for (auto& c : e->Children()) RaycastUnder(c, f, p, best);
}

// Nearest ancestor-or-self component of type T that passes `accept`.
template <class T, class Pred>
std::shared_ptr<T> Nearest(const Element* e, Pred accept) {
    for (; e; e = e->Parent()) {
        for (auto& c : e->Components()) {
            auto* t = dynamic_cast<T*>(c.get());
            // Shares ownership with c while pointing at the T, so the result keeps the component
            // alive during handlers that may remove it.
            if (t && t->Enabled() && !t->IsDestroyed() && accept(*t)) return std::shared_ptr<T>(c, t);
        }
    }
    return nullptr;
}
template <class T>
std::shared_ptr<T> Nearest(const Element* e) {
    return Nearest<T>(e, [](const T&) { return true; });
}

// Buttons that are not interactable are passed over, so the search goes on to an ancestor button.
std::shared_ptr<Button> NearestButton(const Element* e) {
    return Nearest<Button>(e, [](const Button& b) { return b.interactable; });
}

bool IsSelfOrUnder(const Element* e, const Element* ancestor) {
    for (; e; e = e->Parent())
        if (e == ancestor) return true;
    return false;
}

const Element* ElementOf(const std::shared_ptr<Component>& c) {
    return c ? &c->GetElement() : nullptr;
}

// Accepts an expired or empty reference: the cast then gives null and only the reset remains.
void Unpress(std::weak_ptr<Component>& button) {
    if (auto b = std::dynamic_pointer_cast<Button>(button.lock())) b->SetPressed(false);
    button.reset();
}

// A disabled or inactive field receives no input, but it keeps its place in focusedField and is
// found again once it is active.
std::shared_ptr<InputField> Focused(World& world) {
    auto f = std::dynamic_pointer_cast<InputField>(world.focusedField.lock());
    return f && f->IsActiveAndEnabled() ? f : nullptr;
}

}  // namespace

std::shared_ptr<Element> InputDispatcher::Raycast(World& world, Vector2 screen) {
    std::shared_ptr<Element> best;
    const Frame screenFrame = ScreenFrame();
    for (auto& root : DrawOrder(world)) RaycastUnder(root, screenFrame, screen, best);
    return best;
}

void InputDispatcher::Pointer(World& world, const PointerInput& in) {
    switch (in.phase) {
        case PointerPhase::Down: {
            // Clears what an earlier press may have left behind if its Up never arrived.
            Unpress(pressedButton_);
            dragging_.reset();
            dragged_ = false;
            down_ = true;
            pressPos_ = lastPos_ = in.position;
            auto hit = Raycast(world, in.position);
            pressed_ = hit;
            if (!hit) return;
            // Looked up before SetPressed and the handlers run. Only the nearest PointerEvents
            // gets down and up, while the start of a drag goes to the ancestors too.
            auto handler = Nearest<PointerEvents>(hit.get());
            if (auto b = NearestButton(hit.get())) {
                b->SetPressed(true);
                pressedButton_ = b;
            }
            if (handler) handler->onPointerDown.Invoke();
            return;
        }
        case PointerPhase::Move: {
            if (!down_) return;
            if (!dragged_) {
                const Vector2 d = in.position - pressPos_;
                // Small movement still counts as a press. With a threshold of 10, a move by (6, 8)
                // measures exactly 10 and does not yet start a drag.
                if (std::hypot(d.x, d.y) <= dragThresholdPixels) return;
                BeginDrag();
            }
            if (auto sv = std::dynamic_pointer_cast<ScrollView>(dragging_.lock()); sv && Alive(sv->content)) {
                // The content follows the pointer: pixels into the units of the content's parent.
                const Element* parent = sv->content->Parent();
                const float scale = parent ? parent->Rect().LossyScale().y : 1.0f;
                // A pointer that rises 30 pixels at scale 2 gives ScrollBy(-15). The first call
                // also covers the distance moved before the threshold, as lastPos_ still holds the
                // press position. A scale of 0 would divide by zero.
                if (scale != 0) sv->ScrollBy(-(in.position.y - lastPos_.y) / scale);
            }
            lastPos_ = in.position;
            return;
        }
        case PointerPhase::Up: {
            if (!down_) return;
            down_ = false;
            Unpress(pressedButton_);
            auto pressed = pressed_.lock();
            pressed_.reset();
            dragging_.reset();
            const bool dragged = std::exchange(dragged_, false);
            if (!pressed || pressed->IsDestroyed()) {
                // A plain press on nothing drops the focus; a drag leaves it alone.
                if (!dragged) world.focusedField.reset();
                return;
            }
            // Everything is looked up before any handler runs: handlers may rebuild the tree.
            auto handler = Nearest<PointerEvents>(pressed.get());
            std::shared_ptr<Button> button;
            std::shared_ptr<InputField> field;
            std::shared_ptr<Toggle> toggle;
            bool click = false;
            if (!dragged) {
                button = NearestButton(pressed.get());
                field = Nearest<InputField>(pressed.get());
                toggle = Nearest<Toggle>(pressed.get(), [](const Toggle& t) { return t.interactable; });
                const Element* clickHandler = button    ? ElementOf(button)
                                              : handler ? ElementOf(handler)
                                                        : nullptr;
                auto hit = Raycast(world, in.position);
                // Press and release may hit different elements if both belong to the same click
                // handler. Pressing a button's label and releasing on its frame is a click;
                // releasing outside the button is not.
                click = hit && (hit == pressed || (clickHandler && IsSelfOrUnder(hit.get(), clickHandler)));
                // A click elsewhere (or on nothing) drops the focus; dropped before the handlers run so
                // that a handler may hand the focus to a field it shows.
                if (!(click && field)) world.focusedField.reset();
            }
            // Sent after a drag as well, so each onPointerDown can be matched by its up. Only the
            // click part below is skipped.
            if (handler) handler->onPointerUp.Invoke();
            if (!click) return;
            // The button wins over PointerEvents: when both are found, only the button's onClick
            // runs.
            if (button)
                button->onClick.Invoke();
            else if (handler)
                handler->onClick.Invoke();
            // The click handler above may have destroyed the field or the toggle, so both are
            // tested again.
            if (field && !field->IsDestroyed()) field->Select();
            if (toggle && !toggle->IsDestroyed()) toggle->SetIsOn(!toggle->IsOn());
            return;
        }
    }
}

// Ends the pressed look of the button and announces the drag once. Since dragged_ is set first,
// the later Up is no click even if nothing was pressed.
void InputDispatcher::BeginDrag() {
    dragged_ = true;
    Unpress(pressedButton_);
    auto pressed = pressed_.lock();
    if (!pressed || pressed->IsDestroyed()) return;
    auto sv = Nearest<ScrollView>(pressed.get());
    std::vector<std::shared_ptr<PointerEvents>> listeners;
    // Listeners are gathered from the pressed element upwards before any handler runs, because a
    // handler may change the parents this loop follows.
    for (const Element* e = pressed.get(); e; e = e->Parent())
        if (auto* pe = FindEnabled<PointerEvents>(*e))
            listeners.push_back(std::static_pointer_cast<PointerEvents>(pe->shared_from_this()));
    if (sv) {
        dragging_ = sv;
        sv->onBeginDrag.Invoke();
    }
    for (auto& pe : listeners) pe->onBeginDrag.Invoke();
}

// Scrolls the nearest enabled scroll view at or above the element under the pointer, independent
// of any press or drag.
void InputDispatcher::Wheel(World& world, const WheelInput& in) {
    auto hit = Raycast(world, in.position);
    if (!hit) return;
    if (auto sv = Nearest<ScrollView>(hit.get())) sv->ScrollBy(in.notches * sv->wheelStep);
}

void InputDispatcher::KeyPress(World& world, const KeyInput& in) {
    // Releases are ignored, so one keystroke does not delete or submit twice.
    if (!in.pressed) return;
    auto field = Focused(world);
    if (!field) return;
    if (in.key == Key::Backspace) field->Backspace();
    if (in.key == Key::Enter) field->Submit();
}

void InputDispatcher::Text(World& world, const TextInput& in) {
    if (auto field = Focused(world)) field->InsertText(in.utf8);
}

namespace {
void Visit(const std::shared_ptr<Element>& e, const std::function<void(Element&)>& visit) {
    // An inactive or destroyed element hides its whole subtree, the same rule the raycast follows.
    if (!e->ActiveSelf() || e->IsDestroyed()) return;
    // Parents are visited before their children, so children are drawn over them.
    visit(*e);
    for (auto& c : e->Children()) Visit(c, visit);
}
}  // namespace

void ForEachDrawn(World& world, const std::function<void(Element&)>& visit) {
    for (auto& root : DrawOrder(world)) Visit(root, visit);
}

InputDispatcher& Dispatcher() {
    // One dispatcher serves all callers, because the press state must last from Down through Move
    // to Up.
    static InputDispatcher dispatcher;
    return dispatcher;
}

}  // namespace engine
