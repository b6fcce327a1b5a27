#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/Recorder.h"
#include "platform/Camera.h"

namespace headless {

// One frame of a camera: its size and its pixels, bottom row first (empty pixels: a plain grey frame).
struct CameraFrame {
    int width = 640;
    int height = 480;
    std::vector<platform::Color32> pixels;
};

class HeadlessCamera;

// A source on a scripted device. While playing it delivers the device's current frame; stopped or
// paused it keeps the last frame it delivered; a source that never played has the idle size and
// black pixels. Records "camera.play <device>", "camera.stop <device>", "camera.pause <device>".
class HeadlessCameraSource : public platform::CameraSource {
public:
    HeadlessCameraSource(HeadlessCamera& camera, std::string device)
        : camera_(camera), device_(std::move(device)) {}

    void Play() override;
    void Stop() override;
    void Pause() override;
    bool IsPlaying() override { return playing_; }
    int Width() override;
    int Height() override;
    std::shared_ptr<platform::Texture> LiveTexture() override;
    std::vector<platform::Color32> GetPixels() override;

    const std::string& Device() const { return device_; }

private:
    friend class HeadlessCamera;
    const CameraFrame& Current();
    void Refresh();  // copies the current frame into the live texture

    HeadlessCamera& camera_;
    std::string device_;  // empty: no camera at all
    bool playing_ = false;
    bool everPlayed_ = false;
    CameraFrame last_;
    std::shared_ptr<platform::Texture> texture_;
};

// Cameras of a scripted phone. Open records "camera.open <device>" with the device that was opened
// ("camera.open" alone when the phone has no camera).
class HeadlessCamera : public platform::ICamera {
public:
    explicit HeadlessCamera(Recorder& recorder) : rec_(recorder) {}

    std::vector<platform::CameraDeviceInfo> devices{{"Back Camera", false}, {"Front Camera", true}};
    bool opensPlaying = true;  // false: Play does nothing (camera busy, permission refused)
    int idleWidth = 16;
    int idleHeight = 16;

    std::vector<platform::CameraDeviceInfo> Devices() override { return devices; }
    std::shared_ptr<platform::CameraSource> Open(const std::string& deviceName) override;

    // The frame a device delivers from now on (playing sources show it at once).
    void SetFrame(const std::string& device, CameraFrame frame);
    const CameraFrame& FrameOf(const std::string& device);
    // Names of the devices opened, in order.
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    friend class HeadlessCameraSource;
    Recorder& rec_;
    std::map<std::string, CameraFrame> frames_;
    std::vector<std::string> opened_;
    std::vector<std::weak_ptr<HeadlessCameraSource>> sources_;
};

}  // namespace headless
