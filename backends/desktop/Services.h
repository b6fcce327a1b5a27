#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QImage>

#include "desktop/Fonts.h"
#include "desktop/Overlay.h"
#include "platform/Platform.h"

class QTimer;

namespace desktop {

// Pictures, sounds and fonts by path without extension, from the resource folders in order.
class DesktopResources final : public platform::IResources {
public:
    DesktopResources(std::vector<std::string> roots, FontRegistry& fonts)
        : roots_(std::move(roots)), fonts_(fonts) {}
    std::shared_ptr<platform::Sprite> LoadSprite(std::string_view path) override;
    std::shared_ptr<platform::AudioClip> LoadAudioClip(std::string_view path) override;
    std::shared_ptr<platform::Font> LoadFont(std::string_view path) override;

private:
    std::string Find(std::string_view path, std::initializer_list<const char*> exts) const;
    std::vector<std::string> roots_;
    FontRegistry& fonts_;
    // The same picture or clip for the same path while someone holds it.
    std::map<std::string, std::weak_ptr<platform::Sprite>, std::less<>> sprites_;
    std::map<std::string, std::weak_ptr<platform::AudioClip>, std::less<>> clips_;
};

// Nothing is granted until asked. A request shows no dialog: the app loses the focus for a frame, as
// behind a system dialog, and gets it back with the permission granted and remembered in the data folder.
class DesktopPermissions final : public platform::IPermissions {
public:
    DesktopPermissions(std::string file, std::function<void(bool)> focus);
    bool HasPermission(std::string_view permission) override;
    void Request(std::string_view permission) override;
    // Called before every frame: carries pending requests one step on.
    void Tick();

private:
    std::string file_;
    std::function<void(bool)> focus_;
    std::set<std::string, std::less<>> granted_;
    std::vector<std::string> asking_;     // focus lost, granted at the next tick
    std::vector<std::string> requested_;  // asked during this frame
};

// The class bridge knows the legacy camera class, for its torch; the torch shows as a white flash.
class DesktopBridge final : public platform::IAndroidBridge {
public:
    explicit DesktopBridge(Overlay& overlay) : overlay_(overlay) {}
    std::shared_ptr<platform::BridgeObject> CallStatic(
        std::string_view className, std::string_view method,
        const std::vector<platform::BoxedValue>& args) override;

private:
    Overlay& overlay_;
};

// Local notifications through the desktop's notification service (on the session bus). Scheduled
// ones are remembered in the data folder, so that a start with --opened-notification ID finds its data.
class DesktopNotifications final : public platform::INotifications {
public:
    DesktopNotifications(std::string file, std::optional<int> openedId);
    ~DesktopNotifications() override;
    void RegisterChannel(const platform::NotificationChannel& channel) override;
    int Schedule(const platform::Notification& notification, const std::string& channelId) override;
    std::optional<platform::OpenedNotification> LastOpened() override;
    std::int64_t LocalTimeNowMs() override;
    const std::vector<platform::NotificationChannel>& Channels() const { return channels_; }

private:
    void Show(const platform::Notification& n);
    std::string file_;
    std::optional<int> openedId_;
    std::vector<platform::NotificationChannel> channels_;
    std::vector<std::unique_ptr<QTimer>> timers_;
};

class DesktopReview final : public platform::IReview {
public:
    explicit DesktopReview(Overlay& overlay) : overlay_(overlay) {}
    std::shared_ptr<platform::ReviewClient> CreateClient() override;

private:
    Overlay& overlay_;
};

class DesktopShare final : public platform::IShare {
public:
    void Share(const platform::ShareRequest& request) override;
};

class DesktopLinks final : public platform::ILinks {
public:
    void OpenURL(std::string_view url) override;
};

class DesktopVibration final : public platform::IVibration {
public:
    explicit DesktopVibration(Overlay& overlay) : overlay_(overlay) {}
    void Vibrate() override { overlay_.Shake(); }

private:
    Overlay& overlay_;
};

// Reads the frame drawn last (the image the renderer drew into).
class FrameCapture final : public platform::IScreenCapture {
public:
    explicit FrameCapture(const QImage* frame) : frame_(frame) {}
    std::vector<platform::Color32> ReadPixels(int x, int y, int width, int height) override;

private:
    const QImage* frame_;
};

class LocaleLanguage final : public platform::ISystemLanguage {
public:
    platform::SystemLanguage Get() override;
};

class DesktopApp final : public platform::IApp {
public:
    void Quit() override { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    bool quit_ = false;
};

class CanvasDisplay final : public platform::IDisplay {
public:
    int Width() override { return width; }
    int Height() override { return height; }
    int width = 720;
    int height = 1280;
};

// The system language of a locale name such as "zh_TW" or "pt_BR" (what QLocale makes of it).
platform::SystemLanguage LanguageOfLocale(const std::string& name);

}  // namespace desktop
