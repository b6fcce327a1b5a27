/*
 * Describes local notifications and the service that schedules them. A channel is registered
 * first, and its id is then passed to Schedule along with the notification. The intentData string
 * is the caller's payload; LastOpened has a field for it beside the notification's id.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    int lockScreenVisibility = 0;
    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct Notification {
    std::string title;
    std::string text;
    std::int64_t fireTimeMs = 0;  // local wall-clock time, milliseconds since the epoch
    std::string intentData;
    std::string smallIcon;
    std::string largeIcon;
    // Optional, so that no repetition stays distinct from an interval of 0.
    std::optional<std::int64_t> repeatIntervalMs;
    std::string group;
    std::string sortKey;
    std::optional<std::uint32_t> color;
    int number = 0;
    bool showTimestamp = false;
    bool shouldAutoCancel = false;
};

struct OpenedNotification {
    int id = 0;
    std::string intentData;
};

class INotifications {
public:
    virtual ~INotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual int Schedule(const Notification& notification, const std::string& channelId) = 0;
    // The notification through which the app was opened, if any.
    virtual std::optional<OpenedNotification> LastOpened() = 0;
    // Same time base as fireTimeMs: one minute from now is LocalTimeNowMs() + 60000.
    virtual std::int64_t LocalTimeNowMs() = 0;
};

INotifications& Notifications();

}  // namespace platform
