#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "platform/Step.h"

namespace engine {
class World;
}

namespace platform {

class Element;

// Behaviour attached to a scene element. The frame loop calls the notifications below; a component
// whose element is destroyed is a tombstone: its calls still work on its own fields and do nothing harmful.
class Component : public Object, public std::enable_shared_from_this<Component> {
public:
    ~Component() override;

    // The element it is attached to. After destruction it may be a tombstone element: calls on it
    // are harmless.
    Element& GetElement() const;
    std::shared_ptr<Element> ElementRef() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an element that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lifecycle, called by the frame loop on the main thread.
    virtual void OnCreated() {}  // first activation of the element (once)
    virtual void OnEnabled() {}  // every activation
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {}  // before the first per-frame step after being enabled (once)
    virtual void OnFrame() {}       // every frame while active and enabled
    virtual void OnDestroyed() {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnQuit() {}

    // Starts a timed step owned by this component; it runs at once up to its first wait.
    void StartStep(Step step);
    void StopAllSteps();
    // Calls the named operation (CallNamed) after `seconds`; ends with the component.
    void CallLater(std::string name, float seconds);
    // The operations this class offers by name; true when `name` was one of them.
    virtual bool CallNamed(std::string_view /*name*/) { return false; }
    // Name of the class, for log lines.
    virtual std::string_view TypeName() const { return "Component"; }

private:
    friend class engine::World;
    friend class Element;
    std::weak_ptr<Element> element_;  // the element owns its components, not the other way round
    bool enabled_ = true;
    bool created_ = false;          // OnCreated ran
    bool started_ = false;          // OnFirstFrame ran
    bool enabledNotified_ = false;  // OnEnabled ran without a matching OnDisabled
    struct PendingCall {
        std::string name;
        double dueTime;
        std::uint64_t order;
    };
    struct RunningStep {
        Step step;
        double resumeAt = 0;     // Seconds waits
        long suspendFrame = 0;   // a wait never ends in the frame in which it began
        bool cancelled = false;  // stopped while steps were running; removed by the frame loop
    };
    std::vector<RunningStep> steps_;
    std::vector<PendingCall> calls_;
    bool listedForSteps_ = false;
    bool listedEnabled_ = false;
    bool listedForCalls_ = false;
};

// Binds a member handler for scene data: the call is dropped once the component is destroyed.
template <class T, class... Args>
auto Bind(const std::shared_ptr<T>& component, void (T::*method)(Args...)) {
    std::weak_ptr<T> weak = component;
    return [weak, method](Args... args) {
        if (auto c = weak.lock(); c && !c->IsDestroyed()) ((*c).*method)(args...);
    };
}

}  // namespace platform
