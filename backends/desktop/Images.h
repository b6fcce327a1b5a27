#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include "platform/Math.h"
#include "platform/Resources.h"

namespace desktop {

// What the backend keeps in Texture::backendData: the picture as Qt draws it.
struct TextureImage {
    QImage image;               // premultiplied ARGB, top row first
    std::uint64_t version = 0;  // the texture version it was made from
    bool fromPixels = false;    // made from Texture::pixels (else loaded or delivered by a device)
};

// Attaches `image` to a texture whose pixels the backend keeps (loaded files, camera frames).
void SetTextureImage(platform::Texture& texture, QImage image);
// The picture of a texture for drawing: its pixels when it has them, else what the backend keeps.
// A null image when there is nothing to draw.
const QImage& ImageOf(platform::Texture& texture);

// Conversions between texture pixel rows (bottom row first) and images (top row first).
QImage ImageFromPixels(const std::vector<platform::Color32>& pixels, int width, int height);
std::vector<platform::Color32> PixelsFromImage(const QImage& image);

}  // namespace desktop
