/*
 * Connects the microphone, camera and accelerometer to Qt, with a quiet substitute for each when
 * the hardware is absent. Recordings are kept by the device name the caller used, and samples flow
 * from Qt's audio source through Drain into the clip the caller already holds. A camera source
 * copies arriving frames into one lasting texture. Tilt readings collect between frames and are
 * published by NewFrame, or are computed there from keys and drag when no sensor runs.
 */
#include "desktop/Devices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QAccelerometer>
#include <QAudioDevice>
#include <QAudioSource>
#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include "desktop/Images.h"
#include "desktop/Log.h"

namespace desktop {

// --- Microphone ---

struct QtMicrophone::Recording {
    // The same clip object that Start returned, so the caller sees samples appear in it while
    // recording.
    std::shared_ptr<platform::AudioClip> clip;
    std::unique_ptr<QAudioSource> source;
    // Belongs to the audio source, so it must not be used after the source is gone.
    QIODevice* io = nullptr;
    QAudioFormat format;
    bool loop = true;
    // Next sample to write in the clip. It wraps to 0 in a loop; otherwise it stops at the clip's
    // sample count.
    int position = 0;
    double resampleAt = 0;  // fractional input position, when the device's rate differs
    bool recording = false;
};

QtMicrophone::QtMicrophone() = default;

QtMicrophone::~QtMicrophone() {
    for (auto& [name, r] : recordings_)
        if (r->source) r->source->stop();
}

std::vector<std::string> QtMicrophone::Devices() {
    std::vector<std::string> names;
    for (const auto& d : QMediaDevices::audioInputs()) names.push_back(d.description().toStdString());
    if (names.empty()) LogOnce("no-microphone", "No microphone: recordings stay silent");
    return names;
}

std::shared_ptr<platform::AudioClip> QtMicrophone::Start(const std::string& device, bool loop,
                                                         int lengthSeconds, int frequency) {
    // A name has at most one recording, so an earlier one under the same name ends first. Its clip
    // lives on for as long as the caller holds it.
    End(device);
    auto r = std::make_unique<Recording>();
    r->loop = loop;
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "Microphone";
    clip->frequency = std::max(1, frequency);
    clip->channels = 1;
    // The whole clip is allocated as silence at once: 2 seconds at 16000 Hz are 32000 zeros,
    // filled in place later.
    clip->samples = std::max(1, lengthSeconds) * clip->frequency;
    clip->length = static_cast<float>(std::max(1, lengthSeconds));
    clip->data.assign(static_cast<std::size_t>(clip->samples), 0.0f);
    r->clip = clip;

    // An empty or unknown name leaves the default input chosen.
    QAudioDevice chosen = QMediaDevices::defaultAudioInput();
    for (const auto& d : QMediaDevices::audioInputs())
        if (!device.empty() && d.description().toStdString() == device) chosen = d;
    if (chosen.isNull()) {
        LogOnce("no-microphone", "No microphone: recordings stay silent");
        // The entry is stored without a source, so IsRecording answers false and GetPosition 0,
        // while the caller still gets a valid silent clip.
        recordings_[device] = std::move(r);
        return clip;
    }

    // Mono at the rate asked, as floats when the device takes them; else what the device prefers,
    // converted here.
    QAudioFormat f;
    f.setSampleRate(clip->frequency);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Float);
    if (!chosen.isFormatSupported(f)) {
        f.setSampleFormat(QAudioFormat::Int16);
        if (!chosen.isFormatSupported(f)) f = chosen.preferredFormat();
    }
    r->format = f;
    r->source = std::make_unique<QAudioSource>(chosen, f);
    r->io = r->source->start();
    if (!r->io || r->source->error() != QAudio::NoError) {
        LogOnce("microphone-failed", "The microphone could not start: recordings stay silent");
        r->source.reset();
        r->io = nullptr;
    } else {
        r->recording = true;
        Recording* raw = r.get();
        // The raw pointer stays good when the unique_ptr moves into the map, as the Recording
        // itself does not move. With the source as context object, the connection ends when the
        // source is destroyed.
        QObject::connect(r->io, &QIODevice::readyRead, r->source.get(), [this, raw] { Drain(*raw); });
    }
    recordings_[device] = std::move(r);
    return clip;
}

