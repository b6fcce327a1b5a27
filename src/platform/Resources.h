#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace platform {

enum class TextureFormat { RGBA32, RGB24 };

// A picture in memory. Pixels are stored row by row from the bottom row up (origin at the lower left).
// A texture loaded from a file may keep its pixels in the backend only (hasPixels false).
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32)
        : width(width), height(height), format(format) {}
    int width;
    int height;
    TextureFormat format;
    std::string sourcePath;       // file it was loaded from, if any
    std::vector<Color32> pixels;  // width * height when hasPixels
    bool hasPixels = false;
    std::uint64_t version = 0;  // grows with every Apply; renderers cache by it
    std::shared_ptr<void> backendData;

    void SetPixels(std::vector<Color32> p) {
        pixels = std::move(p);
        hasPixels = true;
    }
    void Apply() { ++version; }
};

// A rectangle of a texture with a pivot, as images show it.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                  // in texture pixels
    Vector2 pivot{0.5f, 0.5f};  // normalised
    std::string name;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->rect = rect;
        s->pivot = pivot;
        return s;
    }
};

// A sound clip. Clips loaded from files are played by the backend from their source; a recording clip
// holds its samples here, written by the microphone service.
class AudioClip {
public:
    std::string name;
    std::string sourcePath;
    float length = 0;   // seconds
    int frequency = 0;  // samples per second
    int channels = 1;
    int samples = 0;          // per channel
    std::vector<float> data;  // recording clips only: samples * channels values in -1..1
    std::shared_ptr<void> backendData;

    // Copies count samples from offset on (wrapping round the clip's end); false when the clip holds no data.
    bool GetData(float* out, int count, int offset) const {
        if (data.empty() || count < 0) return false;
        const int n = static_cast<int>(data.size());
        for (int i = 0; i < count; ++i) out[i] = data[static_cast<std::size_t>(((offset + i) % n + n) % n)];
        return true;
    }
};

struct Font {
    std::string name;  // resource path or family name
    std::string path;  // file, when it came from resources/
    std::shared_ptr<void> backendData;
};

// Resources by path without extension, relative to the resources folder ("Sounds/knock", "33_chapter2").
// A missing resource gives an empty reference.
class IResources {
public:
    virtual ~IResources() = default;
    virtual std::shared_ptr<Sprite> LoadSprite(std::string_view path) = 0;
    virtual std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path) = 0;
    virtual std::shared_ptr<Font> LoadFont(std::string_view path) = 0;
};

IResources& Resources();

}  // namespace platform
