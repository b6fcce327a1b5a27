#include "chat/devices/Screenshot.h"

#include <algorithm>
#include <cmath>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/ScreenCapture.h"
#include "platform/Share.h"

using namespace platform;

namespace {

// The file must land in the data folder itself: no folder part, no way up, not nameless.
bool SafeFileName(const std::string& name) {
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

// Screen pixels from a float by truncation toward zero, kept within what any screen could hold, so that
// a wild rectangle gives a black picture rather than an undefined conversion or a huge allocation.
int ToPixels(float v, int limit) {
    if (std::isnan(v)) return 0;
    const float bound = static_cast<float>(limit);
    return static_cast<int>(std::clamp(v, -bound, bound));
}
constexpr int kMaxSide = 16384;

}  // namespace

void Screenshot::SaveScreenshot(float startX, float startY, float width, float height, std::string filename,
                                std::optional<std::string> message, std::optional<std::string> title) {
    if (!SafeFileName(filename)) {
        LogWarning("Screenshot: refused file name \"" + filename + "\"");
        return;
    }
    StartStep(ISaveScreenshot(startX, startY, width, height, std::move(filename), std::move(message),
                              std::move(title)));
}

Step Screenshot::ISaveScreenshot(float startX, float startY, float width, float height, std::string filename,
                                 std::optional<std::string> message, std::optional<std::string> title) {
    // The picture is the frame in which the capture was asked for, once it has been drawn.
    co_await EndOfFrame();
    auto picture = CaptureScreenshot(startX, startY, width, height);
    const auto png = EncodeToPng(*picture);
    if (png.empty()) co_return;  // an empty rectangle gives no picture to write or share
    filePath = PathCombine(Files().PersistentDataPath(), filename + ".png");
    if (!Files().WriteAllBytes(filePath, png)) co_return;
    ShareImage(filePath, message, title);
}

std::shared_ptr<Texture> Screenshot::CaptureScreenshot(float startX, float startY, float width,
                                                       float height) {
    const int w = std::max(0, ToPixels(width, kMaxSide));
    const int h = std::max(0, ToPixels(height, kMaxSide));
    auto picture = std::make_shared<Texture>(w, h, TextureFormat::RGB24);
    auto pixels = ScreenCapture().ReadPixels(ToPixels(startX, 1 << 24), ToPixels(startY, 1 << 24), w, h);
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Color32{0, 0, 0, 255});
    picture->SetPixels(std::move(pixels));
    picture->Apply();
    return picture;
}

void Screenshot::ShareImage(const std::string& imagePath, const std::optional<std::string>& message,
                            const std::optional<std::string>& title) {
    ShareRequest request;
    request.files.push_back(imagePath);
    request.subject = title;
    request.text = message;
    Share().Share(request);
}
