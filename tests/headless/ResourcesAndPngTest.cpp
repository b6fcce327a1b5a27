/*
 * Checks how pictures and sounds are loaded from a resource folder and how textures are turned
 * into PNG and back. The loading test writes small PNG and WAV files, built byte by byte or with
 * the encoder, into a temporary folder and asks for them by path without extension. A second test
 * walks the real resource folder and loads what it finds there. The PNG test reads the encoded
 * bytes with libpng directly as well, so that an encoder and decoder which both flipped the rows
 * could not hide each other's mistake.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless/HeadlessResources.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;
using headless::HeadlessResources;
using platform::Color32;
using platform::Texture;
using platform::TextureFormat;

// A folder of resources made by the test, removed with it.
class TempResources {
public:
    TempResources() {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, hence data() on a
        // non-const string.
        std::string pattern = (fs::temp_directory_path() / "morv-res-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // An ofstream does not create folders, so this one must exist before Write is given a name
        // such as "Sounds/click.wav".
        fs::create_directories(root / "Sounds");
    }
    ~TempResources() { fs::remove_all(root); }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // The stream is a temporary: it is flushed and closed at the end of the statement, so the
        // file is complete when Write returns.
        std::ofstream(root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path root;
};

// Lowest byte first, as RIFF files require, whatever the byte order of the machine: 8000 (0x1F40)
// becomes 40 1F 00 00.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    // Copies exactly four characters and not the terminating zero, so the tag must have at least
    // four.
    b.insert(b.end(), tag, tag + 4);
}

// 16-bit PCM with an odd-sized chunk before the data, which readers must skip with its pad byte.
std::vector<std::uint8_t> Wav(int rate, int channels, int frames) {
    // Two bytes for each sample of each channel: 4000 stereo frames take 16000 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    std::vector<std::uint8_t> b;
    b.reserve(64 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size counts what follows this field: 4 for "WAVE", 24 for the fmt chunk with its
    // 8-byte header, 14 for the LIST chunk with header and pad byte, 8 for the data header, then
    // the samples. Changing a chunk means changing this sum.
    Put32(b, 4 + 24 + 14 + 8 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 32000 and 4 for 8000 Hz stereo.
    Put32(b, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(b, static_cast<std::uint16_t>(channels * 2));
    Put16(b, 16);
    PutTag(b, "LIST");
    // The size covers "INFO" and the 'x' but not the pad byte, as RIFF has it. A reader that moves
    // on by 5 instead of 6 looks for the data chunk one byte too early.
    Put32(b, 5);
    PutTag(b, "INFO");
    b.push_back('x');
    b.push_back(0);
    PutTag(b, "data");
    Put32(b, dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

std::vector<std::uint8_t> Png(int width, int height) {
    Texture t(width, height, TextureFormat::RGB24);
    t.SetPixels(std::vector<Color32>(static_cast<std::size_t>(width * height), Color32{10, 20, 30, 255}));
    return platform::EncodeToPng(t);
}

TEST(HeadlessResources, LoadsByPathWithoutExtensionAndCaches) {
    TempResources dir;
    dir.Write("33_chapter2.png", Png(7, 3));
    dir.Write("Sounds/click.wav", Wav(8000, 2, 4000));
    dir.Write("Sounds/broken.ogg", {'O', 'g', 'g', 'S', 0, 0});
    HeadlessResources res(dir.root.string());

    auto sprite = res.LoadSprite("33_chapter2");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, (platform::Rect{0, 0, 7, 3}));
    EXPECT_EQ(sprite->texture->width, 7);
    // Loading a sprite gives its size, but the pixels are not kept in the texture.
    EXPECT_FALSE(sprite->texture->hasPixels);
    EXPECT_EQ(sprite->name, "33_chapter2");
    // Compares pointers: the second load must hand back the same object, not an equal copy.
    EXPECT_EQ(res.LoadSprite("33_chapter2"), sprite);

    auto clip = res.LoadAudioClip("Sounds/click");
    ASSERT_TRUE(clip);
    // 4000 frames at 8000 Hz last half a second.
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->name, "Sounds/click");
    EXPECT_EQ(res.LoadAudioClip("Sounds/click"), clip);

    // The file starts with the Ogg signature but holds no stream, so finding the file is not
    // enough: it must also be readable, or the result is null.
    EXPECT_FALSE(res.LoadAudioClip("Sounds/broken"));
    // There is a sound under this path but no picture; one kind is not taken for the other.
    EXPECT_FALSE(res.LoadSprite("Sounds/click"));
    EXPECT_FALSE(res.LoadSprite("missing"));
    EXPECT_FALSE(res.LoadFont("Fonts/Cyrilic"));

    // A registered clip needs no file, and a later load by the same path finds it.
    auto registered = res.RegisterClip("Sounds/knock", 1.25f);
    EXPECT_EQ(res.LoadAudioClip("Sounds/knock"), registered);
    EXPECT_EQ(res.RegisterSprite("pic", 4, 2)->rect, (platform::Rect{0, 0, 4, 2}));
}

// Every picture and sound the program ships must be readable by the headless backend.
TEST(HeadlessResources, ReadsEveryShippedPictureAndSound) {
    const fs::path root = MORV_RESOURCES_DIR;
    HeadlessResources res;
    int checked = 0;
    // recursive_directory_iterator throws on a missing folder, so that case is left to the skip at
    // the end.
    if (fs::is_directory(root)) {
        for (auto& entry : fs::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension().string();
            if (ext != ".png" && ext != ".ogg" && ext != ".wav") continue;
            // Both files have the same path once the extension is gone, so the pair is checked
            // once, through its .ogg entry.
            if (ext == ".wav" && fs::exists(fs::path(entry.path()).replace_extension(".ogg"))) continue;
            // Gives the form the loaders take: relative to the root, no extension, forward
            // slashes, such as "Sounds/click".
            const std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
            if (ext == ".png") {
                auto sprite = res.LoadSprite(path);
                ASSERT_TRUE(sprite) << path;
                EXPECT_GT(sprite->rect.width, 0) << path;
                EXPECT_GT(sprite->rect.height, 0) << path;
            } else {
                auto clip = res.LoadAudioClip(path);
                ASSERT_TRUE(clip) << path;
                EXPECT_GT(clip->length, 0) << path;
                EXPECT_GT(clip->frequency, 0) << path;
                EXPECT_NEAR(clip->length,
                            static_cast<float>(clip->samples) / static_cast<float>(clip->frequency), 1e-3)
                    << path;
            }
            ++checked;
        }
    }
    if (checked == 0) GTEST_SKIP() << "no pictures or sounds under " << root;
}

// The file's first row as a plain reader sees it (PNG rows are stored top first).
std::vector<std::uint8_t> FirstFileRow(const std::vector<std::uint8_t>& png, int channels) {
    png_image image;
    // libpng's simplified reader requires a zeroed struct with the version filled in before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    // The format must be set after the header is read and before the pixels are: libpng then
    // converts to it, and PNG_IMAGE_SIZE depends on it.
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> raw(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr)) return {};
    raw.resize(image.width * static_cast<std::size_t>(channels));
    return raw;
}

TEST(Png, RoundTripKeepsPixelsFormatAndRowOrder) {
    struct Case {
        TextureFormat format;
        int channels;
    };
    for (const Case c : {Case{TextureFormat::RGB24, 3}, Case{TextureFormat::RGBA32, 4}}) {
        const int w = 3, h = 2;
        Texture t(w, h, c.format);
        std::vector<Color32> pixels;
        // Red runs 0, 40, up to 200, so the six pixels all differ and a swapped row or column
        // shows. Alpha varies only for RGBA; an RGB file has nowhere to store it, so 255 is what
        // comes back.
        for (int i = 0; i < w * h; ++i)
            pixels.push_back({static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i), 7,
                              static_cast<std::uint8_t>(c.channels == 4 ? 100 + i : 255)});
        t.SetPixels(pixels);

        const auto bytes = platform::EncodeToPng(t);
        ASSERT_FALSE(bytes.empty());
        auto back = platform::DecodePng(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->format, c.format);
        EXPECT_EQ(back->pixels, pixels);

        // Texture rows run bottom up: the file's first row is the texture's last.
        const auto top = FirstFileRow(bytes, c.channels);
        ASSERT_EQ(top.size(), static_cast<std::size_t>(w * c.channels));
        // With w = 3 and h = 2 this is pixel 3, the first of the texture's upper row, with red
        // 120. Without the flip it would be 0.
        EXPECT_EQ(top[0], pixels[static_cast<std::size_t>(w * (h - 1))].r);
    }
    EXPECT_FALSE(platform::DecodePng({1, 2, 3}));
}

}  // namespace
