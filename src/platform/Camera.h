#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace platform {

struct CameraDeviceInfo {
    std::string name;
    bool isFrontFacing = false;
};

// A live camera. Width and height are the frame size in pixels once playing (a source that never
// started reports the backend's idle size); GetPixels gives the current frame as delivered, bottom row first.
class CameraSource {
public:
    virtual ~CameraSource() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual bool IsPlaying() = 0;
    virtual int Width() = 0;
    virtual int Height() = 0;
    virtual std::shared_ptr<Texture> LiveTexture() = 0;
    virtual std::vector<Color32> GetPixels() = 0;
};

class ICamera {
public:
    virtual ~ICamera() = default;
    virtual std::vector<CameraDeviceInfo> Devices() = 0;
    // An empty name opens the default camera.
    virtual std::shared_ptr<CameraSource> Open(const std::string& deviceName) = 0;
};

ICamera& Camera();

}  // namespace platform
