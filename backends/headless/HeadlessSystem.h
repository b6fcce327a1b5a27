#pragma once

// Services of the scripted phone's system: notifications, in-app review, share sheet, links, log,
// system language, app quit and display.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "headless/HeadlessPrefs.h"
#include "headless/Recorder.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"
#include "platform/Review.h"
#include "platform/Share.h"
#include "platform/SystemLanguage.h"

namespace headless {

// Channels by id (a later registration replaces an earlier one), scheduled notifications with the
// ids 1, 2, ... they were given, a scripted notification that opened the app and a fixed local time.
// Records "notify.channel <id>" and "notify.schedule <title>".
class HeadlessNotifications : public platform::INotifications {
public:
    explicit HeadlessNotifications(Recorder& recorder) : rec_(recorder) {}

    struct Scheduled {
        int id = 0;
        platform::Notification notification;
        std::string channelId;
    };
    std::optional<platform::OpenedNotification> opened;
    std::int64_t localTimeMs = 1'718'445'600'000;  // a fixed afternoon

    void RegisterChannel(const platform::NotificationChannel& channel) override;
    int Schedule(const platform::Notification& notification, const std::string& channelId) override;
    std::optional<platform::OpenedNotification> LastOpened() override { return opened; }
    std::int64_t LocalTimeNowMs() override { return localTimeMs; }

    const std::vector<platform::NotificationChannel>& Channels() const { return channels_; }
    const std::vector<Scheduled>& ScheduledList() const { return scheduled_; }

private:
    Recorder& rec_;
    std::vector<platform::NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    int nextId_ = 1;
};

// When the review service's operations complete.
enum class Completion { AtOnce, AfterFrames, Never };

// Scripted outcomes of the review service. Records "review.client", "review.request" and
// "review.launch"; a launch without review information completes with InternalError.
class HeadlessReview : public platform::IReview {
public:
    explicit HeadlessReview(Recorder& recorder) : rec_(recorder) {}

    platform::ReviewErrorCode requestOutcome = platform::ReviewErrorCode::NoError;
    platform::ReviewErrorCode launchOutcome = platform::ReviewErrorCode::NoError;
    Completion completion = Completion::AtOnce;
    int frames =
        1;  // for AfterFrames: the operation completes at the start of the frame-th frame after it began

    std::shared_ptr<platform::ReviewClient> CreateClient() override;

    // Called by the backend at the start of each frame.
    void BeginFrame();
    void DropPending() { pending_.clear(); }
    int PendingCount() const { return static_cast<int>(pending_.size()); }

private:
    friend class HeadlessReviewClient;
    void Run(std::function<void()> complete);

    struct Pending {
        int framesLeft;
        std::function<void()> complete;
    };
    Recorder& rec_;
    std::vector<Pending> pending_;
    int nextToken_ = 1;
};

// Records "share <files> subject=<subject|absent> text=<text|absent>" (files joined by commas).
class HeadlessShare : public platform::IShare {
public:
    explicit HeadlessShare(Recorder& recorder) : rec_(recorder) {}
    void Share(const platform::ShareRequest& request) override;
    const std::vector<platform::ShareRequest>& Requests() const { return requests_; }

private:
    Recorder& rec_;
    std::vector<platform::ShareRequest> requests_;
};

class HeadlessLinks : public platform::ILinks {
public:
    explicit HeadlessLinks(Recorder& recorder) : rec_(recorder) {}
    void OpenURL(std::string_view url) override { rec_.Add("link " + std::string(url)); }

private:
    Recorder& rec_;
};

// Records "log.info <message>", "log.warning <message>", "log.error <message>"; echoes to stderr when
// `echo` is set (set at start when the environment variable MORV_HEADLESS_LOG is present).
class HeadlessLog : public platform::ILog {
public:
    explicit HeadlessLog(Recorder& recorder);
    bool echo = false;
    void Write(platform::LogLevel level, std::string_view message) override;

private:
    Recorder& rec_;
};

class HeadlessSystemLanguage : public platform::ISystemLanguage {
public:
    platform::SystemLanguage language = platform::SystemLanguage::English;
    platform::SystemLanguage Get() override { return language; }
};

// Quitting records "quit" and flushes the preference store, as the platform does on a normal quit.
class HeadlessAppControl : public platform::IApp {
public:
    HeadlessAppControl(Recorder& recorder, HeadlessPrefs& prefs) : rec_(recorder), prefs_(prefs) {}
    void Quit() override;
    bool QuitCalled() const { return quit_; }
    void NewRun() { quit_ = false; }

private:
    Recorder& rec_;
    HeadlessPrefs& prefs_;
    bool quit_ = false;
};

class HeadlessDisplay : public platform::IDisplay {
public:
    int width = 1080;
    int height = 1920;
    int Width() override { return width; }
    int Height() override { return height; }
};

}  // namespace headless
