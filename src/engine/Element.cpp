/*
 * Implements the element tree: creation, parenting, activation, attaching components and
 * requesting destruction. Parents own their children and the World owns the top-level elements, so
 * an element moves between those two lists when its parent changes. Elements made during a build
 * carry pendingBuild_, which holds back activation notices until the tree is complete. Instantiate
 * opens the build, runs the builder, places the result and then has the World bring it into being.
 */
#include "platform/Element.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "platform/Log.h"

namespace platform {

using engine::World;

Element::Element(std::string name) : name_(std::move(name)) {}
Element::~Element() = default;

// One shared element, already marked destroyed, stands in for elements that are gone. Methods that
// test IsDestroyed therefore do nothing on it.
Element& Element::Tombstone() {
    static std::shared_ptr<Element> tombstone = [] {
        auto e = std::shared_ptr<Element>(new Element("(destroyed)"));
        e->MarkDestroyed();
        return e;
    }();
    return *tombstone;
}

std::shared_ptr<Element> Element::Create(std::string name, Element* parent) {
    auto e = std::shared_ptr<Element>(new Element(std::move(name)));
    World* w = World::CurrentOrNull();
    if (!w) return e;  // a detached element (no scene): used only as a tombstone
    e->pendingBuild_ = w->InBuild();
    if (parent && !parent->IsDestroyed()) {
        e->parent_ = parent;
        parent->children_.push_back(e);
        // A child added under an element that is still waiting must wait too, even if no build is
        // open at that moment.
        if (parent->pendingBuild_) e->pendingBuild_ = true;
    } else {
        // A destroyed parent is treated like none: the new element becomes top-level.
        w->AddRoot(e);
    }
    return e;
}

bool Element::ActiveInHierarchy() const {
    if (IsDestroyed()) return false;
    for (const Element* e = this; e; e = e->parent_)
        if (!e->activeSelf_) return false;
    return true;
}

void Element::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    // What counts is the state including all ancestors, taken before and after the change. Under
    // an inactive parent both are false, so the flag changes without a notice.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    const bool now = ActiveInHierarchy();
    World* w = World::CurrentOrNull();
    if (!w || pendingBuild_) return;
    if (!was && now) w->OnActivated(*this);
    if (was && !now) w->OnDeactivated(*this);
}

std::shared_ptr<Element> Element::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Moves the element under a new parent, or to the top level for a null or destroyed one. The
// checks for itself and its descendants come first because a cycle would make every walk up the
// parents endless.
void Element::SetParent(Element* parent, bool keepWorldPlacement) {
    World* w = World::CurrentOrNull();
    if (IsDestroyed() || !w || parent == this) return;
    for (Element* p = parent; p; p = p->parent_)
        if (p == this) return;  // never under its own descendant
    // Must be read before the parent changes, since the placement in the world depends on the old
    // ancestors.
    const engine::WorldPlacement placement = engine::GetWorldPlacement(*this);
    const bool was = ActiveInHierarchy();
    // The list entry erased below may hold the last owning reference; this copy keeps the element
    // alive until it is in its new list.
    auto self = shared_from_this();
    if (parent_) {
        std::erase_if(parent_->children_, [&](auto& c) { return c.get() == this; });
    } else {
        w->RemoveRoot(this);
    }
    if (parent && !parent->IsDestroyed()) {
        parent_ = parent;
        parent->children_.push_back(self);
    } else {
        parent_ = nullptr;
        w->AddRoot(self);
    }
    if (keepWorldPlacement) engine::SetWorldPlacement(*this, placement);
    const bool now = ActiveInHierarchy();
    if (pendingBuild_) return;
    // Notices go out last, when the lists, parent and placement already agree, and only if the
    // move changed the effective state.
    if (!was && now) w->OnActivated(*this);
    if (was && !now) w->OnDeactivated(*this);
}

// Moves the element to the end of its parent's children, so it is drawn after its siblings and hit
// before them. A top-level element is left where it is.
void Element::SetAsLastSibling() {
    if (!parent_) return;
    auto self = shared_from_this();
    std::erase_if(parent_->children_, [&](auto& c) { return c.get() == this; });
    parent_->children_.push_back(self);
}

void Element::Attach(std::shared_ptr<Component> c) {
    c->element_ = shared_from_this();
    components_.push_back(c);
    // A component attached to a destroyed element is marked destroyed as well, and the World never
    // hears of it.
    if (IsDestroyed()) {
        c->MarkDestroyed();
        return;
    }
    if (World* w = World::CurrentOrNull()) w->ComponentAdded(*c);
}

std::shared_ptr<Component> Element::AddComponentByName(std::string_view typeName) {
    auto c = World::CreateComponentByName(typeName);
    if (!c) {
        LogError("No component type named '" + std::string(typeName) + "'");
        return nullptr;
    }
    Attach(c);
    return c;
}

void Element::Destroy() {
    // Destruction is only requested here, so the separate flag is needed to turn a second call
    // into a no-op before IsDestroyed becomes true.
    if (IsDestroyed() || destroyRequested_) return;
    destroyRequested_ = true;
    if (World* w = World::CurrentOrNull()) w->RequestDestroy(shared_from_this());
}

void Element::MarkSurvivesSceneLoad() {
    if (parent_) {
        LogWarning("Only a top-level element survives scene loads: " + name_);
        return;
    }
    survives_ = true;
}

std::shared_ptr<Element> Instantiate(const Template& t, Element* parent, bool keepWorldPlacement) {
    World& w = World::Current();
    if (!t.Valid()) {
        LogError("Instantiate of an empty template");
        return nullptr;
    }
    w.BeginBuild();
    auto root = t.GetBuilder()();
    w.EndBuild();
    if (!root) return nullptr;
    // The parent is set before the tree comes into being, so components start at their final
    // place. SetParent sends no notices while the root is pending.
    if (parent) root->SetParent(parent, keepWorldPlacement);
    // If an outer build is still open, as when a builder calls Instantiate itself, the new tree is
    // left pending here.
    if (!w.InBuild()) w.BringIntoBeing(*root);
    return root;
}

void RegisterComponentType(std::string name, ComponentFactory factory) {
    World::RegisterComponentType(std::move(name), std::move(factory));
}

}  // namespace platform
