#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

namespace engine {
class World;
}

namespace platform {

// A scene element: name, active flag, parent, ordered children (the last is drawn last), a rectangle
// and components. Owned by the scene; references to a destroyed element stay valid as tombstones.
class Element : public Object, public std::enable_shared_from_this<Element> {
public:
    // A new element under `parent`, or at the top level of the scene when parent is null. Outside a
    // scene build or template copy its components come into being as they are added.
    static std::shared_ptr<Element> Create(std::string name = "", Element* parent = nullptr);
    ~Element() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Element* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<Element>>& Children() const { return children_; }
    // First direct child with this name (ordinal comparison), or empty.
    std::shared_ptr<Element> FindChild(std::string_view name) const;
    // Moves under `parent` (null: top level) as its last child, keeping the world placement when asked.
    void SetParent(Element* parent, bool keepWorldPlacement = false);
    void SetAsLastSibling();

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    template <class T>
    std::shared_ptr<T> AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>();
        Attach(c);
        return c;
    }
    template <class T>
    std::shared_ptr<T> GetComponent() const {
        for (auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> GetComponentInChildren() const {
        if (auto t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Adds a component by its registered type name; empty (and an error line) for an unknown name.
    std::shared_ptr<Component> AddComponentByName(std::string_view typeName);
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Requests destruction with children and components, carried out at the end of the frame.
    void Destroy();
    bool DestroyRequested() const { return destroyRequested_; }
    // Keeps this top-level element (and everything under it) across scene loads.
    void MarkSurvivesSceneLoad();
    bool SurvivesSceneLoad() const { return survives_; }

    // The element that stands in for one that is gone: destroyed, in no scene.
    static Element& Tombstone();

private:
    friend class engine::World;
    explicit Element(std::string name);
    void Attach(std::shared_ptr<Component> c);

    std::string name_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool survives_ = false;
    bool pendingBuild_ = false;  // built inside a scene build or template copy; lifecycle runs after
    Element* parent_ = nullptr;
    std::vector<std::shared_ptr<Element>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    RectTransform rect_{*this};
};

// Scene data that builds a fresh copy of an element tree.
class Template {
public:
    using Builder = std::function<std::shared_ptr<Element>()>;
    Template() = default;
    explicit Template(Builder b) : builder_(std::move(b)) {}
    bool Valid() const { return static_cast<bool>(builder_); }
    const Builder& GetBuilder() const { return builder_; }

private:
    Builder builder_;
};

// Copies a template under `parent` (its last child) or at the top level when parent is null. With
// keepWorldPlacement the copy keeps the world placement that it was built with; otherwise its
// rectangle is taken as relative to the new parent. Components come into being before this returns.
std::shared_ptr<Element> Instantiate(const Template& t, Element* parent, bool keepWorldPlacement = false);

// Registry of component types by name, for Element::AddComponentByName.
using ComponentFactory = std::function<std::shared_ptr<Component>()>;
void RegisterComponentType(std::string name, ComponentFactory factory);
template <class T>
void RegisterComponentType(std::string name) {
    RegisterComponentType(std::move(name), [] { return std::make_shared<T>(); });
}

}  // namespace platform
