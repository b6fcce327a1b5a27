/*
 * Scripts a World without a window: input helpers queue events and then run the frames that take
 * them up. Frames go through Frame, which moves the backend on, then the World, and sets quit_
 * once the app has asked to quit; the loops stop on that flag. NewRun replaces the World over a
 * backend that lives as long as the app, so stored state can outlast a Restart.
 */
#include "headless/HeadlessApp.h"

#include <cmath>
#include <stdexcept>

#include "engine/Input.h"

namespace headless {

namespace {
// A function-local static is built on first use, so OnNewRun works from static initializers
// whatever order they run in.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool OnNewRun(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

HeadlessApp::HeadlessApp() {
    NewRun();
}

HeadlessApp::HeadlessApp(std::function<void()> registerScenes) {
    registrations_.push_back(std::move(registerScenes));
    NewRun();
}

HeadlessApp::~HeadlessApp() {
    // The World was given pointers to the backend's services, so it goes while they still exist.
    world_.reset();
}

void HeadlessApp::NewRun() {
    for (auto& reset : Resets()) reset();
    engine::ResetLayoutCaches();
    quit_ = false;
    world_ = std::make_unique<engine::World>(backend.Services());
    // Replayed in their original order, so each scene gets the same build index in every run.
    for (auto& r : registrations_) r();
}

void HeadlessApp::RegisterScene(std::string name, platform::SceneBuilder builder) {
    auto registration = [name = std::move(name), builder = std::move(builder)] {
        platform::RegisterScene(name, builder);
    };
    registration();
    registrations_.push_back(std::move(registration));
}

void HeadlessApp::Start(int buildIndex) {
    world_->LoadFirstScene(buildIndex);
}

void HeadlessApp::Frame(float dt) {
    if (quit_) return;
    backend.BeginFrame(*world_, dt);
    world_->Frame(dt, [this] { backend.Draw(*world_); });
    if (world_->QuitRequested()) {
        // The run ends after the frame in which the app quit.
        world_->Shutdown();
        // Restart reads this flag so as not to shut the World down a second time.
        quit_ = true;
    }
}

void HeadlessApp::Step(int frames, float dt) {
    for (int i = 0; i < frames && !quit_; ++i) Frame(dt);
}

void HeadlessApp::RunFor(float seconds, float dt) {
    // The margin keeps rounding from adding a frame: a clock at 0.9999999 after 60 frames already
    // counts as 1 second.
    const double end = world_->Now() + seconds - 1e-6;
    while (!quit_ && world_->Now() < end) Frame(dt);
}

bool HeadlessApp::RunUntil(const std::function<bool()>& done, float maxSeconds, float dt) {
    // Here the margin is added, so a clock right at the limit gets one more frame: from 0 with dt
    // 0.25 and a limit of 0.5, done() is tested at 0, 0.25, 0.5 and 0.75.
    const double end = world_->Now() + maxSeconds + 1e-6;
    while (!done()) {
        if (quit_ || world_->Now() >= end) return false;
        Frame(dt);
    }
    return true;
}

std::shared_ptr<platform::Element> HeadlessApp::Find(std::string_view name) const {
    return world_->Find(name);
}

std::shared_ptr<platform::Element> HeadlessApp::Need(std::string_view name) const {
    auto e = Find(name);
    if (!e) throw std::runtime_error("no element named '" + std::string(name) + "'");
    return e;
}

platform::Vector2 HeadlessApp::CentreOf(std::string_view name) const {
    platform::Vector2 corners[4];
    Need(name)->Rect().WorldCorners(corners);
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

void HeadlessApp::Tap(std::string_view name) {
    const auto c = CentreOf(name);
    TapAt(c.x, c.y);
}

void HeadlessApp::TapAt(float x, float y) {
    world_->QueuePointer({engine::PointerPhase::Down, {x, y}});
    Step();
    world_->QueuePointer({engine::PointerPhase::Up, {x, y}});
    Step();
}

void HeadlessApp::Drag(std::string_view name, float dyPixels) {
    DragAt(CentreOf(name), dyPixels);
}

void HeadlessApp::DragAt(platform::Vector2 from, float dyPixels) {
    constexpr int kMoves = 5;
    world_->QueuePointer({engine::PointerPhase::Down, from});
    Step();
    platform::Vector2 p = from;
    for (int i = 1; i <= kMoves; ++i) {
        // Measured from the start, so steps don't accumulate error: 100 pixels gives offsets 20,
        // 40, 60, 80, 100, and the release repeats the last.
        p = {from.x, from.y + dyPixels * static_cast<float>(i) / kMoves};
        world_->QueuePointer({engine::PointerPhase::Move, p});
        Step();
    }
    world_->QueuePointer({engine::PointerPhase::Up, p});
    Step();
}

void HeadlessApp::Type(std::string_view text) {
    world_->QueueText({std::string(text)});
    Step();
}

void HeadlessApp::PressKey(engine::Key key) {
    world_->QueueKey({key, true});
    world_->QueueKey({key, false});
    Step();
}

void HeadlessApp::Focus(bool hasFocus) {
    world_->QueueFocus({hasFocus});
    Step();
}

void HeadlessApp::Restart(RunEnd end) {
    if (end == RunEnd::Crash) {
        // A crashed process runs no teardown of its own: nothing it does now is written or recorded.
        backend.prefs.SetFrozen(true);
        backend.recorder.SetMuted(true);
        world_.reset();
        backend.recorder.SetMuted(false);
        backend.prefs.SetFrozen(false);
        backend.prefs.SimulateCrash();
    } else {
        if (!quit_) world_->Shutdown();
        world_.reset();
        // Closed after the World is gone, so preferences set during its teardown are still
        // included.
        backend.prefs.Close();
    }
    backend.EndRun();
    NewRun();
}

}  // namespace headless
