/*
 * Finds the rate, channel count and length of a sound file without decoding its samples.
 * ProbeAudio chooses by the file name's ending: .wav goes through the chunk reader here, and
 * everything else is opened as Ogg Vorbis.
 */
#include "desktop/AudioDecode.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include <vorbis/vorbisfile.h>

namespace desktop {

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

std::uint32_t U32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, since as an int a value of 128 or more
    // would run into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct Wav {
    int format = 0;  // 1 PCM, 3 float
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::uint32_t dataSize = 0;
};

// Walks the chunks until the data header and stops there, so the samples are never read. Without a
// data chunk dataSize stays 0 and the file counts as having no frames.
bool ReadWav(const std::string& file, Wav* wav) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) ||
        std::memcmp(head + 8, "WAVE", 4))
        return false;
    bool haveFormat = false;
    while (in) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        const std::uint32_t size = U32(chunk + 4);
        if (!std::memcmp(chunk, "fmt ", 4)) {
            std::vector<unsigned char> f(size);
            if (size < 16 || !in.read(reinterpret_cast<char*>(f.data()), size)) return false;
            wav->format = U16(f.data());
            wav->channels = U16(f.data() + 2);
            wav->rate = static_cast<int>(U32(f.data() + 4));
            wav->bits = U16(f.data() + 14);
            if (wav->format == 0xFFFE && size >= 26)
                wav->format = U16(f.data() + 24);  // extensible: sub-format
            haveFormat = true;
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (!haveFormat) return false;
            wav->dataSize = size;
            break;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
        // Chunks are padded to an even size. Other skipped chunks had the pad byte included in
        // their seek, so only the format chunk still needs it.
        if (size & 1 && std::memcmp(chunk, "fmt ", 4) == 0) in.seekg(1, std::ios::cur);
    }
    const bool known =
        (wav->format == 1 && (wav->bits == 8 || wav->bits == 16 || wav->bits == 24 || wav->bits == 32)) ||
        (wav->format == 3 && wav->bits == 32);
    return haveFormat && known && wav->channels > 0 && wav->rate > 0;
}

}  // namespace

bool ProbeAudio(const std::string& file, AudioInfo* info) {
    if (EndsWith(file, ".wav")) {
        Wav wav;
        if (!ReadWav(file, &wav)) return false;
        info->rate = wav.rate;
        info->channels = wav.channels;
        // The divisor is the size of one frame and cannot be 0, as ReadWav accepts only known bit
        // depths and at least one channel. 16-bit stereo has 4 bytes a frame, so 176400 bytes are
        // 44100 frames.
        info->frames =
            static_cast<long>(wav.dataSize / static_cast<std::size_t>(wav.bits / 8 * wav.channels));
        return true;
    }
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    const vorbis_info* vi = ov_info(&vf, -1);
    info->rate = static_cast<int>(vi->rate);
    info->channels = vi->channels;
    info->frames = static_cast<long>(ov_pcm_total(&vf, -1));
    ov_clear(&vf);
    // The total is negative when the library cannot determine the length, for example in a stream
    // that cannot seek.
    return info->frames >= 0;
}

}  // namespace desktop
