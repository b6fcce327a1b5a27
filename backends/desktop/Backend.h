#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "desktop/Audio.h"
#include "desktop/Devices.h"
#include "desktop/Fonts.h"
#include "desktop/Log.h"
#include "desktop/Overlay.h"
#include "desktop/Prefs.h"
#include "desktop/Renderer.h"
#include "desktop/Services.h"
#include "desktop/TextEngine.h"
#include "engine/RtlShaperFribidi.h"
#include "engine/World.h"
#include "platform/Platform.h"

namespace desktop {

struct BackendConfig {
    std::string dataDir;                     // empty: the user's data folder
    std::vector<std::string> resourceRoots;  // empty: resources/ of the source tree, then the build's own
    std::optional<int> openedNotification;
    int screenWidth = 720;  // initial size of the phone's screen in pixels
    int screenHeight = 1280;
};

// Every platform service of the desktop, and the frame they are drawn into. Needs a QGuiApplication.
class Backend {
public:
    explicit Backend(BackendConfig config);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    platform::Services Services();
    // Connects the services that need the World: the engine clock for sounds, focus for permissions.
    void Attach(engine::World* world);

    // Size of the phone's screen in pixels; the frame image follows it.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return display_.width; }
    int ScreenHeight() const { return display_.height; }

    // One frame: pending permission answers, then the World's frame, drawn into Frame().
    void RunFrame(engine::World& world, float deltaSeconds);
    const QImage& Frame() const { return frame_; }
    // The frame with what the overlay shows over it (review card, flash), as a screenshot shows it.
    QImage Composite() const;
    // Ends the run: every element is destroyed (their destruction notifications write state), then
    // the preference store is flushed.
    void Shutdown(engine::World& world);

    const std::string& DataDir() const { return dataDir_; }
    FontRegistry& Fonts() { return *fonts_; }
    TextEngine& Text() { return *text_; }
    Renderer& GetRenderer() { return *renderer_; }
    Overlay& GetOverlay() { return overlay_; }
    TiltAccelerometer& Tilt() { return accelerometer_; }
    AudioOutput& Audio() { return *audio_; }
    DesktopApp& App() { return app_; }
    SettingsPrefs& Prefs() { return *prefs_; }
    DesktopNotifications& Notifications() { return *notifications_; }

private:
    std::string dataDir_;
    engine::World* world_ = nullptr;
    StderrLog log_;
    std::unique_ptr<SettingsPrefs> prefs_;
    std::unique_ptr<DesktopFiles> files_;
    std::unique_ptr<FontRegistry> fonts_;
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<DesktopResources> resources_;
    std::unique_ptr<AudioOutput> audio_;
    QtMicrophone microphone_;
    QtCamera camera_;
    TiltAccelerometer accelerometer_;
    Overlay overlay_;
    std::unique_ptr<DesktopVibration> vibration_;
    std::unique_ptr<DesktopPermissions> permissions_;
    std::unique_ptr<DesktopBridge> bridge_;
    std::unique_ptr<DesktopNotifications> notifications_;
    std::unique_ptr<DesktopReview> review_;
    DesktopShare share_;
    std::unique_ptr<FrameCapture> capture_;
    DesktopLinks links_;
    LocaleLanguage language_;
    engine::FribidiShaper shaper_;
    DesktopApp app_;
    CanvasDisplay display_;
    std::unique_ptr<Renderer> renderer_;
    QImage frame_;
    bool shutDown_ = false;
};

// The resource folders the program loads from: resources/ of the source tree, then the build tree's
// generated one (fonts made at build time).
std::vector<std::string> DefaultResourceRoots();

}  // namespace desktop