// Takes whatever the device has delivered, keeps the first channel and writes it into the clip at
// the clip's rate. It runs both on readyRead and from GetPosition; each call continues where the
// last one stopped.
void QtMicrophone::Drain(Recording& r) {
    if (!r.io || !r.recording) return;
    const QByteArray bytes = r.io->readAll();
    const QAudioFormat& f = r.format;
    const int frameBytes = f.bytesPerFrame();
    if (frameBytes <= 0) return;
    const int frames = static_cast<int>(bytes.size() / frameBytes);
    auto& data = r.clip->data;
    const int total = static_cast<int>(data.size());
    const double step =
        static_cast<double>(f.sampleRate()) / r.clip->frequency;  // input frames per clip sample
    const char* p = bytes.constData();
    for (int i = 0; i < frames; ++i) {
        float v = f.normalizedSampleValue(p + static_cast<std::ptrdiff_t>(i) * frameBytes);  // first channel
        // Nearest-sample rate conversion: enough for a loudness test.
        r.resampleAt += 1.0;
        // Each input frame adds 1, and each step used up writes one sample. From 48000 to 16000 Hz
        // the step is 3, so every third frame is kept; from 8000 to 16000 it is 0.5, so each frame
        // is written twice. The remainder stays in resampleAt for the next call, so no drift
        // builds up between blocks.
        while (r.resampleAt >= step) {
            r.resampleAt -= step;
            data[static_cast<std::size_t>(r.position)] = v;
            if (++r.position >= total) {
                // A recording that does not loop ends when the clip is full. The return matters:
                // position now equals the data size, and another write would fall past its end.
                if (!r.loop) {
                    r.recording = false;
                    r.source->stop();
                    return;
                }
                r.position = 0;
            }
        }
    }
}

void QtMicrophone::End(const std::string& device) {
    auto it = recordings_.find(device);
    if (it == recordings_.end()) return;
    Recording& r = *it->second;
    r.recording = false;
    if (r.source) {
        // The connected lambda holds a pointer to this Recording, which the erase below destroys,
        // so it must be cut off before that.
        if (r.io) QObject::disconnect(r.io, nullptr, r.source.get(), nullptr);
        r.source->stop();
        // Deleted later: a signal of the source may be on its way.
        r.source.release()->deleteLater();
    }
    recordings_.erase(it);
}

int QtMicrophone::GetPosition(const std::string& device) {
    auto it = recordings_.find(device);
    if (it == recordings_.end()) return 0;
    // Pulls in waiting input first, so the position is current even if the event loop has not yet
    // delivered readyRead.
    Drain(*it->second);
    return it->second->position;
}

bool QtMicrophone::IsRecording(const std::string& device) {
    auto it = recordings_.find(device);
    return it != recordings_.end() && it->second->recording;
}

// --- Camera ---

namespace {
constexpr int kIdleSize = 16;  // what a source that never started reports

// One opened camera. Qt's objects are made at the first Play and kept across Stop, so a later Play
// only starts the camera again. Stop also leaves the last frame in place, and size and pixels go
// on describing it.
class QtCameraSource final : public platform::CameraSource {
public:
    explicit QtCameraSource(QCameraDevice device) : device_(std::move(device)) {
        texture_ = std::make_shared<platform::Texture>(kIdleSize, kIdleSize);
        texture_->sourcePath = "camera";
    }
    ~QtCameraSource() override { Stop(); }

