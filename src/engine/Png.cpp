// PNG encoding and decoding of textures through libpng's simplified interface, and path joining.
#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/Files.h"

namespace platform {

namespace {
// Pictures keep their bottom row first and PNG files their top row first: a negative row stride
// makes libpng walk the rows from the end of the buffer.
png_int_32 FlippedStride(int width, int channels) {
    // One byte per channel, so a row of 2 RGB pixels has a stride of -6.
    return -static_cast<png_int_32>(width * channels);
}
}  // namespace

std::string PathCombine(std::string_view folder, std::string_view name) {
    // A name that starts with a slash is taken as absolute and replaces the folder. Otherwise "a"
    // and "a/" both give "a/b" for the name "b".
    if (folder.empty() || name.starts_with('/')) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::vector<std::uint8_t> EncodeToPng(const Texture& texture) {
    // An empty result stands for failure throughout this function.
    if (texture.width <= 0 || texture.height <= 0) return {};
    const bool alpha = texture.format == TextureFormat::RGBA32;
    const int channels = alpha ? 4 : 3;
    const auto count = static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height);
    std::vector<std::uint8_t> raw(count * static_cast<std::size_t>(channels), 0);
    // Copies no more pixels than the texture really holds. The rest keeps the zero fill: black,
    // and fully transparent if there is an alpha channel.
    const std::size_t have = texture.hasPixels ? std::min(count, texture.pixels.size()) : 0;
    for (std::size_t i = 0; i < have; ++i) {
        const Color32 c = texture.pixels[i];
        std::uint8_t* p = raw.data() + i * static_cast<std::size_t>(channels);
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        if (alpha) p[3] = c.a;
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width);
    image.height = static_cast<png_uint_32>(texture.height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const png_int_32 stride = FlippedStride(texture.width, channels);
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call, with the same
    // arguments, does the writing.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, raw.data(), stride, nullptr)) return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, raw.data(), stride, nullptr)) return {};
    // The second call stores the number of bytes actually written, so the buffer is cut to that.
    out.resize(size);
    return out;
}

std::shared_ptr<Texture> DecodePng(const std::vector<std::uint8_t>& bytes) {
    // Null is returned for empty input and for data libpng cannot read.
    if (bytes.empty()) return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    // Must be read before the format is overwritten below: at this point it describes the file,
    // afterwards the layout asked of libpng, which converts grey or palette images to it.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const int channels = alpha ? 4 : 3;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    // The macro works from the image's width, height and format, so the format has to be set by
    // now.
    std::vector<std::uint8_t> raw(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, raw.data(), FlippedStride(width, channels), nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    auto texture =
        std::make_shared<Texture>(width, height, alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* p = raw.data() + i * static_cast<std::size_t>(channels);
        // Pictures without an alpha channel become opaque.
        pixels[i] = {p[0], p[1], p[2], alpha ? p[3] : std::uint8_t{255}};
    }
    texture->SetPixels(std::move(pixels));
    texture->Apply();
    return texture;
}

}  // namespace platform
