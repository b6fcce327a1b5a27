/*
 * Stands in for the phone's cameras with frames that a test sets per device name. A playing source
 * reads its device's current frame, and a paused or stopped one keeps the copy in last_. SetFrame
 * pushes a new frame into the textures of playing sources, while everPlayed_ tells a source with a
 * picture from one that still shows the idle size in black.
 */
#include "headless/HeadlessCamera.h"

#include <algorithm>

namespace headless {

using platform::Color32;

namespace {
// Always returns width times height pixels: a 2 by 2 frame with one pixel given is filled up with
// three grey ones, surplus pixels are cut, and a negative side counts as 0.
std::vector<Color32> PixelsOf(const CameraFrame& f) {
    const auto n = static_cast<std::size_t>(std::max(0, f.width) * std::max(0, f.height));
    if (f.pixels.size() == n) return f.pixels;
    std::vector<Color32> out(n, Color32{128, 128, 128, 255});
    std::copy_n(f.pixels.begin(), std::min(n, f.pixels.size()), out.begin());
    return out;
}
}  // namespace

const CameraFrame& HeadlessCameraSource::Current() {
    if (playing_) last_ = camera_.FrameOf(device_);
    return last_;
}

void HeadlessCameraSource::Refresh() {
    // No texture exists until LiveTexture is first called; after that the same object is refilled,
    // so its holders see the new picture.
    if (!texture_) return;
    const CameraFrame& f = Current();
    texture_->width = f.width;
    texture_->height = f.height;
    texture_->SetPixels(PixelsOf(f));
    texture_->Apply();
}

void HeadlessCameraSource::Play() {
    camera_.rec_.Add("camera.play " + device_);
    // The attempt is recorded above even when the source doesn't start, and everPlayed_ then stays
    // as it was.
    if (playing_ || device_.empty() || !camera_.opensPlaying) return;
    playing_ = everPlayed_ = true;
    Refresh();
}

void HeadlessCameraSource::Stop() {
    if (!playing_) return;
    // Called for its effect on last_, which is updated only while playing_ is still true.
    Current();
    playing_ = false;
    camera_.rec_.Add("camera.stop " + device_);
}

void HeadlessCameraSource::Pause() {
    if (!playing_) return;
    Current();
    playing_ = false;
    camera_.rec_.Add("camera.pause " + device_);
}

int HeadlessCameraSource::Width() {
    return everPlayed_ ? Current().width : camera_.idleWidth;
}
int HeadlessCameraSource::Height() {
    return everPlayed_ ? Current().height : camera_.idleHeight;
}

std::shared_ptr<platform::Texture> HeadlessCameraSource::LiveTexture() {
    if (!texture_) {
        texture_ = std::make_shared<platform::Texture>(Width(), Height());
        if (everPlayed_)
            Refresh();
        else
            texture_->SetPixels(
                std::vector<Color32>(static_cast<std::size_t>(Width() * Height()), Color32{0, 0, 0, 255}));
    }
    return texture_;
}

std::vector<Color32> HeadlessCameraSource::GetPixels() {
    if (!everPlayed_)
        return std::vector<Color32>(static_cast<std::size_t>(camera_.idleWidth * camera_.idleHeight),
                                    Color32{0, 0, 0, 255});
    return PixelsOf(Current());
}

std::shared_ptr<platform::CameraSource> HeadlessCamera::Open(const std::string& deviceName) {
    std::string device = deviceName;
    if (device.empty() && !devices.empty()) device = devices.front().name;
    const bool known = std::any_of(devices.begin(), devices.end(), [&](auto& d) { return d.name == device; });
    // An unknown name still yields a source, but its empty device keeps Play from starting it.
    if (!known) device.clear();
    rec_.Add(device.empty() ? std::string("camera.open") : "camera.open " + device);
    if (!device.empty()) opened_.push_back(device);
    auto source = std::make_shared<HeadlessCameraSource>(*this, device);
    std::erase_if(sources_, [](auto& w) { return w.expired(); });
    sources_.push_back(source);
    return source;
}

void HeadlessCamera::SetFrame(const std::string& device, CameraFrame frame) {
    // Stored even when no source is playing, so one that starts later picks it up.
    frames_[device] = std::move(frame);
    for (auto& w : sources_)
        if (auto s = w.lock(); s && s->playing_ && s->device_ == device) s->Refresh();
}

const CameraFrame& HeadlessCamera::FrameOf(const std::string& device) {
    return frames_[device];
}

}  // namespace headless
