#pragma once

// Small device services of the scripted phone: accelerometer, vibration, runtime permissions and the
// bridge to Android classes.

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "headless/Recorder.h"
#include "platform/Accelerometer.h"
#include "platform/AndroidBridge.h"
#include "platform/Permissions.h"
#include "platform/Vibration.h"

namespace engine {
class World;
}

namespace headless {

// Readings are scripted frame by frame: each queued list arrives during one frame, in order. With
// nothing queued a frame brings `everyFrame` (none by default: a phone without a sensor). The current
// reading follows the newest reading delivered unless a test sets it.
class HeadlessAccelerometer : public platform::IAccelerometer {
public:
    platform::Vector3 current{0, -1, 0};  // upright
    std::vector<platform::Vector3> everyFrame;
    bool currentFollowsReadings = true;

    void Queue(std::vector<platform::Vector3> frameReadings) { queue_.push_back(std::move(frameReadings)); }
    void QueueFrames(int frames, const std::vector<platform::Vector3>& frameReadings);
    void ClearQueue() { queue_.clear(); }

    platform::Vector3 Current() override { return current; }
    std::vector<platform::Vector3> LastFrameReadings() override { return last_; }
    void NewFrame() override;

private:
    std::deque<std::vector<platform::Vector3>> queue_;
    std::vector<platform::Vector3> last_;
};

class HeadlessVibration : public platform::IVibration {
public:
    explicit HeadlessVibration(Recorder& recorder) : rec_(recorder) {}
    void Vibrate() override { rec_.Add("vibrate"); }

private:
    Recorder& rec_;
};

// Granted permissions and the answers the reader gives to requests. A request of a permission not
// yet granted shows the system's dialog: in the next frame the app loses focus, in the frame after
// the answer is applied and the app gains focus again (with `dialogTakesFocus` off the answer is
// applied at the start of the next frame, without focus changes). Requests wait for each other.
// Records "permission.request <permission>".
class HeadlessPermissions : public platform::IPermissions {
public:
    explicit HeadlessPermissions(Recorder& recorder) : rec_(recorder) {}

    bool defaultAnswer = true;
    bool dialogTakesFocus = true;

    void Grant(std::string_view permission) { granted_.emplace(permission); }
    void Revoke(std::string_view permission) { granted_.erase(std::string(permission)); }
    void SetAnswer(std::string_view permission, bool grant) { answers_[std::string(permission)] = grant; }

    bool HasPermission(std::string_view permission) override {
        return granted_.count(std::string(permission)) > 0;
    }
    void Request(std::string_view permission) override;

    bool DialogOpen() const { return !pending_.empty() && shown_; }
    // Called by the backend at the start of each frame; focus changes go to `world`.
    void BeginFrame(engine::World& world);
    void DropPending() {
        pending_.clear();
        shown_ = false;
    }

private:
    Recorder& rec_;
    std::set<std::string> granted_;
    std::map<std::string, bool> answers_;
    std::deque<std::string> pending_;
    bool shown_ = false;
};

// Objects handed out by the bridge. Each remembers the method that made it.
class HeadlessBridgeObject : public platform::BridgeObject {
public:
    HeadlessBridgeObject(Recorder& recorder, std::string madeBy)
        : rec_(recorder), madeBy_(std::move(madeBy)) {}
    // Records "bridge.call <method> <args>"; methods named get... return an object, others nothing.
    std::shared_ptr<platform::BridgeObject> Call(std::string_view method,
                                                 const std::vector<platform::BoxedValue>& args) override;
    const std::string& MadeBy() const { return madeBy_; }

private:
    Recorder& rec_;
    std::string madeBy_;
};

// Records "bridge.static <class> <method> <args>". "open" gives an object unless `openReturnsObject`
// is off (no camera to open); other static methods give an object.
class HeadlessBridge : public platform::IAndroidBridge {
public:
    explicit HeadlessBridge(Recorder& recorder) : rec_(recorder) {}
    bool openReturnsObject = true;
    std::shared_ptr<platform::BridgeObject> CallStatic(
        std::string_view className, std::string_view method,
        const std::vector<platform::BoxedValue>& args) override;

private:
    Recorder& rec_;
};

// Boxed arguments as the recorder writes them: ints and floats as numbers, strings as they stand,
// objects as "@<method that made them>", an empty box as "null"; separated by spaces.
std::string FormatArgs(const std::vector<platform::BoxedValue>& args);

}  // namespace headless
