#include "chat/devices/MicScript.h"

#include <array>

#include "chat/Test.h"
#include "platform/Microphone.h"

using namespace platform;

namespace {

constexpr int kClipSeconds = 100;
constexpr int kSampleRate = 16000;
constexpr int kWindow = 128;
// The window ends one sample before the recording position: the newest sample is left out.
constexpr int kWindowLead = kWindow + 1;

}  // namespace

void MicScript::OnFirstFrame() {
    if (deviceSet_) return;
    const auto devices = Microphone().Devices();
    // A phone without a microphone: nothing records and nothing is ever heard.
    if (devices.empty()) return;
    _device = devices.front();
    deviceSet_ = true;
    _clipRecord = Microphone().Start(_device, true, kClipSeconds, kSampleRate);
}

void MicScript::OnFrame() {
    // The report destroys this listener's element, so it is made once.
    if (micLevel() && Test::instance != nullptr) Test::instance->MicInputRecieved();
}

bool MicScript::micLevel() {
    if (!deviceSet_ || !_clipRecord) return false;
    const int start = Microphone().GetPosition(_device) - kWindowLead;
    if (start < 0) return false;
    std::array<float, kWindow> samples{};
    if (!_clipRecord->GetData(samples.data(), kWindow, start)) return false;
    for (float s : samples)
        if (s * s >= minVolume) return true;
    return false;
}

void MicScript::Stop() {
    if (deviceSet_) Microphone().End(_device);
}

void MicScript::onDestroy() {
    if (deviceSet_) Microphone().End(_device);
}
