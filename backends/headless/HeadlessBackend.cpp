/*
 * Gathers the headless services into the pointer table a World works through, and passes frame and
 * run boundaries to those that keep state in between. The table points at members, so the backend
 * must outlive a World that uses it.
 */
#include "headless/HeadlessBackend.h"

#include "engine/World.h"

#if __has_include("engine/RtlShaperFribidi.h")
#include "engine/RtlShaperFribidi.h"
#define MORV_HAS_FRIBIDI_SHAPER 1
#endif

namespace headless {

HeadlessBackend::HeadlessBackend() {
#ifdef MORV_HAS_FRIBIDI_SHAPER
    rtlShaper = std::make_unique<engine::FribidiShaper>();
#else
    rtlShaper = std::make_unique<IdentityShaper>();
#endif
}

platform::Services HeadlessBackend::Services() {
    platform::Services s;
    s.log = &log;
    s.prefs = &prefs;
    s.resources = &resources;
    s.audio = &audio;
    s.microphone = &microphone;
    s.camera = &camera;
    s.accelerometer = &accelerometer;
    s.vibration = &vibration;
    s.permissions = &permissions;
    s.bridge = &bridge;
    s.notifications = &notifications;
    s.review = &review;
    s.share = &share;
    s.screenCapture = &screenCapture;
    s.files = &files;
    s.links = &links;
    s.systemLanguage = &systemLanguage;
    // Ownership stays here, so replacing the shaper leaves a table filled earlier with a dangling
    // pointer.
    s.rtlShaper = rtlShaper.get();
    s.app = &app;
    s.textMeasurer = &textMeasurer;
    s.display = &display;
    return s;
}

void HeadlessBackend::BeginFrame(engine::World& world, float deltaSeconds) {
    microphone.Advance(deltaSeconds);
    review.BeginFrame();
    permissions.BeginFrame(world);
}

void HeadlessBackend::Draw(engine::World& world) {
    screenCapture.Draw(world.FrameCount());
}

// Preferences are left out because HeadlessApp::Restart has already closed or crashed them by this
// point.
void HeadlessBackend::EndRun() {
    microphone.EndAll();
    review.DropPending();
    permissions.DropPending();
    app.NewRun();
}

}  // namespace headless
