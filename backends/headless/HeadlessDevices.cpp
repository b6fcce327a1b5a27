/*
 * Scripts the phone's small services so that a run can be replayed and checked through the
 * recorder. The accelerometer and the permissions are driven frame by frame: NewFrame and
 * BeginFrame each take at most one entry from the front of a queue. Bridge calls have no queue;
 * they write a line with their arguments as text and answer from the method's name.
 */
#include "headless/HeadlessDevices.h"

#include <cstdio>

#include "engine/World.h"

namespace headless {

void HeadlessAccelerometer::QueueFrames(int frames, const std::vector<platform::Vector3>& frameReadings) {
    for (int i = 0; i < frames; ++i) queue_.push_back(frameReadings);
}

void HeadlessAccelerometer::NewFrame() {
    // A queued empty list still uses up its frame: it brings no readings, and everyFrame is not
    // consulted.
    if (queue_.empty()) {
        last_ = everyFrame;
    } else {
        last_ = std::move(queue_.front());
        queue_.pop_front();
    }
    // A frame without readings leaves current as it was, so the last known tilt persists.
    if (currentFollowsReadings && !last_.empty()) current = last_.back();
}

void HeadlessPermissions::Request(std::string_view permission) {
    rec_.Add("permission.request " + std::string(permission));
    if (HasPermission(permission)) return;  // granted already: the system shows nothing
    // The answer is not looked up yet, so SetAnswer still has effect until BeginFrame takes the
    // request from the queue.
    pending_.emplace_back(permission);
}

void HeadlessPermissions::BeginFrame(engine::World& world) {
    if (pending_.empty()) return;
    // With focus changes on, a request spans two calls: the first only reports the loss of focus
    // and keeps the request queued, the second falls through and answers it.
    if (dialogTakesFocus && !shown_) {
        shown_ = true;
        world.QueueFocus({false});
        return;
    }
    const std::string permission = std::move(pending_.front());
    pending_.pop_front();
    // Reset so that the next queued request gets its own loss of focus, one frame later at the
    // earliest.
    shown_ = false;
    auto it = answers_.find(permission);
    // A scripted answer wins over defaultAnswer; a refusal stores nothing, so a later Request asks
    // again.
    if (it != answers_.end() ? it->second : defaultAnswer) granted_.insert(permission);
    if (dialogTakesFocus) world.QueueFocus({true});
}

std::string FormatArgs(const std::vector<platform::BoxedValue>& args) {
    std::string out;
    for (auto& a : args) {
        if (!out.empty()) out += ' ';
        if (std::holds_alternative<std::monostate>(a)) {
            out += "null";
        } else if (auto* i = std::get_if<int>(&a)) {
            out += std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&a)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
            out += buf;
        } else if (auto* b = std::get_if<bool>(&a)) {
            out += *b ? "true" : "false";
        } else if (auto* s = std::get_if<std::string>(&a)) {
            out += *s;
        } else if (auto* o = std::get_if<std::shared_ptr<platform::BridgeObject>>(&a)) {
            // The cast gives null for an empty pointer as well as for a foreign object, so the
            // next line tests the pointer itself first.
            auto* h = dynamic_cast<HeadlessBridgeObject*>(o->get());
            out += !*o ? "null" : h ? "@" + h->MadeBy() : std::string("@object");
        }
    }
    return out;
}

namespace {
std::string Line(std::string head, const std::vector<platform::BoxedValue>& args) {
    std::string a = FormatArgs(args);
    if (!a.empty()) head += ' ' + a;
    return head;
}
}  // namespace

std::shared_ptr<platform::BridgeObject> HeadlessBridgeObject::Call(
    std::string_view method, const std::vector<platform::BoxedValue>& args) {
    rec_.Add(Line("bridge.call " + std::string(method), args));
    if (method.starts_with("get")) return std::make_shared<HeadlessBridgeObject>(rec_, std::string(method));
    return nullptr;
}

std::shared_ptr<platform::BridgeObject> HeadlessBridge::CallStatic(
    std::string_view className, std::string_view method, const std::vector<platform::BoxedValue>& args) {
    rec_.Add(Line("bridge.static " + std::string(className) + " " + std::string(method), args));
    if (method == "open" && !openReturnsObject) return nullptr;
    return std::make_shared<HeadlessBridgeObject>(rec_, std::string(method));
}

}  // namespace headless
