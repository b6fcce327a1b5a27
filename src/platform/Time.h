#pragma once

namespace platform {

// The engine's clock: the desktop feeds real frame times, the headless backend a chosen step.
float DeltaTime();        // duration of the last frame, seconds
double TimeSinceStart();  // start of the current frame, seconds since the run began
long FrameCount();

}  // namespace platform
