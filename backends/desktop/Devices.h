#pragma once

#include <QElapsedTimer>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Accelerometer.h"
#include "platform/Camera.h"
#include "platform/Microphone.h"

class QAccelerometer;
class QAudioSource;
class QIODevice;

namespace desktop {

// Recording through Qt Multimedia's audio input at the rate asked, into the looping clip.
// With no input device the clip stays silent and its position never moves.
class QtMicrophone final : public platform::IMicrophone {
public:
    QtMicrophone();
    ~QtMicrophone() override;
    std::vector<std::string> Devices() override;
    std::shared_ptr<platform::AudioClip> Start(const std::string& device, bool loop, int lengthSeconds,
                                               int frequency) override;
    void End(const std::string& device) override;
    int GetPosition(const std::string& device) override;
    bool IsRecording(const std::string& device) override;

private:
    struct Recording;
    void Drain(Recording& r);
    std::map<std::string, std::unique_ptr<Recording>> recordings_;
};

// Cameras through Qt Multimedia: frames come from a video sink. A source with no camera never plays.
class QtCamera final : public platform::ICamera {
public:
    std::vector<platform::CameraDeviceInfo> Devices() override;
    std::shared_ptr<platform::CameraSource> Open(const std::string& deviceName) override;
};

// The phone's tilt: a real accelerometer through Qt Sensors when one exists; otherwise the arrow keys
// and a drag with the right mouse button tilt a simulated phone held upright in front of the reader.
class TiltAccelerometer final : public platform::IAccelerometer {
public:
    TiltAccelerometer();
    ~TiltAccelerometer() override;
    platform::Vector3 Current() override;
    std::vector<platform::Vector3> LastFrameReadings() override;
    void NewFrame() override;

    // Simulated tilt input, from the window.
    void SetKey(int direction, bool pressed);               // 0 left, 1 right, 2 up, 3 down
    void SetDrag(bool active, float dx = 0, float dy = 0);  // offsets in canvas widths
    bool Simulated();

private:
    void Connect();
    platform::Vector3 SimulatedReading();
    bool connected_ = false;
    bool simulated_ = true;
    std::unique_ptr<QAccelerometer> sensor_;
    std::mutex mutex_;
    std::vector<platform::Vector3> pending_;
    std::vector<platform::Vector3> lastFrame_;
    platform::Vector3 current_{0, -0.7071f, -0.7071f};
    bool keys_[4] = {false, false, false, false};
    bool dragging_ = false;
    float dragX_ = 0, dragY_ = 0;
    float tiltX_ = 0, tiltY_ = 0;  // -1..1: a quarter turn each way
    QElapsedTimer clock_;
};

}  // namespace desktop
