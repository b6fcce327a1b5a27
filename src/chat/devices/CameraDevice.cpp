#include "chat/devices/CameraDevice.h"

#include "chat/Test.h"
#include "chat/bubbles/DialPic.h"
#include "platform/Element.h"

using namespace platform;

namespace {

constexpr float kPreviewSeconds = 1.0f;
constexpr int kSmallestFrame = 16;  // a camera that never ran may report a token size
constexpr int kFallbackWidth = 640;
constexpr int kFallbackHeight = 480;

}  // namespace

void CameraDevice::OnFirstFrame() {
    StartCamera();
}

bool CameraDevice::CallNamed(std::string_view name) {
    if (name != "TakePhoto") return false;
    TakePhoto();
    return true;
}

void CameraDevice::InitializeCamera() {
    std::string deviceName;  // empty: the platform's default camera
    for (const auto& device : Camera().Devices())
        if (device.isFrontFacing) deviceName = device.name;  // the last front camera listed wins
    CameraTexture = Camera().Open(deviceName);
}

void CameraDevice::StartCamera() {
    InitializeCamera();
    if (CameraTexture) {
        CameraTexture->Play();
        started = CameraTexture->IsPlaying();
        if (started && BackgroundTexture) BackgroundTexture->texture = CameraTexture->LiveTexture();
    }
    // The photo is taken whether or not the camera runs, so that the chat goes on.
    CallLater("TakePhoto", kPreviewSeconds);
}

void CameraDevice::TakePhoto() {
    std::shared_ptr<Texture> photo;
    if (CameraTexture && CameraTexture->IsPlaying()) started = true;
    if (started) {
        const int width = CameraTexture->Width();
        const int height = CameraTexture->Height();
        photo = std::make_shared<Texture>(width, height);
        auto pixels = CameraTexture->GetPixels();
        // A frame of another size than reported is cut or padded with black, never read past its end.
        pixels.resize(static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 0),
                      Color32{0, 0, 0, 255});
        photo->SetPixels(std::move(pixels));
        photo->Apply();
    } else {
        // A camera that never ran gives a dark frame of its reported size, or a usual one if that is a token.
        int width = CameraTexture ? CameraTexture->Width() : 0;
        int height = CameraTexture ? CameraTexture->Height() : 0;
        if (width < kSmallestFrame || height < kSmallestFrame) {
            width = kFallbackWidth;
            height = kFallbackHeight;
        }
        photo = std::make_shared<Texture>(width, height);
        photo->SetPixels(
            std::vector<Color32>(static_cast<std::size_t>(width * height), Color32{0, 0, 0, 255}));
        photo->Apply();
    }
    if (CameraTexture) CameraTexture->Stop();

    if (Test::instance) {
        auto bubble = Instantiate(Test::instance->MsgPicLeftBig, Test::instance->transformScroll.get());
        if (auto dial = bubble ? bubble->GetComponent<DialPic>() : nullptr) {
            // The size is read again after the stop; a dark frame covers its own size.
            const float width = static_cast<float>(started ? CameraTexture->Width() : photo->width);
            const float height = static_cast<float>(started ? CameraTexture->Height() : photo->height);
            dial->ShowMsg(Sprite::Create(photo, Rect{0, 0, width, height}, {0.5f, 0.5f}));
        } else {
            Test::wait = false;  // no picture bubble to release the chat: it must not stay busy
        }
    } else {
        Test::wait = false;
    }
    GetElement().Destroy();
}

void CameraDevice::StopCamera() {
    if (CameraTexture) CameraTexture->Stop();
}

void CameraDevice::PauseCamera() {
    if (CameraTexture && CameraTexture->IsPlaying()) CameraTexture->Pause();
}
