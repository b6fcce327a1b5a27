#pragma once

// The drawn frame as the screen capture reads it, and the app's files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "headless/HeadlessSystem.h"
#include "headless/Recorder.h"
#include "platform/Files.h"
#include "platform/ScreenCapture.h"

namespace headless {

// The framebuffer of the last drawn frame. Unless a test has supplied pixels, every pixel of frame n
// has the colour FrameColor(n), so a test can tell which frame a capture read. Reads outside the
// screen give black. Records "capture <x> <y> <width> <height> frame=<n>".
class HeadlessScreenCapture : public platform::IScreenCapture {
public:
    HeadlessScreenCapture(Recorder& recorder, HeadlessDisplay& display) : rec_(recorder), display_(display) {}

    static platform::Color32 FrameColor(long frame);

    // The backend's draw hook, in step 6 of every frame.
    void Draw(long frame) { drawnFrame_ = frame; }
    long DrawnFrame() const { return drawnFrame_; }
    long CapturedFrame() const { return capturedFrame_; }
    // Screen-sized pixels (bottom row first) shown from now on in place of the frame colour.
    void SetFramebuffer(std::vector<platform::Color32> pixels) { pixels_ = std::move(pixels); }
    void ClearFramebuffer() { pixels_.reset(); }

    std::vector<platform::Color32> ReadPixels(int x, int y, int width, int height) override;

private:
    Recorder& rec_;
    HeadlessDisplay& display_;
    std::optional<std::vector<platform::Color32>> pixels_;
    long drawnFrame_ = 0;
    long capturedFrame_ = -1;
};

// A fresh temporary data folder for each instance, removed with it. Records "file.write <name>" with
// the path relative to the data folder (a path outside it as it stands), "file.write-failed <name>"
// when `failWrites` is set.
class HeadlessFiles : public platform::IFiles {
public:
    explicit HeadlessFiles(Recorder& recorder);
    ~HeadlessFiles() override;
    HeadlessFiles(const HeadlessFiles&) = delete;
    HeadlessFiles& operator=(const HeadlessFiles&) = delete;

    bool failWrites = false;

    std::string PersistentDataPath() override;
    bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) override;

private:
    std::string Relative(const std::string& path) const;
    Recorder& rec_;
    std::string root_;
};

}  // namespace headless
