#pragma once

#include <memory>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ui.h"

// The camera view of a CAMERA entry: shows the front camera for a second, then posts the reader's photo.
class CameraDevice : public platform::Component {
public:
    std::shared_ptr<platform::RawImage> BackgroundTexture;

    void StartCamera();
    void InitializeCamera();
    void StopCamera();
    void PauseCamera();

    void OnFirstFrame() override;
    bool CallNamed(std::string_view name) override;
    std::string_view TypeName() const override { return "CameraDevice"; }

private:
    void TakePhoto();
    std::shared_ptr<platform::CameraSource> CameraTexture;
    bool started = false;  // the source has been seen playing: its frames are the photo
};
