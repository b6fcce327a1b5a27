#pragma once

#include <vector>

#include "platform/Math.h"

namespace platform {

// Reads the frame that was drawn last, in screen pixels with the origin at the lower left.
// Valid in end-of-frame steps. Pixels outside the screen read as black.
class IScreenCapture {
public:
    virtual ~IScreenCapture() = default;
    virtual std::vector<Color32> ReadPixels(int x, int y, int width, int height) = 0;
};

IScreenCapture& ScreenCapture();

}  // namespace platform
