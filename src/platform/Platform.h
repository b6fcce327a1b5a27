/*
 * Brings the service interfaces together under one include and collects a pointer to each in a
 * plain struct. The interfaces keep callers independent of the backend that implements them. The
 * display interface is declared here, ahead of the struct that refers to it.
 */
#pragma once

// The services a backend provides. The frame loop holds them for the whole run.
#include "platform/Accelerometer.h"
#include "platform/AndroidBridge.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Files.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Microphone.h"
#include "platform/Notifications.h"
#include "platform/Permissions.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Review.h"
#include "platform/RtlShaper.h"
#include "platform/ScreenCapture.h"
#include "platform/Share.h"
#include "platform/SystemLanguage.h"
#include "platform/TextMeasure.h"
#include "platform/Vibration.h"

namespace platform {

class IDisplay {
public:
    virtual ~IDisplay() = default;
    virtual int Width() = 0;  // pixels of the phone screen (the canvas area)
    virtual int Height() = 0;
};

// The pointers start null and are not owned: destroying or copying this struct leaves the services
// alone, so the backend objects must outlive every use made through it. A field that was not
// filled in must be tested before use.
struct Services {
    ILog* log = nullptr;
    IPrefs* prefs = nullptr;
    IResources* resources = nullptr;
    IAudioOutput* audio = nullptr;
    IMicrophone* microphone = nullptr;
    ICamera* camera = nullptr;
    IAccelerometer* accelerometer = nullptr;
    IVibration* vibration = nullptr;
    IPermissions* permissions = nullptr;
    IAndroidBridge* bridge = nullptr;
    INotifications* notifications = nullptr;
    IReview* review = nullptr;
    IShare* share = nullptr;
    IScreenCapture* screenCapture = nullptr;
    IFiles* files = nullptr;
    ILinks* links = nullptr;
    ISystemLanguage* systemLanguage = nullptr;
    IRtlShaper* rtlShaper = nullptr;
    IApp* app = nullptr;
    ITextMeasurer* textMeasurer = nullptr;
    IDisplay* display = nullptr;
};

}  // namespace platform
