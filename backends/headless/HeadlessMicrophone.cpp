/*
 * Simulates recording by filling clips in step with frame time. Start creates a silent clip of
 * full length and shares it with the caller, Advance works out how many samples each recording is
 * due, and Append writes them into that same clip. Recordings are keyed by resolved device name,
 * and an entry in the map is what makes a device count as recording.
 */
#include "headless/HeadlessMicrophone.h"

#include <algorithm>
#include <cmath>

namespace headless {

std::string HeadlessMicrophone::Resolve(const std::string& device) const {
    if (!device.empty()) return device;
    return devices.empty() ? std::string() : devices.front();
}

HeadlessMicrophone::Recording* HeadlessMicrophone::Find(const std::string& device) {
    auto it = recordings_.find(Resolve(device));
    return it == recordings_.end() ? nullptr : &it->second;
}

std::shared_ptr<platform::AudioClip> HeadlessMicrophone::Start(const std::string& device, bool loop,
                                                               int lengthSeconds, int frequency) {
    const std::string name = Resolve(device);
    rec_.Add("mic.start " + name + " " + std::to_string(lengthSeconds) + "s " + std::to_string(frequency) +
             "Hz");
    // The start is recorded before these checks, so refused attempts appear in the log too.
    if (name.empty() || std::find(devices.begin(), devices.end(), name) == devices.end()) return nullptr;
    if (lengthSeconds <= 0 || frequency <= 0) return nullptr;
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "Microphone";
    clip->frequency = frequency;
    clip->channels = 1;
    clip->samples = lengthSeconds * frequency;
    clip->length = static_cast<float>(lengthSeconds);
    clip->data.assign(static_cast<std::size_t>(clip->samples), 0.0f);
    Recording r;
    r.clip = clip;
    r.loop = loop;
    // Starting a device that is already recording replaces its entry; the earlier clip stays with
    // its holders but receives no more samples.
    recordings_[name] = std::move(r);
    return clip;
}

void HeadlessMicrophone::End(const std::string& device) {
    rec_.Add("mic.end " + Resolve(device));
    recordings_.erase(Resolve(device));
}

int HeadlessMicrophone::GetPosition(const std::string& device) {
    auto* r = Find(device);
    // A recording that has ended, also by filling its clip, reports 0.
    return r ? r->position : 0;
}

bool HeadlessMicrophone::IsRecording(const std::string& device) {
    return Find(device) != nullptr;
}

void HeadlessMicrophone::Append(const std::string& device, const std::vector<float>& samples) {
    auto* r = Find(device);
    if (!r) return;
    auto& data = r->clip->data;
    const int n = static_cast<int>(data.size());
    for (float s : samples) {
        data[static_cast<std::size_t>(r->position)] = s;
        if (++r->position < n) continue;
        if (!r->loop) {
            recordings_.erase(Resolve(device));  // a full clip without looping ends the recording
            // The erase has destroyed what r points to, so the loop must not go on; the remaining
            // samples are dropped.
            return;
        }
        r->position = 0;
    }
}

void HeadlessMicrophone::Advance(float deltaSeconds) {
    // Names are copied first because Append may erase a recording, which would invalidate an
    // iterator over the map.
    std::vector<std::string> names;
    for (auto& [name, r] : recordings_) names.push_back(name);
    for (auto& name : names) {
        auto* r = Find(name);
        if (!r) continue;
        // Counting from the recording's start keeps the rate exact over many frames.
        r->seconds += deltaSeconds;
        // At 44100 Hz and 1/64 s per frame, 689.0625 samples fall due each time: 15 frames deliver
        // 689 each, and the 16th delivers 690 to reach 11025.
        const auto due = static_cast<long long>(std::floor(r->seconds * r->clip->frequency + 1e-6));
        const int count = static_cast<int>(due - r->due);
        // Stored before Append, which may destroy the recording.
        r->due = due;
        Append(name, hook ? hook(name, count)
                          : std::vector<float>(static_cast<std::size_t>(std::max(count, 0)), 0.0f));
    }
}

}  // namespace headless
