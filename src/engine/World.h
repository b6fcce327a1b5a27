#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Element.h"
#include "platform/Platform.h"
#include "platform/Scenes.h"
#include "platform/Tween.h"

namespace engine {

// Input of one frame, queued by the backend and delivered in step 2 of the frame.
enum class PointerPhase { Down, Move, Up };
struct PointerInput {
    PointerPhase phase;
    platform::Vector2 position;  // screen pixels, origin at the lower left
};
struct WheelInput {
    platform::Vector2 position;
    float notches;  // positive: away from the reader (scrolls towards the top of the content)
};
enum class Key { Backspace, Enter, Left, Right, Up, Down, Escape };
struct KeyInput {
    Key key;
    bool pressed;
};
struct TextInput {
    std::string utf8;
};
struct FocusInput {
    bool hasFocus;
};

// The scene system and the frame loop. One World exists per run; platform's free functions
// (LoadScene, Time, Instantiate, tweens, services) reach the current one.
class World {
public:
    explicit World(platform::Services services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    platform::Services& Svc() { return services_; }

    // Scenes, by name and build index (registration order).
    void RegisterScene(std::string name, platform::SceneBuilder builder);
    void RequestLoad(std::string name);
    void RequestLoad(int buildIndex);
    const std::string& ActiveSceneName() const { return activeScene_; }
    // Loads the scene at once (the app's first scene, before the first frame).
    void LoadFirstScene(int buildIndex = 0);

    // Runs one frame of `deltaSeconds` in the order of the frame (see README "The frame").
    // `draw` is called in step 6, after layout, when given.
    void Frame(float deltaSeconds, const std::function<void()>& draw = {});
    float DeltaTime() const { return delta_; }
    double Now() const { return now_; }
    long FrameCount() const { return frameCount_; }

    // Input for the next frame.
    void QueuePointer(PointerInput in) { pointerQueue_.push_back(in); }
    void QueueWheel(WheelInput in) { wheelQueue_.push_back(in); }
    void QueueKey(KeyInput in) { keyQueue_.push_back(in); }
    void QueueText(TextInput in) { textQueue_.push_back(std::move(in)); }
    void QueueFocus(FocusInput in) { focusQueue_.push_back(in); }

    // Top-level elements in creation order (canvases among them).
    const std::vector<std::shared_ptr<platform::Element>>& Roots() const { return roots_; }
    // First element with this name anywhere in the scene (depth first), or empty.
    std::shared_ptr<platform::Element> Find(std::string_view name) const;

    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    // Destroys every element (destruction notifications) and ends the run.
    void Shutdown();

    // The input field that has the keyboard focus.
    std::weak_ptr<platform::Component> focusedField;

    // --- used by the platform layer's implementation ---
    void AddRoot(const std::shared_ptr<platform::Element>& e);
    void RemoveRoot(const platform::Element* e);
    void RequestDestroy(const std::shared_ptr<platform::Element>& e);
    bool InBuild() const { return buildDepth_ > 0; }
    void BeginBuild() { ++buildDepth_; }
    void EndBuild() { --buildDepth_; }
    // Runs the created/enabled notifications of everything under `e` that is active in the hierarchy.
    void BringIntoBeing(platform::Element& e);
    void OnActivated(platform::Element& e);    // element became active in the hierarchy
    void OnDeactivated(platform::Element& e);  // element stopped being active in the hierarchy
    void ComponentAdded(platform::Component& c);
    void ComponentEnabled(platform::Component& c);
    void ComponentDisabled(platform::Component& c);
    std::uint64_t NextOrder() { return ++order_; }
    void ListForSteps(platform::Component& c);
    void ListEnabled(platform::Component& c);
    void ListForCalls(platform::Component& c);

    struct TweenState {
        std::weak_ptr<platform::Object> target;
        std::function<void(float)> apply;  // t from 0 to 1
        float from = 0;
        double start = 0;
        float duration = 0;
        std::shared_ptr<std::function<void()>> onComplete;
        bool finished = false;
    };
    platform::TweenHandle AddTween(std::weak_ptr<platform::Object> target, float duration,
                                   std::function<void(float)> apply);

    static void RegisterComponentType(std::string name, platform::ComponentFactory f);
    static std::shared_ptr<platform::Component> CreateComponentByName(std::string_view name);

private:
    void CarryOutSceneChange();
    void DeliverInput();
    void RunFirstFrameSteps();
    void RunFrameSteps();
    void RunTimedSteps(bool endOfFrame);
    void RunDelayedCalls();
    void AdvanceTweens();
    void DestroyRequested();
    void DestroyNow(platform::Element& e);
    template <class F>
    void ForEachComponent(F&& f);

    platform::Services services_;
    struct SceneEntry {
        std::string name;
        platform::SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    std::optional<int> pendingScene_;
    std::string activeScene_;
    std::vector<std::shared_ptr<platform::Element>> roots_;
    std::vector<std::shared_ptr<platform::Element>> destroyQueue_;
    std::vector<std::weak_ptr<platform::Component>> toStart_;
    std::vector<std::weak_ptr<platform::Component>> steppers_;   // components with running steps
    std::vector<std::weak_ptr<platform::Component>> callers_;    // components with delayed calls
    std::vector<std::shared_ptr<platform::Component>> enabled_;  // in the order they were enabled
    std::vector<TweenState> tweens_;
    std::vector<PointerInput> pointerQueue_;
    std::vector<WheelInput> wheelQueue_;
    std::vector<KeyInput> keyQueue_;
    std::vector<TextInput> textQueue_;
    std::vector<FocusInput> focusQueue_;
    float delta_ = 0;
    double now_ = 0;
    long frameCount_ = 0;
    int buildDepth_ = 0;
    std::uint64_t order_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
