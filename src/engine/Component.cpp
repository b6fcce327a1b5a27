/*
 * Implements what components share: access to their element, enabling, steps that run over several
 * frames, and delayed calls by name. Steps and calls are stored on the component, which then lists
 * itself with the World.
 */
#include "platform/Component.h"

#include "engine/World.h"
#include "platform/Element.h"

namespace platform {

using engine::World;

Component::~Component() = default;

// Gives the tombstone when the element is gone, so callers need no null check. The reference owns
// nothing; use ElementRef to keep the element alive.
Element& Component::GetElement() const {
    if (auto e = element_.lock()) return *e;
    return Element::Tombstone();
}

std::shared_ptr<Element> Component::ElementRef() const {
    if (auto e = element_.lock()) return e;
    return Element::Tombstone().shared_from_this();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || IsDestroyed()) return;
    enabled_ = enabled;
    World* w = World::CurrentOrNull();
    // The flag is already changed here; without a world there is just nobody to notify.
    if (!w) return;
    if (enabled)
        w->ComponentEnabled(*this);
    else
        w->ComponentDisabled(*this);
}

bool Component::IsActiveAndEnabled() const {
    if (IsDestroyed() || !enabled_) return false;
    auto e = element_.lock();
    return e && e->ActiveInHierarchy();
}

void Component::StartStep(Step step) {
    World* w = World::CurrentOrNull();
    if (!w || !step.Valid() || !IsActiveAndEnabled()) return;  // a step needs a live, active owner
    // The first stretch runs at once, inside this call. A step that finishes in it is never
    // stored.
    step.Resume();
    if (step.Done()) return;
    RunningStep rs;
    rs.step = std::move(step);
    rs.suspendFrame = w->FrameCount();
    // The wait counts from now, after the first stretch: at time 10 with a wait of 2 seconds,
    // resumeAt is 12.
    rs.resumeAt = w->Now() + rs.step.Wait().seconds;
    steps_.push_back(std::move(rs));
    w->ListForSteps(*this);
}

void Component::StopAllSteps() {
    // A step may be running right now (it deactivated its own element): only mark, the frame loop removes.
    for (auto& rs : steps_) rs.cancelled = true;
}

void Component::CallLater(std::string name, float seconds) {
    World* w = World::CurrentOrNull();
    if (!w || IsDestroyed()) return;
    calls_.push_back({std::move(name), w->Now() + seconds, w->NextOrder()});
    w->ListForCalls(*this);
}

}  // namespace platform
