#pragma once

#include <vector>

#include "platform/Math.h"

namespace platform {

// Readings in the phone's axes (x across the screen, y along it, z out of it), in units of g.
class IAccelerometer {
public:
    virtual ~IAccelerometer() = default;
    virtual Vector3 Current() = 0;
    // Readings that arrived during the last frame, oldest first.
    virtual std::vector<Vector3> LastFrameReadings() = 0;
    // Called by the frame loop at the start of every frame: readings gathered since become the last frame's.
    virtual void NewFrame() = 0;
};

IAccelerometer& Accelerometer();

}  // namespace platform
