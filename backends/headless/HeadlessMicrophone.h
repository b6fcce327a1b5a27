#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/Recorder.h"
#include "platform/Microphone.h"

namespace headless {

// A microphone whose samples come from a script, frame by frame. At the start of each frame every
// running recording receives the samples that its rate makes due for the frame's time; the hook
// decides what they are and how many (silence of exactly the due count when no hook is set).
// Writes wrap round a looping clip's end; a clip without looping ends the recording when full.
// Records "mic.start <device> <seconds>s <rate>Hz" and "mic.end <device>".
class HeadlessMicrophone : public platform::IMicrophone {
public:
    using SampleHook = std::function<std::vector<float>(const std::string& device, int dueSamples)>;

    explicit HeadlessMicrophone(Recorder& recorder) : rec_(recorder) {}

    std::vector<std::string> devices{"Headless Microphone"};
    SampleHook hook;

    std::vector<std::string> Devices() override { return devices; }
    // An empty name records from the first device; an unknown one gives an empty clip reference.
    std::shared_ptr<platform::AudioClip> Start(const std::string& device, bool loop, int lengthSeconds,
                                               int frequency) override;
    void End(const std::string& device) override;
    int GetPosition(const std::string& device) override;
    bool IsRecording(const std::string& device) override;

    // Appends samples to a running recording at once, as if they had just arrived.
    void Append(const std::string& device, const std::vector<float>& samples);
    // Called by the backend at the start of each frame with that frame's duration.
    void Advance(float deltaSeconds);
    // A new run: the process that recorded is gone.
    void EndAll() { recordings_.clear(); }

private:
    struct Recording {
        std::shared_ptr<platform::AudioClip> clip;
        bool loop = false;
        int position = 0;
        double seconds = 0;  // recorded time, for the due count
        long long due = 0;   // samples due by `seconds`
    };
    Recording* Find(const std::string& device);
    std::string Resolve(const std::string& device) const;

    Recorder& rec_;
    std::map<std::string, Recording> recordings_;
};

}  // namespace headless
