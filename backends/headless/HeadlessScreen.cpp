/*
 * Stands in for screen capture and for the app's data folder. Captures return the pixels supplied
 * for the screen when they fit the display, and otherwise a flat colour derived from the number of
 * the drawn frame, so a test can tell which frame a picture came from. File access is real but
 * happens in a temporary folder that lives as long as its HeadlessFiles object.
 */
#include "headless/HeadlessScreen.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace headless {

using platform::Color32;

// Red and green carry the low 16 bits of the frame number and blue the next 7, with blue's top bit
// always set, so the colour is never black. Frame 300 (0x12C) gives 44, 1, 128.
Color32 HeadlessScreenCapture::FrameColor(long frame) {
    const auto f = static_cast<unsigned long>(frame);
    return {static_cast<std::uint8_t>(f & 0xFF), static_cast<std::uint8_t>((f >> 8) & 0xFF),
            static_cast<std::uint8_t>(0x80 | ((f >> 16) & 0x7F)), 255};
}

std::vector<Color32> HeadlessScreenCapture::ReadPixels(int x, int y, int width, int height) {
    rec_.Add("capture " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
             std::to_string(height) + " frame=" + std::to_string(drawnFrame_));
    // Set before the size check, so an empty capture also counts as one of this frame.
    capturedFrame_ = drawnFrame_;
    if (width <= 0 || height <= 0) return {};
    const int sw = display_.Width(), sh = display_.Height();
    // A buffer of any other size is ignored, which keeps the index below within bounds.
    const bool own =
        pixels_ && pixels_->size() == static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh);
    const Color32 fill = FrameColor(drawnFrame_);
    // Starts as opaque black, which is what parts of the rectangle outside the screen keep: with x
    // = -1, column 0 stays black and column 1 shows screen column 0.
    std::vector<Color32> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                             Color32{0, 0, 0, 255});
    for (int row = 0; row < height; ++row) {
        const int sy = y + row;
        if (sy < 0 || sy >= sh) continue;
        for (int col = 0; col < width; ++col) {
            const int sx = x + col;
            if (sx < 0 || sx >= sw) continue;
            out[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(col)] =
                own ? (*pixels_)[static_cast<std::size_t>(sy) * static_cast<std::size_t>(sw) +
                                 static_cast<std::size_t>(sx)]
                    : fill;
        }
    }
    return out;
}

HeadlessFiles::HeadlessFiles(Recorder& recorder) : rec_(recorder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "morv-data-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable and holds the real folder
    // name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a data folder");
    root_ = pattern;
}

HeadlessFiles::~HeadlessFiles() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ec);
}

std::string HeadlessFiles::PersistentDataPath() {
    std::error_code ec;
    // Brings the folder back if it was deleted during the run.
    std::filesystem::create_directories(root_, ec);
    return root_;
}

// Strips the random folder name so that records are the same in every run. The slash in the prefix
// prevents a match with a sibling folder whose name merely begins the same; paths elsewhere are
// returned whole.
std::string HeadlessFiles::Relative(const std::string& path) const {
    const std::string prefix = root_ + "/";
    return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

bool HeadlessFiles::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (failWrites) {
        rec_.Add("file.write-failed " + Relative(path));
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends here, because writing to a stream in a failed state does nothing.
    const bool ok = static_cast<bool>(out);
    rec_.Add((ok ? "file.write " : "file.write-failed ") + Relative(path));
    return ok;
}

std::optional<std::vector<std::uint8_t>> HeadlessFiles::ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An absent file gives nullopt, an empty one an empty vector.
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace headless
