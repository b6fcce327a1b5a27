#pragma once

#include <memory>
#include <string>
#include <vector>

namespace desktop {

// A whole sound file in memory: interleaved float samples in -1..1.
struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    long Frames() const { return channels > 0 ? static_cast<long>(samples.size()) / channels : 0; }
};

struct AudioInfo {
    int rate = 0;
    int channels = 0;
    long frames = 0;
};

// Ogg Vorbis (.ogg) and PCM or float WAV (.wav). False when the file does not read.
bool ProbeAudio(const std::string& file, AudioInfo* info);
std::shared_ptr<const Pcm> DecodeAudio(const std::string& file);

}  // namespace desktop
