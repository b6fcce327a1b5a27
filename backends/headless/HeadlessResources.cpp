/*
 * Answers resource requests from three caches, one for each kind, and goes to disk only when a
 * path is not cached. Pictures and sounds are only measured: the size or clip facts are read and
 * put in the object along with the source path, and no pixels or samples are loaded. Registered
 * resources go into the same caches, so they take precedence over files. Failed loads are not
 * cached, so a file that appears later is found by the next request.
 */
#include "headless/HeadlessResources.h"

#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace headless {

using platform::AudioClip;
using platform::Font;
using platform::Sprite;
using platform::Texture;

std::optional<std::pair<int, int>> PngSize(const std::string& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng requires the structure to be zeroed and its version set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    std::pair<int, int> size{static_cast<int>(image.width), static_cast<int>(image.height)};
    // Reading stops after the header, so the state libpng allocated has to be released by hand.
    png_image_free(&image);
    return size;
}

std::optional<ClipInfo> OggInfo(const std::string& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return std::nullopt;
    ClipInfo info;
    const vorbis_info* vi = ov_info(&vf, -1);
    // The index -1 asks for the whole stream, not a single link; both totals are negative on
    // failure.
    const double seconds = ov_time_total(&vf, -1);
    const ogg_int64_t samples = ov_pcm_total(&vf, -1);
    const bool ok = vi && seconds >= 0 && samples >= 0;
    if (ok) {
        info.length = static_cast<float>(seconds);
        info.frequency = static_cast<int>(vi->rate);
        info.channels = vi->channels;
        info.samples = static_cast<int>(samples);
    }
    // Needed on both outcomes once the open has succeeded, since it also closes the file.
    ov_clear(&vf);
    return ok ? std::optional(info) : std::nullopt;
}

namespace {
// WAV numbers are little-endian and are put together byte by byte, so the host's byte order and
// alignment don't matter: 44 AC 00 00 (hex) gives 0xAC44, or 44100.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

// Walks the RIFF chunks until it reaches the data chunk, whose size together with the format gives
// the length. The sound data itself is not read. A file that ends before a data chunk gives
// nullopt.
std::optional<ClipInfo> WavInfo(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int channels = 0, rate = 0, blockAlign = 0;
    // Chunks in any order; the fmt chunk comes before data in every well-formed file.
    for (;;) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
        const std::uint32_t size = U32(head.data() + 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            // The 16 bytes read here are the part common to all formats; a shorter chunk is
            // rejected.
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
                return std::nullopt;
            channels = U16(fmt.data() + 2);
            rate = static_cast<int>(U32(fmt.data() + 4));
            blockAlign = U16(fmt.data() + 12);
            // Skips any extension, plus the pad byte that follows a chunk of odd size: a size of
            // 18 skips 2 more bytes, a size of 16 none.
            in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            // Also rejects data that comes before fmt, and keeps the divisions below from dividing
            // by zero.
            if (channels <= 0 || rate <= 0 || blockAlign <= 0) return std::nullopt;
            ClipInfo info;
            info.channels = channels;
            info.frequency = rate;
            // A block holds one sample for every channel, so this counts per channel: 176400 bytes
            // in blocks of 4 are 44100 samples, one second at 44100 Hz.
            info.samples = static_cast<int>(size / static_cast<std::uint32_t>(blockAlign));
            info.length = static_cast<float>(static_cast<double>(info.samples) / rate);
            return info;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
}

// Adds a slash only when the root is non-empty and lacks one: "res" with "Sounds/knock" and ".ogg"
// gives "res/Sounds/knock.ogg". An empty root leaves the path relative to the working directory.
std::string HeadlessResources::File(std::string_view path, const char* extension) const {
    std::string file = root_;
    if (!file.empty() && file.back() != '/') file += '/';
    file += path;
    file += extension;
    return file;
}

namespace {
std::string LastComponent(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

std::shared_ptr<Sprite> HeadlessResources::LoadSprite(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    const std::string file = File(path, ".png");
    auto size = PngSize(file);
    if (!size) {
        NoteMissing(path);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(size->first, size->second);
    texture->sourcePath = file;
    auto sprite = Sprite::Create(
        texture, {0, 0, static_cast<float>(size->first), static_cast<float>(size->second)}, {0.5f, 0.5f});
    sprite->name = LastComponent(path);
    sprites_.emplace(std::string(path), sprite);
    return sprite;
}

// Tries .ogg first and .wav second; file ends up naming the one that was readable, which becomes
// the clip's sourcePath. An .ogg that can't be read as Vorbis also falls back to .wav.
std::shared_ptr<AudioClip> HeadlessResources::LoadAudioClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::string file = File(path, ".ogg");
    auto info = OggInfo(file);
    if (!info) {
        file = File(path, ".wav");
        info = WavInfo(file);
    }
    if (!info) {
        NoteMissing(path);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(path);
    clip->sourcePath = file;
    clip->length = info->length;
    clip->frequency = info->frequency;
    clip->channels = info->channels;
    clip->samples = info->samples;
    clips_.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<Font> HeadlessResources::LoadFont(std::string_view path) {
    if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
    const std::string file = File(path, ".ttf");
    std::error_code ec;
    // Only the file's existence is checked, so the font is not parsed; the error code overload
    // keeps a failing lookup from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    auto font = std::make_shared<Font>();
    font->name = std::string(path);
    font->path = file;
    fonts_.emplace(std::string(path), font);
    return font;
}

void HeadlessResources::RegisterSprite(std::string path, std::shared_ptr<Sprite> sprite) {
    // Assignment replaces whatever the path had, while emplace in the loaders only adds; holders
    // of the earlier sprite keep it.
    sprites_[std::move(path)] = std::move(sprite);
}

std::shared_ptr<Sprite> HeadlessResources::RegisterSprite(std::string path, int width, int height) {
    auto sprite = Sprite::Create(std::make_shared<Texture>(width, height),
                                 {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f});
    // The name has to be taken before path is moved from on the next line.
    sprite->name = LastComponent(path);
    RegisterSprite(std::move(path), sprite);
    return sprite;
}

void HeadlessResources::RegisterClip(std::string path, std::shared_ptr<AudioClip> clip) {
    clips_[std::move(path)] = std::move(clip);
}

std::shared_ptr<AudioClip> HeadlessResources::RegisterClip(std::string path, float lengthSeconds,
                                                           int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    clip->length = lengthSeconds;
    clip->frequency = frequency;
    // Any fraction of a sample is cut off: 0.5 s at 44100 Hz gives 22050.
    clip->samples = static_cast<int>(static_cast<double>(lengthSeconds) * frequency);
    RegisterClip(std::move(path), clip);
    return clip;
}

void HeadlessResources::RegisterFont(std::string path) {
    auto font = std::make_shared<Font>();
    font->name = path;
    fonts_[std::move(path)] = std::move(font);
}

// Objects already handed out stay alive with their holders, but the next load of the path creates
// a new one. The list of missing paths is kept.
void HeadlessResources::ClearCache() {
    sprites_.clear();
    clips_.clear();
    fonts_.clear();
}

void HeadlessResources::NoteMissing(std::string_view path) {
    if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) missing_.emplace_back(path);
}

}  // namespace headless
