/*
 * Runs scenes as trees of elements and steps their components once per frame. Frame fixes the
 * order: scene change, input, first-frame steps, frame steps, timed steps, delayed calls, tweens,
 * layout, drawing, end-of-frame steps, then queued destruction. Components enter the enabled,
 * to-start, stepper and caller lists when they are activated or ask for a service. Callbacks may
 * change these lists, so the passes work on copies, moved-out queues or bounded indices. Scene
 * changes, queued requests and Shutdown destroy elements through DestroyNow.
 */
#include "engine/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Input.h"
#include "platform/Log.h"

namespace engine {

using platform::Component;
using platform::Element;

namespace {
World* g_current = nullptr;

// Depth-first walk over an element and what lies under it, parents before children, over a copy of
// each child list so that visits may change the tree.
template <class F>
void Walk(Element& e, F&& f) {
    // The visit comes before the copy, so children that f adds to e are walked too.
    f(e);
    auto children = e.Children();
    for (auto& c : children)
        if (!c->IsDestroyed()) Walk(*c, f);
}
}  // namespace

World::World(platform::Services services) : services_(services) {
    // Throwing before the assignment leaves the existing World current; the destructor does not
    // run for an object whose constructor threw.
    if (g_current) throw std::logic_error("one World at a time");
    g_current = this;
    // The dispatcher and the layout caches live outside the World, so what an earlier World left
    // in them is dropped here.
    Dispatcher() = InputDispatcher{};
    ResetLayoutCaches();
}

World::~World() {
    // Shutdown runs while g_current is still set, so quit and destruction callbacks can still use
    // Current.
    Shutdown();
    g_current = nullptr;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no World");
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

void World::RegisterScene(std::string name, platform::SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

void World::RequestLoad(std::string name) {
    // The first of several scenes with the same name wins. Only the index is recorded: a later
    // request replaces it, and an unknown name leaves an earlier request pending.
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            pendingScene_ = static_cast<int>(i);
            return;
        }
    }
    platform::LogError("Scene '" + name + "' is not in the build");
}

void World::RequestLoad(int buildIndex) {
    // CarryOutSceneChange indexes scenes_ unchecked and relies on this range test.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        platform::LogError("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildIndex;
}

void World::LoadFirstScene(int buildIndex) {
    RequestLoad(buildIndex);
    CarryOutSceneChange();
}

void World::Frame(float deltaSeconds, const std::function<void()>& draw) {
    ++frameCount_;
    delta_ = deltaSeconds;
    // Time is the sum of the deltas, so waits, delayed calls and tweens follow frame time and not
    // the wall clock.
    now_ += deltaSeconds;
    if (services_.accelerometer) services_.accelerometer->NewFrame();

    // With the change first, a new scene's components receive this frame's input and get their
    // first-frame and frame steps in the same frame.
    CarryOutSceneChange();  // 1
    DeliverInput();         // 2
    RunFirstFrameSteps();   // 3
    RunFrameSteps();        // 4
    RunTimedSteps(false);   // 5
    RunDelayedCalls();
    AdvanceTweens();
    // Layout follows the steps, calls and tweens so that drawing sees what they changed in this
    // frame.
    UpdateLayouts(*this);  // 6
    if (draw) draw();
    RunTimedSteps(true);  // 7
    // Elements whose destruction was requested during the frame stay alive through drawing and the
    // end-of-frame steps.
    DestroyRequested();   // 8
}

void World::CarryOutSceneChange() {
    if (!pendingScene_) return;
    // The request is taken and reset before any callback runs, so a load requested by a builder or
    // a destruction callback is kept for the next frame.
    const int index = *pendingScene_;
    pendingScene_.reset();
    auto roots = roots_;
    for (auto& r : roots)
        if (!r->SurvivesSceneLoad()) DestroyNow(*r);
    focusedField.reset();
    // The name changes between teardown and build: OnDestroyed still sees the old scene's name,
    // the builder and OnCreated the new one.
    activeScene_ = scenes_[static_cast<std::size_t>(index)].name;
    BeginBuild();
    scenes_[static_cast<std::size_t>(index)].builder();
    EndBuild();
    // Copied again because the builder adds roots and the notifications may add more. The
    // pendingBuild_ test keeps surviving roots that already came into being from being notified
    // again.
    roots = roots_;
    for (auto& r : roots)
        if (r->pendingBuild_) BringIntoBeing(*r);
}

void World::DeliverInput() {
    // Each queue is emptied before delivery, so input that a handler adds to the same queue waits
    // for the next frame. Order holds within a kind only: a key queued before a click is still
    // delivered after it.
    auto focus = std::move(focusQueue_);
    focusQueue_.clear();
    for (auto& f : focus) {
        ForEachComponent([&](Component& c) { c.OnFocusChanged(f.hasFocus); });
    }
    auto pointers = std::move(pointerQueue_);
    pointerQueue_.clear();
    for (auto& p : pointers) Dispatcher().Pointer(*this, p);
    auto wheels = std::move(wheelQueue_);
    wheelQueue_.clear();
    for (auto& w : wheels) Dispatcher().Wheel(*this, w);
    auto keys = std::move(keyQueue_);
    keyQueue_.clear();
    for (auto& k : keys) Dispatcher().KeyPress(*this, k);
    auto texts = std::move(textQueue_);
    textQueue_.clear();
    for (auto& t : texts) Dispatcher().Text(*this, t);
}

template <class F>
void World::ForEachComponent(F&& f) {
    // The enabled components in the order they were enabled; a notification may enable, disable or
    // destroy others, so only those enabled before the pass began are visited, each if still enabled.
    std::erase_if(enabled_, [](const auto& c) {
        // Disabled components leave the list here and not at the moment they are disabled. One
        // that is disabled and enabled again between two passes therefore keeps its old place.
        if (c->enabledNotified_ && !c->IsDestroyed()) return false;
        c->listedEnabled_ = false;
        return true;
    });
    const std::size_t n = enabled_.size();
    // Access is by index because f may append and reallocate the vector; the second bound covers a
    // callback that shrinks it, and the copied pointer keeps the component alive during f.
    for (std::size_t i = 0; i < n && i < enabled_.size(); ++i) {
        auto c = enabled_[i];
        if (c->enabledNotified_ && !c->IsDestroyed() && c->IsActiveAndEnabled()) f(*c);
    }
}

void World::ListEnabled(Component& c) {
    // A component listed twice would get each notification twice.
    if (c.listedEnabled_) return;
    c.listedEnabled_ = true;
    enabled_.push_back(c.shared_from_this());
}

void World::RunFirstFrameSteps() {
    // Components enabled while this runs start in the same pass, before their first frame step.
    for (int round = 0; round < 16 && !toStart_.empty(); ++round) {
        // Components listed during a round are taken in the next. After 16 rounds the rest wait
        // for the next frame, so an endless chain of components enabling others cannot hang the
        // loop.
        auto list = std::move(toStart_);
        toStart_.clear();
        for (auto& w : list) {
            auto c = w.lock();
            // A component enabled twice before its start is listed twice, and started_ stops the
            // second entry. An inactive one is dropped here and listed again when it is next
            // enabled.
            if (!c || c->IsDestroyed() || c->started_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            c->OnFirstFrame();
        }
    }
}

void World::RunFrameSteps() {
    ForEachComponent([](Component& c) {
        // An enabled component may still be waiting for its start, and OnFrame must not precede
        // OnFirstFrame.
        if (c.started_) c.OnFrame();
    });
}

void World::RunTimedSteps(bool endOfFrame) {
    // Components that ListForSteps adds during this pass are first looked at in the next one.
    auto list = steppers_;
    for (auto& w : list) {
        auto c = w.lock();
        if (!c) continue;
        // Steps added by a resume lie beyond n and wait for a later pass.
        const std::size_t n = c->steps_.size();
        for (std::size_t i = 0; i < n && i < c->steps_.size(); ++i) {
            auto& rs = c->steps_[i];
            if (rs.cancelled || rs.step.Done()) continue;
            auto& wait = rs.step.Wait();
            bool due = false;
            if (endOfFrame) {
                // There is no frame check here: a step resumed earlier in this frame that then
                // waits for the end of the frame goes on in the same frame.
                due = wait.kind == platform::WaitKind::EndOfFrame;
            } else if (frameCount_ > rs.suspendFrame) {
                // A step resumed in frame 10 has suspendFrame 10, so even a wait of zero seconds
                // holds it until frame 11.
                switch (wait.kind) {
                    case platform::WaitKind::NextFrame:
                        due = true;
                        break;
                    case platform::WaitKind::Seconds:
                        due = now_ >= rs.resumeAt;
                        break;
                    case platform::WaitKind::Condition:
                        // An absent condition counts as met, so the step does not wait for good.
                        due = !wait.isDone || wait.isDone();
                        break;
                    default:
                        break;
                }
            }
            if (!due || c->IsDestroyed()) continue;
            c->steps_[i].step.Resume();
            auto& after = c->steps_[i];  // the vector may have grown during the resume
            if (!after.step.Done()) {
                after.suspendFrame = frameCount_;
                // Only a Seconds wait reads this. At now_ 2.0 a wait of 0.5 gives 2.5; with frames
                // at 2.2, 2.4 and 2.6 the step resumes at 2.6, and its next wait counts from
                // there.
                after.resumeAt = now_ + after.step.Wait().seconds;
            }
        }
        // Removal waits until the loop is over, since erasing inside it would shift the indices.
        std::erase_if(c->steps_, [](auto& rs) { return rs.cancelled || rs.step.Done(); });
    }
    std::erase_if(steppers_, [](auto& w) {
        auto c = w.lock();
        if (!c || c->steps_.empty()) {
            // Without this reset ListForSteps would never list the component again, and its later
            // steps would not run.
            if (c) c->listedForSteps_ = false;
            return true;
        }
        return false;
    });
}

void World::RunDelayedCalls() {
    struct Due {
        std::shared_ptr<Component> c;
        std::string name;
        double time;
        std::uint64_t order;
    };
    // All due calls are collected before the first one runs, so a call scheduled by another, even
    // without delay, waits for the next frame.
    std::vector<Due> due;
    for (auto& w : callers_) {
        auto c = w.lock();
        if (!c || c->IsDestroyed()) continue;
        auto& calls = c->calls_;
        for (auto it = calls.begin(); it != calls.end();) {
            if (it->dueTime <= now_) {
                due.push_back({c, it->name, it->dueTime, it->order});
                it = calls.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::erase_if(callers_, [](auto& w) {
        auto c = w.lock();
        if (!c || c->calls_.empty()) {
            if (c) c->listedForCalls_ = false;
            return true;
        }
        return false;
    });
    // Calls run by due time across all components, ties by order number: (1.0, 7), (0.9, 9), (1.0,
    // 3) run as 9, 3, 7.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });
    for (auto& d : due) {
        if (d.c->IsDestroyed()) continue;
        if (!d.c->CallNamed(d.name))
            platform::LogError(std::string(d.c->TypeName()) + " has no operation named '" + d.name + "'");
    }
}

platform::TweenHandle World::AddTween(std::weak_ptr<platform::Object> target, float duration,
                                      std::function<void(float)> apply) {
    TweenState t;
    t.target = std::move(target);
    t.apply = std::move(apply);
    t.start = now_;
    t.duration = duration;
    // The handle shares this function object, so a completion stored through it after AddTween
    // returns is still found by AdvanceTweens.
    t.onComplete = std::make_shared<std::function<void()>>();
    if (duration <= 0) {
        // Applied at once; the completion follows in the frame's tween pass.
        t.apply(1.0f);
        // The flag also keeps AdvanceTweens from dividing by a zero duration.
        t.finished = true;
    }
    platform::TweenHandle handle(t.onComplete);
    tweens_.push_back(std::move(t));
    return handle;
}

void World::AdvanceTweens() {
    // Tweens started by a callback go into the emptied member list and first advance in the next
    // frame; unfinished ones are put back beside them.
    auto list = std::move(tweens_);
    tweens_.clear();
    std::vector<std::shared_ptr<std::function<void()>>> completions;
    for (auto& t : list) {
        auto target = t.target.lock();
        if (!target || target->IsDestroyed()) continue;  // stops quietly, without its completion
        if (!t.finished) {
            // With start 1.0 and duration 0.5, now_ 1.2 gives 0.4 and now_ 1.6 gives 1.2, clamped
            // to 1, so a tween that completes has been applied at exactly 1.
            float p = static_cast<float>((now_ - t.start) / t.duration);
            p = std::clamp(p, 0.0f, 1.0f);
            t.apply(p);
            if (p < 1.0f) {
                tweens_.push_back(std::move(t));
                continue;
            }
        }
        completions.push_back(t.onComplete);
    }
    for (auto& c : completions)
        if (c && *c) (*c)();
}

void World::DestroyRequested() {
    // Requests made by destruction callbacks wait for the next frame. An element queued twice is
    // harmless, as DestroyNow returns at once for a destroyed one.
    auto list = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& e : list) DestroyNow(*e);
}

void World::RequestDestroy(const std::shared_ptr<Element>& e) {
    destroyQueue_.push_back(e);
}

// Children go before their parent. Within an element all OnDisabled calls come before the first
// OnDestroyed, which only components that had OnCreated receive.
void World::DestroyNow(Element& e) {
    if (e.IsDestroyed()) return;
    // Removal from the parent or from roots_ may drop the last other owner while e is still in use
    // below.
    auto keep = e.shared_from_this();
    // Each child erases itself from children_, so the loop needs a copy.
    auto children = e.children_;
    for (auto& c : children) DestroyNow(*c);
    for (auto& c : e.components_) {
        if (c->enabledNotified_) {
            // Cleared before the call, so that disabling the component from inside OnDisabled does
            // not notify it twice.
            c->enabledNotified_ = false;
            c->OnDisabled();
        }
    }
    for (auto& c : e.components_) {
        c->steps_.clear();
        c->calls_.clear();
        if (c->created_) c->OnDestroyed();
        c->MarkDestroyed();
    }
    e.MarkDestroyed();
    if (e.parent_) {
        std::erase_if(e.parent_->children_, [&](auto& c) { return c.get() == &e; });
        e.parent_ = nullptr;
    } else {
        RemoveRoot(&e);
    }
    e.children_.clear();
    // Components may hold their own element (scene data often does): dropping them here breaks the
    // cycle, so a destroyed scene is freed once nothing outside refers to it.
    e.components_.clear();
}

void World::Shutdown() {
    // The destructor calls this too; after an explicit Shutdown no roots are left, and OnQuit is
    // not sent again.
    if (roots_.empty()) return;
    ForEachComponent([](Component& c) { c.OnQuit(); });
    auto roots = roots_;
    for (auto& r : roots) DestroyNow(*r);
    roots_.clear();
    enabled_.clear();
    tweens_.clear();
    steppers_.clear();
    callers_.clear();
    toStart_.clear();
}

std::shared_ptr<Element> World::Find(std::string_view name) const {
    std::shared_ptr<Element> found;
    for (auto& r : roots_) {
        Walk(*r, [&](Element& e) {
            // Inactive elements are found as well. The walk does not stop at a match, so the test
            // of found keeps the first one.
            if (!found && e.Name() == name) found = e.shared_from_this();
        });
        if (found) break;
    }
    return found;
}

void World::AddRoot(const std::shared_ptr<Element>& e) {
    roots_.push_back(e);
}

void World::RemoveRoot(const Element* e) {
    std::erase_if(roots_, [&](auto& r) { return r.get() == e; });
}

void World::BringIntoBeing(Element& root) {
    // The whole tree is cleared before the first notification; otherwise ComponentAdded would
    // ignore a component that OnCreated adds further down.
    Walk(root, [](Element& e) { e.pendingBuild_ = false; });
    if (root.ActiveInHierarchy()) OnActivated(root);
}

void World::OnActivated(Element& root) {
    // The elements are fixed before any callback runs. Each component gets OnCreated and OnEnabled
    // back to back, so its OnCreated cannot count on later components having been created.
    std::vector<std::shared_ptr<Element>> order;
    Walk(root, [&](Element& e) {
        if (e.ActiveInHierarchy()) order.push_back(e.shared_from_this());
    });
    for (auto& e : order) {
        auto components = e->components_;
        for (auto& c : components) {
            // A notification before this one may have deactivated or destroyed the element.
            if (e->IsDestroyed() || !e->ActiveInHierarchy()) break;
            if (!c->created_) {
                c->created_ = true;
                c->OnCreated();
            }
            // Tested after OnCreated, which may have disabled the component or already led to its
            // OnEnabled. A disabled component is created here but enabled later through
            // ComponentEnabled.
            if (c->enabled_ && !c->enabledNotified_ && e->ActiveInHierarchy() && !c->IsDestroyed()) {
                c->enabledNotified_ = true;
                ListEnabled(*c);
                c->OnEnabled();
                if (!c->started_) toStart_.push_back(c);
            }
        }
    }
}

void World::OnDeactivated(Element& root) {
    Walk(root, [&](Element& e) {
        for (auto& c : e.components_) {
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                // Steps end here, but calls_ is not touched and RunDelayedCalls checks only for
                // destruction, so calls still pending run on an inactive component.
                c->StopAllSteps();
                c->OnDisabled();
            }
        }
    });
}

void World::ComponentAdded(Component& c) {
    Element& e = c.GetElement();
    if (e.pendingBuild_ || !e.ActiveInHierarchy()) return;  // comes into being with its element
    c.created_ = true;
    c.OnCreated();
    if (c.enabled_ && !c.IsDestroyed() && e.ActiveInHierarchy()) {
        c.enabledNotified_ = true;
        ListEnabled(c);
        c.OnEnabled();
        toStart_.push_back(c.shared_from_this());
    }
}

void World::ComponentEnabled(Component& c) {
    Element& e = c.GetElement();
    // In an inactive element nothing is sent now; OnActivated does it once the element becomes
    // active.
    if (e.pendingBuild_ || !e.ActiveInHierarchy() || c.enabledNotified_) return;
    if (!c.created_) {
        c.created_ = true;
        c.OnCreated();
    }
    c.enabledNotified_ = true;
    ListEnabled(c);
    c.OnEnabled();
    if (!c.started_) toStart_.push_back(c.shared_from_this());
}

void World::ComponentDisabled(Component& c) {
    // OnDisabled is sent only after a matching OnEnabled.
    if (!c.enabledNotified_) return;
    c.enabledNotified_ = false;
    c.StopAllSteps();
    c.OnDisabled();
}

void World::ListForSteps(Component& c) {
    if (c.listedForSteps_) return;
    c.listedForSteps_ = true;
    steppers_.push_back(c.shared_from_this());
}

void World::ListForCalls(Component& c) {
    if (c.listedForCalls_) return;
    c.listedForCalls_ = true;
    callers_.push_back(c.shared_from_this());
}

namespace {
// Component types by name, for the whole process: registered once, used by every World.
std::vector<std::pair<std::string, platform::ComponentFactory>>& Factories() {
    // Built at the first call, so registration works during static initialization in whatever
    // order files are initialized.
    static std::vector<std::pair<std::string, platform::ComponentFactory>> factories;
    return factories;
}
}  // namespace

void World::RegisterComponentType(std::string name, platform::ComponentFactory f) {
    auto& factories_ = Factories();
    for (auto& [n, factory] : factories_) {
        if (n == name) {
            // Registering a name again replaces its factory.
            factory = std::move(f);
            return;
        }
    }
    factories_.emplace_back(std::move(name), std::move(f));
}

std::shared_ptr<Component> World::CreateComponentByName(std::string_view name) {
    auto& factories_ = Factories();
    for (auto& [n, factory] : factories_)
        if (n == name) return factory();
    // An unknown name gives null, which the caller has to check.
    return nullptr;
}

}  // namespace engine
