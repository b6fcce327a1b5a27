// The platform's free functions: they reach the services and the clock of the current World.
#include <stdexcept>

#include "engine/World.h"
#include "platform/Platform.h"
#include "platform/Scenes.h"
#include "platform/Time.h"

namespace platform {

namespace {
// For calls that need a World. Logging uses CurrentOrNull instead, so that it can also run before
// or after one exists.
engine::World& W() {
    return engine::World::Current();
}

template <class T>
T& Need(T* service, const char* what) {
    // Turns a service the host did not supply into an exception that names it, such as "no camera
    // service", instead of a null dereference later.
    if (!service) throw std::logic_error(std::string("no ") + what + " service");
    return *service;
}

// Drops the message when there is no World or no log, so callers need no check of their own.
void Write(LogLevel level, std::string_view message) {
    engine::World* w = engine::World::CurrentOrNull();
    if (w && w->Svc().log) w->Svc().log->Write(level, message);
}
}  // namespace

void LogInfo(std::string_view message) {
    Write(LogLevel::Info, message);
}
void LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

// These accessors look the service up on each call, so a reference should not be kept beyond the
// World it came from.
IPrefs& Prefs() {
    return Need(W().Svc().prefs, "preference");
}
IResources& Resources() {
    return Need(W().Svc().resources, "resource");
}
IMicrophone& Microphone() {
    return Need(W().Svc().microphone, "microphone");
}
ICamera& Camera() {
    return Need(W().Svc().camera, "camera");
}
IAccelerometer& Accelerometer() {
    return Need(W().Svc().accelerometer, "accelerometer");
}
IVibration& Vibration() {
    return Need(W().Svc().vibration, "vibration");
}
IPermissions& Permissions() {
    return Need(W().Svc().permissions, "permission");
}
IAndroidBridge& AndroidBridge() {
    return Need(W().Svc().bridge, "bridge");
}
INotifications& Notifications() {
    return Need(W().Svc().notifications, "notification");
}
IReview& Review() {
    return Need(W().Svc().review, "review");
}
IShare& Share() {
    return Need(W().Svc().share, "share");
}
IScreenCapture& ScreenCapture() {
    return Need(W().Svc().screenCapture, "screen capture");
}
IFiles& Files() {
    return Need(W().Svc().files, "file");
}
ILinks& Links() {
    return Need(W().Svc().links, "link");
}
IRtlShaper& RtlShaper() {
    return Need(W().Svc().rtlShaper, "shaping");
}

SystemLanguage GetSystemLanguage() {
    // This service is optional: without it the language is reported as Unknown rather than as an
    // error.
    auto* s = W().Svc().systemLanguage;
    return s ? s->Get() : SystemLanguage::Unknown;
}

void QuitApp() {
    // The World gets the request first, so it is recorded even when no app service is there to
    // carry it out.
    W().RequestQuit();
    if (auto* app = W().Svc().app) app->Quit();
}

float DeltaTime() {
    return W().DeltaTime();
}
double TimeSinceStart() {
    return W().Now();
}
long FrameCount() {
    return W().FrameCount();
}

void RegisterScene(std::string name, SceneBuilder builder) {
    W().RegisterScene(std::move(name), std::move(builder));
}
void LoadScene(std::string_view name) {
    // Copies the name, so the request does not depend on the caller's buffer.
    W().RequestLoad(std::string(name));
}
void LoadScene(int buildIndex) {
    W().RequestLoad(buildIndex);
}
std::string ActiveSceneName() {
    return W().ActiveSceneName();
}

}  // namespace platform
