// The torch control of the chat screen: a fifth of a second of flash through the Android camera class.
#include <gtest/gtest.h>

#include <algorithm>

#include "chat/ChatReader.h"
#include "chat/devices/CaseName.h"
#include "platform/Permissions.h"

using chattest::ChatApp;
using Lines = std::vector<std::string>;

namespace {

// The open line stands first because the tests count openings by kOn.front(); moving it would
// break those counts.
const Lines kOn = {
    "bridge.static android.hardware.Camera open 0",
    "bridge.call getParameters",
    "bridge.call setFlashMode torch",
    "bridge.call setParameters @getParameters",
    "bridge.call startPreview",
};
// Nothing is opened here: these calls follow a finished kOn on the camera it opened. The release
// line is the one that the tests count as the giving back of a camera.
const Lines kOff = {
    "bridge.call getParameters", "bridge.call setFlashMode off", "bridge.call setParameters @getParameters",
    "bridge.call stopPreview",   "bridge.call release",
};
const std::string kNoCamera = "log.error [CameraParametersAndroid] Camera not available";

Lines Join(std::initializer_list<Lines> parts) {
    Lines out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A chat opened at its first chapter, with the camera permission granted or withheld before the
// chat exists. The mark is taken after opening, so whatever the opening itself records stays out
// of the comparisons.
struct TorchChat {
    ChatApp chat;
    std::size_t mark = 0;

    explicit TorchChat(bool granted) {
        if (granted) chat.app.backend.permissions.Grant(platform::kPermissionCamera);
        chat.Open(0);
        mark = chat.app.Rec().Mark();
    }
    // The bridge calls, and the log lines unless left out, since the chat opened.
    Lines Calls(bool withLog = true) const {
        // The list runs from the mark each time and is not emptied by reading, so a later call
        // returns the earlier lines again. That is why an expected list after the flash is kOn
        // followed by kOff, not kOff alone.
        Lines out;
        for (auto& r : chat.app.Rec().Since(mark))
            if (r.starts_with("bridge.") || (withLog && r.starts_with("log."))) out.push_back(r);
        return out;
    }
};

}  // namespace

namespace {
struct FlashCase {
    const char* name;
    bool granted;
    bool opens;
    Lines during, after;
};
class TorchFlash : public ::testing::TestWithParam<FlashCase> {};
}  // namespace

TEST_P(TorchFlash, CallsInOrder) {
    const FlashCase& c = GetParam();
    TorchChat t(c.granted);
    // Decides whether the open call yields a camera; it must be set before the tap that makes the
    // call.
    t.chat.app.backend.bridge.openReturnsObject = c.opens;
    t.chat.app.Tap("TorchButton");
    // 0.15 s is inside the flash of 0.2 s; the further 0.1 s below brings the clock to 0.25 s,
    // past its end.
    t.chat.app.RunFor(0.15f);
    EXPECT_EQ(t.Calls(), c.during);
    t.chat.app.RunFor(0.1f);
    EXPECT_EQ(t.Calls(), c.after);
    EXPECT_EQ(t.chat.Position(), 0);  // the control is no chat tap
}

// A failed open logs one error and leaves nothing to switch off, so both lists are equal. A
// refused permission gives no call and no log line, even though the camera would open.
INSTANTIATE_TEST_SUITE_P(
    Phones, TorchFlash,
    ::testing::Values(
        FlashCase{"granted", true, true, kOn, Join({kOn, kOff})},
        FlashCase{"no camera to open", true, false, {kOn.front(), kNoCamera}, {kOn.front(), kNoCamera}},
        FlashCase{"permission refused", false, true, {}, {}}),
    [](const auto& info) { return devicetest::CaseName(info.param.name); });

TEST(Torch, EveryFlashOpensAndReleasesTheCamera) {
    TorchChat t(true);
    t.chat.app.Tap("TorchButton");
    t.chat.app.RunFor(0.3f);
    t.chat.app.Tap("TorchButton");
    t.chat.app.RunFor(0.3f);
    EXPECT_EQ(t.Calls(), Join({kOn, kOff, kOn, kOff}));
}

TEST(Torch, FlashWhileOnReleasesTheHeldCameraFirst) {
    TorchChat t(true);
    t.chat.app.Tap("TorchButton");
    t.chat.app.RunFor(0.05f);
    t.chat.app.Tap("TorchButton");
    t.chat.app.RunFor(0.5f);
    const Lines calls = t.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), kOn.front()), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "bridge.call release"), 2);
    // Never two cameras held at once.
    int held = 0;
    // The totals above would also accept open, open, release, release; the running count reaches 2
    // there and fails.
    for (auto& line : calls) {
        if (line == kOn.front()) ++held;
        if (line == "bridge.call release") --held;
        EXPECT_LE(held, 1);
    }
    EXPECT_EQ(held, 0);
}

TEST(Torch, LeavingTheChatWithTheTorchOnReleasesTheCamera) {
    TorchChat t(true);
    t.chat.app.Tap("TorchButton");
    t.chat.app.World().RequestLoad("Menu");
    // A single step is far shorter than the flash, so the off calls seen here come from leaving
    // the scene. The longer run below shows that the flash's own end adds no second release.
    t.chat.app.Step();
    EXPECT_EQ(t.Calls(false), Join({kOn, kOff}));
    t.chat.app.RunFor(0.5f);
    EXPECT_EQ(t.Calls(false), Join({kOn, kOff}));
}

TEST(Torch, ASecondFlashLastsItsFullFifthOfASecond) {
    TorchChat t(true);
    t.chat.app.Tap("TorchButton");
    t.chat.app.RunFor(0.1f);
    t.chat.app.Tap("TorchButton");  // the first flash's off step comes due while the second is on
    // The taps come at 0 s and 0.1 s, so the flashes end at 0.2 s and 0.3 s. The clock is now at
    // 0.25 s: a stale off step at 0.2 s would already have released the second camera. At 0.35 s
    // both are released.
    t.chat.app.RunFor(0.15f);
    const Lines whileOn = t.Calls();
    EXPECT_EQ(std::count(whileOn.begin(), whileOn.end(), "bridge.call release"), 1);  // only the first camera
    t.chat.app.RunFor(0.1f);
    const Lines after = t.Calls();
    EXPECT_EQ(std::count(after.begin(), after.end(), "bridge.call release"), 2);
}