    void Play() override {
        // A null device comes from Open when the system has no camera: the source exists, but it
        // stays at its idle size.
        if (device_.isNull()) {
            LogOnce("no-camera", "No camera: the camera never plays");
            return;
        }
        if (!camera_) {
            camera_ = std::make_unique<QCamera>(device_);
            session_ = std::make_unique<QMediaCaptureSession>();
            sink_ = std::make_unique<QVideoSink>();
            session_->setCamera(camera_.get());
            session_->setVideoSink(sink_.get());
            // The sink and the camera are their own context objects, so the lambdas, which hold
            // this, are disconnected when those are destroyed.
            QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(),
                             [this](const QVideoFrame& frame) { OnFrame(frame); });
            QObject::connect(camera_.get(), &QCamera::errorOccurred, camera_.get(),
                             [this](QCamera::Error, const QString& text) {
                                 LogOnce("camera-error", "The camera stopped: " + text.toStdString());
                                 playing_ = false;
                             });
        }
        camera_->start();
        // Catches only an error known right after the start; one that comes later clears playing_
        // through the handler above.
        playing_ = camera_->error() == QCamera::NoError;
    }
    void Stop() override {
        if (camera_) camera_->stop();
        playing_ = false;
    }
    void Pause() override { Stop(); }
    bool IsPlaying() override { return playing_; }
    int Width() override { return frame_.isNull() ? kIdleSize : frame_.width(); }
    int Height() override { return frame_.isNull() ? kIdleSize : frame_.height(); }
    std::shared_ptr<platform::Texture> LiveTexture() override { return texture_; }
    std::vector<platform::Color32> GetPixels() override {
        // Opaque black, 16 by 16, so the 256 pixels match what Width and Height report before the
        // first frame.
        if (frame_.isNull())
            return std::vector<platform::Color32>(kIdleSize * kIdleSize, platform::Color32{0, 0, 0, 255});
        return PixelsFromImage(frame_);
    }

private:
    void OnFrame(const QVideoFrame& frame) {
        // A frame may still arrive after Stop; dropping it keeps the stopped picture unchanged.
        if (!playing_) return;
        QImage image = frame.toImage();
        if (image.isNull()) return;
        frame_ = image.convertToFormat(QImage::Format_RGBA8888);
        // The texture object is updated in place, so anyone who took it from LiveTexture before
        // the first frame sees the new size and picture.
        texture_->width = frame_.width();
        texture_->height = frame_.height();
        texture_->Apply();
        SetTextureImage(*texture_, frame_);
    }

    QCameraDevice device_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QVideoSink> sink_;
    std::shared_ptr<platform::Texture> texture_;
    QImage frame_;
    bool playing_ = false;
};
}  // namespace

std::vector<platform::CameraDeviceInfo> QtCamera::Devices() {
    std::vector<platform::CameraDeviceInfo> out;
    for (const auto& d : QMediaDevices::videoInputs())
        out.push_back({d.description().toStdString(), d.position() == QCameraDevice::FrontFace});
    if (out.empty()) LogOnce("no-camera", "No camera: the camera never plays");
    return out;
}

std::shared_ptr<platform::CameraSource> QtCamera::Open(const std::string& deviceName) {
    // As with the microphone, an empty or unknown name falls back to the default device.
    QCameraDevice chosen = QMediaDevices::defaultVideoInput();
    for (const auto& d : QMediaDevices::videoInputs())
        if (!deviceName.empty() && d.description().toStdString() == deviceName) chosen = d;
    return std::make_shared<QtCameraSource>(chosen);
}

// --- Accelerometer ---

namespace {
constexpr float kStandardGravity = 9.80665f;
constexpr float kKeyTiltPerSecond = 1.5f;
}  // namespace

TiltAccelerometer::TiltAccelerometer() {
    clock_.start();
}
TiltAccelerometer::~TiltAccelerometer() = default;

// Looks for the sensor at the first request for a reading, not at construction. connected_ is set
// before the attempt, so a failed one is not repeated.
void TiltAccelerometer::Connect() {
    if (connected_) return;
    connected_ = true;
    sensor_ = std::make_unique<QAccelerometer>();
    const bool ok = sensor_->connectToBackend();
    const QByteArray id = sensor_->identifier();
    // Qt's dummy backend connects successfully too, so the identifier has to be checked as well as
    // the result.
    if (!ok || id.isEmpty() || id == "dummy.accelerometer") {
        LogOnce("no-accelerometer",
                "No accelerometer: the arrow keys and a right-button drag tilt the phone");
        sensor_.reset();
        return;
    }
    // Combined keeps gravity in the reading, and gravity is what shows the tilt.
    sensor_->setAccelerationMode(QAccelerometer::Combined);
    QObject::connect(sensor_.get(), &QSensor::readingChanged, sensor_.get(), [this] {
        const QAccelerometerReading* r = sensor_->reading();
        if (!r) return;
        // Qt reports the reaction to gravity in m/s^2 (lying flat: z = +g); readings here are the
        // pull of gravity in g (lying flat: z = -1).
        const platform::Vector3 v{static_cast<float>(-r->x() / kStandardGravity),
                                  static_cast<float>(-r->y() / kStandardGravity),
                                  static_cast<float>(-r->z() / kStandardGravity)};
        // The mutex guards pending_, which this callback fills and NewFrame empties.
        std::lock_guard lock(mutex_);
        pending_.push_back(v);
    });
    if (!sensor_->start()) {
        LogOnce("no-accelerometer",
                "The accelerometer did not start: the arrow keys and a right-button drag tilt the phone");
        sensor_.reset();
        return;
    }
    // Reached only with a running sensor; from here on NewFrame ignores keys and drag.
    simulated_ = false;
}

