#pragma once

#include <string>
#include <vector>

namespace desktop {

struct AudioInfo {
    int rate = 0;
    int channels = 0;
    long frames = 0;
};

// Rate, channels and length of an Ogg Vorbis (.ogg) or PCM or float WAV (.wav) file, from its
// headers. False when the file does not read.
bool ProbeAudio(const std::string& file, AudioInfo* info);

}  // namespace desktop
