/*
 * Keeps one drawable picture per texture in its backendData and converts between pixel arrays and
 * QImages. SetTextureImage stores a finished picture, while ImageOf builds one from the texture's
 * own pixels when they are usable. The stored version and fromPixels flag tell ImageOf whether the
 * last build still holds, so a change to the pixels shows up only once the texture's version
 * changes too.
 */
#include "desktop/Images.h"

#include <cstring>

namespace desktop {

void SetTextureImage(platform::Texture& texture, QImage image) {
    auto data = std::static_pointer_cast<TextureImage>(texture.backendData);
    if (!data) {
        data = std::make_shared<TextureImage>();
        texture.backendData = data;
    }
    data->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    data->version = texture.version;
    data->fromPixels = false;
}

const QImage& ImageOf(platform::Texture& texture) {
    static const QImage kNone;
    auto data = std::static_pointer_cast<TextureImage>(texture.backendData);
    const bool pixelsUsable =
        texture.hasPixels && texture.width > 0 && texture.height > 0 &&
        texture.pixels.size() == static_cast<std::size_t>(texture.width) * texture.height;
    // Usable pixels win over a picture attached by SetTextureImage, even at the same version,
    // because fromPixels is false then. Without usable pixels the stored picture stays as it is.
    if (pixelsUsable && (!data || !data->fromPixels || data->version != texture.version)) {
        if (!data) {
            data = std::make_shared<TextureImage>();
            texture.backendData = data;
        }
        data->image = ImageFromPixels(texture.pixels, texture.width, texture.height)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        data->version = texture.version;
        data->fromPixels = true;
    }
    return data ? data->image : kNone;
}

QImage ImageFromPixels(const std::vector<platform::Color32>& pixels, int width, int height) {
    QImage image(width, height, QImage::Format_RGBA8888);
    // A zero or negative size gives a null image, which has no rows to copy into.
    if (image.isNull()) return image;
    static_assert(sizeof(platform::Color32) == 4);
    for (int y = 0; y < height; ++y) {
        // Flips the rows: at height 4, image row 0 takes pixel row 3.
        const auto* src = pixels.data() + static_cast<std::size_t>(height - 1 - y) * width;
        std::memcpy(image.scanLine(y), src, static_cast<std::size_t>(width) * 4);
    }
    return image;
}

std::vector<platform::Color32> PixelsFromImage(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    const int w = image.width(), h = image.height();
    std::vector<platform::Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(h - 1 - y) * w, image.constScanLine(y),
                    static_cast<std::size_t>(w) * 4);
    return pixels;
}

}  // namespace desktop