bool TiltAccelerometer::Simulated() {
    Connect();
    return simulated_;
}

platform::Vector3 TiltAccelerometer::Current() {
    Connect();
    return current_;
}

std::vector<platform::Vector3> TiltAccelerometer::LastFrameReadings() {
    Connect();
    return lastFrame_;
}

void TiltAccelerometer::SetKey(int direction, bool pressed) {
    if (direction >= 0 && direction < 4) keys_[direction] = pressed;
}

void TiltAccelerometer::SetDrag(bool active, float dx, float dy) {
    dragging_ = active;
    dragX_ = dx;
    dragY_ = dy;
}

platform::Vector3 TiltAccelerometer::SimulatedReading() {
    // Time since the last simulated reading, in seconds. The cap keeps a long stall from swinging
    // the tilt: one step changes it by at most 0.375.
    const float dt = std::min(0.25f, static_cast<float>(clock_.restart()) / 1000.0f);
    // Moves at a steady speed and stops exactly on the target. From rest to full tilt takes about
    // 0.67 s; a 16 ms frame moves it by 0.024.
    auto approach = [&](float value, float target) {
        const float step = kKeyTiltPerSecond * dt;
        return value < target ? std::min(target, value + step) : std::max(target, value - step);
    };
    // A drag sets the tilt directly. Once it ends, the branch below eases from the dragged tilt
    // towards the keys' target, or back to 0 with none pressed.
    if (dragging_) {
        // Half a canvas width of drag is a quarter turn.
        tiltX_ = std::clamp(dragX_ * 2, -1.f, 1.f);
        tiltY_ = std::clamp(-dragY_ * 2, -1.f, 1.f);
    } else {
        // If both keys of a pair are held, the first one wins.
        tiltX_ = approach(tiltX_, keys_[0] ? -1.f : keys_[1] ? 1.f : 0.f);
        tiltY_ = approach(tiltY_, keys_[2] ? 1.f : keys_[3] ? -1.f : 0.f);
    }
    // At rest the phone is held upright, leaning back by an eighth of a turn; sideways tilt turns it
    // about the axis out of the screen, forward tilt lays it down.
    constexpr float kPi = std::numbers::pi_v<float>;
    const float roll = tiltX_ * kPi / 2, pitch = kPi / 4 + tiltY_ * kPi / 4;
    // The result always has length 1, like gravity in g. At rest it is about (0, -0.71, -0.71);
    // full sideways tilt gives (1, 0, 0) and full forward tilt (0, 0, -1).
    return {std::sin(roll), -std::cos(roll) * std::cos(pitch), -std::cos(roll) * std::sin(pitch)};
}

void TiltAccelerometer::NewFrame() {
    if (simulated_) {
        current_ = SimulatedReading();
        // A simulated frame has exactly one reading, while a sensor may deliver several or none.
        lastFrame_.assign(1, current_);
        return;
    }
    std::lock_guard lock(mutex_);
    lastFrame_ = std::move(pending_);
    // A moved-from vector has no promised contents, so it is emptied explicitly before the next
    // readings arrive.
    pending_.clear();
    // Without a new reading the last known one stays current, though the frame's list is empty.
    if (!lastFrame_.empty()) current_ = lastFrame_.back();
}

}  // namespace desktop
