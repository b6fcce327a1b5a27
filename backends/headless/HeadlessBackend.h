#pragma once

#include <memory>

#include "headless/HeadlessAudio.h"
#include "headless/HeadlessCamera.h"
#include "headless/HeadlessDevices.h"
#include "headless/HeadlessMicrophone.h"
#include "headless/HeadlessPrefs.h"
#include "headless/HeadlessResources.h"
#include "headless/HeadlessScreen.h"
#include "headless/HeadlessSystem.h"
#include "headless/HeadlessText.h"
#include "headless/Recorder.h"
#include "platform/Platform.h"

namespace engine {
class World;
}

namespace headless {

// One of each headless service, sharing one recorder. The members are public: tests script them
// directly (backend.permissions.Grant(...), backend.camera.devices = {...}).
class HeadlessBackend {
public:
    HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Recorder recorder;
    HeadlessLog log{recorder};
    HeadlessPrefs prefs{recorder};
    HeadlessResources resources;
    HeadlessAudio audio{recorder};
    HeadlessMicrophone microphone{recorder};
    HeadlessCamera camera{recorder};
    HeadlessAccelerometer accelerometer;
    HeadlessVibration vibration{recorder};
    HeadlessPermissions permissions{recorder};
    HeadlessBridge bridge{recorder};
    HeadlessNotifications notifications{recorder};
    HeadlessReview review{recorder};
    HeadlessShare share{recorder};
    HeadlessDisplay display;
    HeadlessScreenCapture screenCapture{recorder, display};
    HeadlessFiles files{recorder};
    HeadlessLinks links{recorder};
    HeadlessSystemLanguage systemLanguage;
    HeadlessAppControl app{recorder, prefs};
    HeadlessTextMeasurer textMeasurer;
    std::unique_ptr<platform::IRtlShaper> rtlShaper;

    platform::Services Services();

    // Before each frame of `deltaSeconds`: samples arrive, pending operations and dialogs move on.
    void BeginFrame(engine::World& world, float deltaSeconds);
    // The draw hook, in step 6 of each frame.
    void Draw(engine::World& world);
    // The run ended: what belonged to the process (recordings, pending operations, dialogs) is gone.
    void EndRun();
};

}  // namespace headless
