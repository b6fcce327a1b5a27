#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Resources.h"

namespace platform {

class IFiles {
public:
    virtual ~IFiles() = default;
    // The app's persistent data folder (exists once asked for).
    virtual std::string PersistentDataPath() = 0;
    virtual bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
    virtual std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) = 0;
};

IFiles& Files();

std::string PathCombine(std::string_view folder, std::string_view name);
// PNG encoding and decoding of textures (RGB24 or RGBA32).
std::vector<std::uint8_t> EncodeToPng(const Texture& texture);
std::shared_ptr<Texture> DecodePng(const std::vector<std::uint8_t>& bytes);

}  // namespace platform
