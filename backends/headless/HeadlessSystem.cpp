/*
 * Stands in for the phone's system services by writing a line to the shared Recorder for the calls
 * made and keeping what was passed in lists and flags that can be read back. Only the review
 * service has deferred work: its client hands a completion to HeadlessReview::Run, which calls,
 * queues or drops it, and BeginFrame later counts the queue down. Quitting also flushes the
 * preference store.
 */
#include "headless/HeadlessSystem.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace headless {

using platform::ReviewErrorCode;

void HeadlessNotifications::RegisterChannel(const platform::NotificationChannel& channel) {
    rec_.Add("notify.channel " + channel.id);
    for (auto& c : channels_) {
        if (c.id == channel.id) {
            // Overwriting in place keeps the channel's position in Channels() and leaves one entry
            // for each id.
            c = channel;
            return;
        }
    }
    channels_.push_back(channel);
}

int HeadlessNotifications::Schedule(const platform::Notification& notification,
                                    const std::string& channelId) {
    rec_.Add("notify.schedule " + notification.title);
    // The stored id is the one returned, since nextId_ moves on only in the return. The channel id
    // is kept as given, without a lookup in channels_.
    scheduled_.push_back({nextId_, notification, channelId});
    return nextId_++;
}

// Keeps a plain reference, so the HeadlessReview must outlive every client it creates.
class HeadlessReviewClient : public platform::ReviewClient {
public:
    explicit HeadlessReviewClient(HeadlessReview& review) : review_(review) {}

    std::shared_ptr<platform::ReviewInfoRequest> RequestReviewFlow() override {
        review_.rec_.Add("review.request");
        auto op = std::make_shared<platform::ReviewInfoRequest>();
        // The outcome is read when the request is made; changing requestOutcome while the
        // operation is pending does not affect it.
        const ReviewErrorCode code = review_.requestOutcome;
        auto info = std::make_shared<platform::ReviewInfo>();
        info->token = review_.nextToken_++;
        // The callback shares ownership of op, which keeps the operation alive while it waits in
        // the queue.
        review_.Run([op, code, info] {
            if (code == ReviewErrorCode::NoError)
                op->Complete(code, info);
            else
                op->Complete(code);
        });
        return op;
    }

    std::shared_ptr<platform::ReviewLaunch> LaunchReviewFlow(
        const std::shared_ptr<platform::ReviewInfo>& info) override {
        review_.rec_.Add("review.launch");
        auto op = std::make_shared<platform::ReviewLaunch>();
        const ReviewErrorCode code = info ? review_.launchOutcome : ReviewErrorCode::InternalError;
        review_.Run([op, code] { op->Complete(code, code == ReviewErrorCode::NoError); });
        return op;
    }

private:
    HeadlessReview& review_;
};

std::shared_ptr<platform::ReviewClient> HeadlessReview::CreateClient() {
    rec_.Add("review.client");
    return std::make_shared<HeadlessReviewClient>(*this);
}

void HeadlessReview::Run(std::function<void()> complete) {
    switch (completion) {
        case Completion::AtOnce:
            complete();
            break;
        case Completion::AfterFrames:
            // Zero or negative frames count as 1, so a queued operation waits at least for the
            // next BeginFrame; with frames = 2 it completes in the second.
            pending_.push_back({std::max(frames, 1), std::move(complete)});
            break;
        case Completion::Never:
            break;
    }
}

void HeadlessReview::BeginFrame() {
    // Due callbacks are moved out and their entries erased before any is called. A callback may
    // start another review operation, which would add to pending_ during the loop; this way the
    // new one is first counted down in the next frame.
    std::vector<std::function<void()>> due;
    for (auto& p : pending_)
        if (--p.framesLeft <= 0) due.push_back(std::move(p.complete));
    std::erase_if(pending_, [](const Pending& p) { return p.framesLeft <= 0; });
    for (auto& f : due) f();
}

void HeadlessShare::Share(const platform::ShareRequest& request) {
    std::string files;
    for (auto& f : request.files) files += (files.empty() ? "" : ",") + f;
    rec_.Add("share " + files + " subject=" + request.subject.value_or("<absent>") +
             " text=" + request.text.value_or("<absent>"));
    requests_.push_back(request);
}

HeadlessLog::HeadlessLog(Recorder& recorder)
    : echo(std::getenv("MORV_HEADLESS_LOG") != nullptr), rec_(recorder) {}

void HeadlessLog::Write(platform::LogLevel level, std::string_view message) {
    const char* kind = level == platform::LogLevel::Info      ? "info"
                       : level == platform::LogLevel::Warning ? "warning"
                                                              : "error";
    std::string line = std::string("log.") + kind + " " + std::string(message);
    // Echoes before recording because the line is then moved into the recorder.
    if (echo) std::cerr << line << '\n';
    rec_.Add(std::move(line));
}

void HeadlessAppControl::Quit() {
    rec_.Add("quit");
    quit_ = true;
    prefs_.Flush();
}

}  // namespace headless
