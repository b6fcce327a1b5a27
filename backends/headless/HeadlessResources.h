#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "platform/Resources.h"

namespace headless {

// Facts of a sound file, read from its header (or, for Ogg Vorbis, from its stream).
struct ClipInfo {
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;
    int samples = 0;  // per channel
};

// Size of a PNG file from its header; the pixels are not decoded.
std::optional<std::pair<int, int>> PngSize(const std::string& file);
std::optional<ClipInfo> OggInfo(const std::string& file);
std::optional<ClipInfo> WavInfo(const std::string& file);

// Resources by path without extension under a folder (the program's resources/ by default): sprites
// from .png, clips from .ogg or .wav, fonts from .ttf. A loaded resource is cached by its path, so
// every load of a path gives the same object. Tests may register resources that exist only in memory.
// Clips are named by their resource path ("Sounds/knock"); sprites by the file name ("33_chapter2").
class HeadlessResources : public platform::IResources {
public:
    explicit HeadlessResources(std::string root = MORV_RESOURCES_DIR) : root_(std::move(root)) {}

    std::shared_ptr<platform::Sprite> LoadSprite(std::string_view path) override;
    std::shared_ptr<platform::AudioClip> LoadAudioClip(std::string_view path) override;
    std::shared_ptr<platform::Font> LoadFont(std::string_view path) override;

    void RegisterSprite(std::string path, std::shared_ptr<platform::Sprite> sprite);
    // A sprite of a width x height picture without pixels.
    std::shared_ptr<platform::Sprite> RegisterSprite(std::string path, int width, int height);
    void RegisterClip(std::string path, std::shared_ptr<platform::AudioClip> clip);
    std::shared_ptr<platform::AudioClip> RegisterClip(std::string path, float lengthSeconds,
                                                      int frequency = 44100);
    void RegisterFont(std::string path);
    // Forgets cached and registered resources (files changed on disk).
    void ClearCache();

    // Paths asked for that no file or registration answered, in the order asked (each once).
    const std::vector<std::string>& Missing() const { return missing_; }

    const std::string& Root() const { return root_; }
    void SetRoot(std::string root) {
        root_ = std::move(root);
        ClearCache();
    }

private:
    std::string File(std::string_view path, const char* extension) const;
    void NoteMissing(std::string_view path);

    std::string root_;
    std::map<std::string, std::shared_ptr<platform::Sprite>, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<platform::AudioClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<platform::Font>, std::less<>> fonts_;
    std::vector<std::string> missing_;
};

}  // namespace headless
