/*
 * Builds the desktop services, lends them to the engine and drives its frames. The constructor
 * creates the services in order of need, Services passes out plain pointers to them, and Attach
 * later supplies the World that the sound clock and the focus callback look up. RunFrame then
 * draws into one shared image, which SetScreenSize replaces when the size changes.
 */
#include "desktop/Backend.h"

#include <cstdlib>

#include <QPainter>

namespace desktop {

std::vector<std::string> DefaultResourceRoots() {
    std::vector<std::string> roots;
    if (const char* env = std::getenv("MORV_RESOURCES_DIR"); env && *env) roots.emplace_back(env);
    roots.emplace_back(MORV_DESKTOP_RESOURCES_DIR);
    roots.emplace_back(MORV_DESKTOP_GENERATED_DIR);
    return roots;
}

Backend::Backend(BackendConfig config) : dataDir_(ResolveDataDir(config.dataDir)) {
    if (config.resourceRoots.empty()) config.resourceRoots = DefaultResourceRoots();
    prefs_ = std::make_unique<SettingsPrefs>(dataDir_ + "/prefs.ini");
    files_ = std::make_unique<DesktopFiles>(dataDir_);
    fonts_ = std::make_unique<FontRegistry>(config.resourceRoots);
    text_ = std::make_unique<TextEngine>(*fonts_);
    resources_ = std::make_unique<DesktopResources>(config.resourceRoots, *fonts_);
    // world_ is looked up at each call, not captured now, because Attach comes after construction.
    // Until then the time is 0.
    audio_ = std::make_unique<AudioOutput>([this] { return world_ ? world_->Now() : 0.0; });
    overlay_.SetFonts(fonts_.get());
    vibration_ = std::make_unique<DesktopVibration>(overlay_);
    permissions_ = std::make_unique<DesktopPermissions>(dataDir_ + "/permissions.ini", [this](bool focus) {
        if (world_) world_->QueueFocus({focus});
    });
    bridge_ = std::make_unique<DesktopBridge>(overlay_);
    notifications_ =
        std::make_unique<DesktopNotifications>(dataDir_ + "/notifications.ini", config.openedNotification);
    review_ = std::make_unique<DesktopReview>(overlay_);
    // Takes the address of the member, which stays valid when SetScreenSize assigns a new image to
    // it.
    capture_ = std::make_unique<FrameCapture>(&frame_);
    renderer_ = std::make_unique<Renderer>(*text_);
    // Comes last and gives frame_ its first real image; until here it is null.
    SetScreenSize(config.screenWidth, config.screenHeight);
}

Backend::~Backend() = default;

// The pointers are borrowed: the Backend keeps ownership and must outlive whoever uses them.
platform::Services Backend::Services() {
    platform::Services s;
    s.log = &log_;
    s.prefs = prefs_.get();
    s.resources = resources_.get();
    s.audio = audio_.get();
    s.microphone = &microphone_;
    s.camera = &camera_;
    s.accelerometer = &accelerometer_;
    s.vibration = vibration_.get();
    s.permissions = permissions_.get();
    s.bridge = bridge_.get();
    s.notifications = notifications_.get();
    s.review = review_.get();
    s.share = &share_;
    s.screenCapture = capture_.get();
    s.files = files_.get();
    s.links = &links_;
    s.systemLanguage = &language_;
    s.rtlShaper = &shaper_;
    s.app = &app_;
    s.textMeasurer = text_.get();
    s.display = &display_;
    return s;
}

void Backend::Attach(engine::World* world) {
    world_ = world;
}

void Backend::SetScreenSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    display_.width = width;
    display_.height = height;
    // A call with an unchanged size keeps the picture; a real change starts again from black until
    // the next frame is drawn.
    if (frame_.width() != width || frame_.height() != height) {
        frame_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        frame_.fill(Qt::black);
    }
}

void Backend::RunFrame(engine::World& world, float deltaSeconds) {
    // Ticked first, so that a focus change queued by an answer is already waiting when the World's
    // frame begins.
    permissions_->Tick();
    world.Frame(deltaSeconds, [&] { renderer_->Render(world, frame_); });
}

QImage Backend::Composite() const {
    // A deep copy, so the overlay is painted over the screenshot and not into the frame itself.
    // The overlay's scale is relative to a height of 1280: an image 2560 high gives 2.
    QImage out = frame_.copy();
    QPainter p(&out);
    overlay_.Paint(p, QRectF(out.rect()), out.height() / 1280.0);
    return out;
}

void Backend::Shutdown(engine::World& world) {
    if (shutDown_) return;
    // Set before the World shuts down, so a second call, even one made during the shutdown, does
    // nothing.
    shutDown_ = true;
    world.Shutdown();
    prefs_->Flush();
}

}  // namespace desktop
