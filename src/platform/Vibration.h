/*
 * Makes the device vibrate through a service with one parameterless call.
 */
#pragma once

namespace platform {

class IVibration {
public:
    virtual ~IVibration() = default;
    virtual void Vibrate() = 0;
};

IVibration& Vibration();

}  // namespace platform
