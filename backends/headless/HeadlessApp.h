#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "headless/HeadlessBackend.h"
#include "platform/Element.h"
#include "platform/Scenes.h"

namespace headless {

// Registers a reset of class-wide state, run at the start of every run of a HeadlessApp (its
// construction and each Restart), before the World exists. Returns true, so that a test file can
// register from a static initializer: `static const bool reset = headless::OnNewRun([] { ... });`
bool OnNewRun(std::function<void()> reset);

// How a run ends: a normal close writes the pending preferences, a crash loses them.
enum class RunEnd { Close, Crash };

// The app on the headless backend, driven frame by frame on the engine's clock as a test scripts it.
//
//   HeadlessApp app([] { scenes::RegisterAll(); });   // or app.RegisterScene("Menu", builder)
//   app.backend.permissions.Grant(platform::kPermissionCamera);
//   app.Start();                  // the first scene is built (before the first frame)
//   app.Step();                   // one frame of 1/60 s
//   app.Tap("StartButton");       // down in one frame, up in the next, at the element's centre
//   app.RunFor(2.0f);
//   EXPECT_TRUE(app.Rec().Contains("audio.play Sounds/knock"));
//   app.Restart(RunEnd::Crash);   // a new run with only what was flushed ...
//   app.Start();                  // ... launched again
//
// Element names are looked up anywhere in the scene (depth first); an input helper given a name that
// no element has throws std::runtime_error. Screen positions are pixels with the origin at the lower left.
class HeadlessApp {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    HeadlessApp();
    // `registerScenes` registers the app's scenes (platform::RegisterScene); it runs again in every run.
    explicit HeadlessApp(std::function<void()> registerScenes);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    HeadlessBackend backend;

    // Scenes take their build index in registration order; registrations hold for every later run.
    void RegisterScene(std::string name, platform::SceneBuilder builder);
    // Builds the scene at `buildIndex` at once, as the app does before its first frame.
    void Start(int buildIndex = 0);

    // Frames of `dt` seconds each. Nothing happens once the app has quit.
    void Step(int frames = 1, float dt = kFrame);
    // Frames of `dt` until at least `seconds` have passed.
    void RunFor(float seconds, float dt = kFrame);
    // Frames until `done()` holds (tested before every frame); false when `maxSeconds` passed first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds, float dt = kFrame);

    std::shared_ptr<platform::Element> Find(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> Get(std::string_view name) const {
        auto e = Find(name);
        return e ? e->GetComponent<T>() : nullptr;
    }

    // Screen centre of the element's world rectangle, as laid out in the last frame.
    platform::Vector2 CentreOf(std::string_view name) const;
    // Pointer down in one frame and up in the next, at the element's centre: the tap reaches the
    // topmost element there, as a reader's finger would.
    void Tap(std::string_view name);
    void TapAt(float x, float y);
    // Press at the element's centre, move `dyPixels` (positive: upwards) in five frames, release.
    void Drag(std::string_view name, float dyPixels);
    void DragAt(platform::Vector2 from, float dyPixels);
    // Text into the focused input field, in one frame.
    void Type(std::string_view text);
    // A key pressed and released, in one frame.
    void PressKey(engine::Key key);
    // The app gains or loses focus, in one frame.
    void Focus(bool hasFocus);

    // Ends this run (the World and everything in it is destroyed) and begins a new one: class-wide
    // state is reset (OnNewRun) and the scenes are registered again; nothing is built until Start.
    // Stored preferences, files, granted permissions and the scripted phone stay.
    void Restart(RunEnd end = RunEnd::Close);
    bool Quit() const { return quit_; }

    engine::World& World() { return *world_; }
    const engine::World& World() const { return *world_; }
    Recorder& Rec() { return backend.recorder; }
    const Recorder& Rec() const { return backend.recorder; }
    HeadlessPrefs& Prefs() { return backend.prefs; }
    const HeadlessPrefs& Prefs() const { return backend.prefs; }
    double Now() const { return world_->Now(); }
    long FrameCount() const { return world_->FrameCount(); }

private:
    void NewRun();
    void Frame(float dt);
    std::shared_ptr<platform::Element> Need(std::string_view name) const;

    std::vector<std::function<void()>> registrations_;
    std::unique_ptr<engine::World> world_;
    bool quit_ = false;
};

}  // namespace headless
