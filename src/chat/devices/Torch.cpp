// The torch flash through the system camera class.
#include "chat/Test.h"
#include "platform/AndroidBridge.h"
#include "platform/Log.h"
#include "platform/Permissions.h"

using namespace platform;

void Test::toggleFLashlight() {
    if (!Permissions().HasPermission(kPermissionCamera)) return;
    if (camera1) {
        // A flash while the torch is still on: release the camera first, so none stays held.
        setFlashMode("off");
        camera1->Call("stopPreview", {});
        camera1->Call("release", {});
        camera1.reset();
    }
    ++flashCount_;
    camera1 = AndroidBridge().CallStatic("android.hardware.Camera", "open", {BoxedValue{0}});
    setFlashMode("torch");
    if (camera1 != nullptr)
        camera1->Call("startPreview", {});
    else
        LogError("[CameraParametersAndroid] Camera not available");
    CallNamed("_TurnOff");
}

void Test::setFlashMode(const std::string& mode) {
    if (!camera1) return;
    auto parameters = camera1->Call("getParameters", {});
    if (parameters) parameters->Call("setFlashMode", {BoxedValue{mode}});
    camera1->Call("setParameters", {BoxedValue{parameters}});
}

Step Test::_TurnOff() {
    // Each flash lasts its full 0.2 s: the off step of an earlier flash leaves a later one alone.
    const int flash = flashCount_;
    co_await Seconds(0.2f);
    if (flash != flashCount_) co_return;
    setFlashMode("off");
    if (camera1) {
        camera1->Call("stopPreview", {});
        camera1->Call("release", {});
    }
    camera1.reset();
}
