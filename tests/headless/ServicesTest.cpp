#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "headless/HeadlessApp.h"
#include "platform/ScreenCapture.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace {

using headless::HeadlessApp;
using platform::Vector2;

TEST(HeadlessAudio, PositionFollowsTheClockAndStopsAtTheEnd) {
    struct Case {
        const char* name;
        bool loop;
        std::function<void(HeadlessApp&, platform::IVoice&)> run;  // after Play
        float position;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"halfway", false, [](auto& app, auto&) { app.RunFor(1.0f); }, 1.0f, true},
        {"past the end reports the length", false, [](auto& app, auto&) { app.RunFor(3.0f); }, 2.0f, false},
        {"looping wraps", true, [](auto& app, auto&) { app.RunFor(2.5f); }, 0.5f, true},
        {"paused time does not count", false,
         [](auto& app, auto& v) {
             app.RunFor(0.5f);
             v.Pause();
             app.RunFor(1.0f);
             // Only 0.5 s before the pause and 0.25 s after the resume count, which gives 0.75;
             // the second in between is left out.
             v.Resume();
             app.RunFor(0.25f);
         },
         0.75f, true},
        {"stop rewinds", false,
         [](auto& app, auto& v) {
             app.RunFor(0.5f);
             // Unlike Pause, Stop goes back to 0, and the time that follows does not move the
             // position.
             v.Stop();
             app.RunFor(0.5f);
         },
         0.0f, false},
    };
    for (auto& c : cases) {
        HeadlessApp app;
        auto clip = app.backend.resources.RegisterClip("Sounds/knock", 2.0f);
        auto voice = app.backend.audio.CreateVoice();
        // A frame passes before Play, so the position has to be counted from Play and not from the
        // start of the app.
        app.Step();
        voice->Play(clip, c.loop, 1.0f);
        c.run(app, *voice);
        EXPECT_NEAR(voice->Position(), c.position, 1e-4) << c.name;
        EXPECT_EQ(voice->IsPlaying(), c.playing) << c.name;
        EXPECT_EQ(app.Rec().All().front(), "audio.play Sounds/knock") << c.name;
    }
}

TEST(HeadlessAudio, EndReportIsExactlyTheLength) {
    HeadlessApp app;
    auto clip = app.backend.resources.RegisterClip("v", 0.3f);
    auto voice = app.backend.audio.CreateVoice();
    voice->Play(clip, false, 1.0f);
    app.RunFor(1.0f);
    // Exact equality on purpose: the voice has to report the clip's own length, not a sum of frame
    // times that ends close to 0.3.
    EXPECT_EQ(voice->Position(), clip->length);
    voice->Pause();  // a finished voice has nothing to pause
    EXPECT_EQ(app.Rec().Count("audio.pause"), 0);
}

TEST(HeadlessMicrophone, PositionAdvancesAtTheRateAndWraps) {
    struct Case {
        const char* name;
        bool loop;
        int frames;
        float dt;
        int rate;
        int expected;  // position
        bool recording;
    };
    // The position is rate times elapsed time, modulo the clip's length when looping: 12 frames of
    // 0.1 s at 1000 Hz make 1200 samples, so 200 in a clip of 1000. At 16000 Hz a 1/60 s frame is
    // worth 266.67 samples; cutting that to 266 each time would end at 15960 instead of a full
    // lap. Without looping, recording stops at the end and the position reads 0.
    const std::vector<Case> cases = {
        {"one frame", true, 1, 0.1f, 1000, 100, true},
        {"wraps round the clip's end", true, 12, 0.1f, 1000, 200, true},
        {"no drift over many short frames: one full lap", true, 60, 1.0f / 60, 16000, 0, true},
        {"half a second at 60 frames", true, 30, 1.0f / 60, 16000, 8000, true},
        {"a clip without looping ends full", false, 11, 0.1f, 1000, 0, false},
    };
    for (auto& c : cases) {
        headless::Recorder rec;
        headless::HeadlessMicrophone mic(rec);
        // The empty name selects the default device, which is then also reachable by its own name,
        // as the checks below do.
        auto clip = mic.Start("", c.loop, 1, c.rate);
        ASSERT_TRUE(clip) << c.name;
        // The clip lasts one second, so it holds as many samples as the rate.
        EXPECT_EQ(clip->samples, c.rate) << c.name;
        for (int i = 0; i < c.frames; ++i) mic.Advance(c.dt);
        EXPECT_EQ(mic.GetPosition("Headless Microphone"), c.expected) << c.name;
        EXPECT_EQ(mic.IsRecording(""), c.recording) << c.name;
    }
}

TEST(HeadlessMicrophone, HookSamplesLandAtThePositionAndWrap) {
    headless::Recorder rec;
    headless::HeadlessMicrophone mic(rec);
    mic.devices = {"a", "b"};
    int frame = 0;
    // Called with the number of samples that became due in an Advance; the samples it returns are
    // written into the clip at the current position.
    mic.hook = [&](const std::string& device, int due) {
        EXPECT_EQ(device, "b");
        std::vector<float> s(static_cast<std::size_t>(due), 0.0f);
        // Marks the last sample of each batch with the batch number, so the clip shows where every
        // batch ended. This needs due to be at least 1; here it is 4.
        s.back() = static_cast<float>(++frame);
        return s;
    };
    auto clip = mic.Start("b", true, 1, 10);
    for (int i = 0; i < 3; ++i) mic.Advance(0.4f);  // 4 samples a frame into a clip of 10
    EXPECT_EQ(mic.GetPosition("b"), 2);
    std::vector<float> window(10);
    ASSERT_TRUE(clip->GetData(window.data(), 10, 0));
    // Batches fill 0 to 3, 4 to 7, then 8, 9, 0 and 1, so the marks 1, 2 and 3 land at indexes 3,
    // 7 and 1, and the next write position is 2.
    EXPECT_EQ(window, (std::vector<float>{0, 3, 0, 1, 0, 0, 0, 2, 0, 0}));
    // An unknown device gives no clip, but the attempt is still recorded, as the list below shows.
    EXPECT_EQ(mic.Start("c", true, 1, 10), nullptr);
    EXPECT_EQ(rec.All(), (std::vector<std::string>{"mic.start b 1s 10Hz", "mic.start c 1s 10Hz"}));
}

// Captures the screen in the end-of-frame step of the frame in which it was asked to.
class Capturer : public platform::Component {
public:
    std::vector<platform::Color32> pixels;
    long askedIn = 0;
    void Capture() {
        askedIn = platform::FrameCount();
        StartStep(Run());
    }
    platform::Step Run() {
        // Suspends the step until the end of the frame; the pixels are read only after that, so
        // callers must step the app before looking at them.
        co_await platform::EndOfFrame();
        // Four pixels from column 1078 of a screen 1080 wide: two lie on the screen and two beyond
        // its right edge, which come back black.
        pixels = platform::ScreenCapture().ReadPixels(1078, 10, 4, 1);
    }
};

TEST(HeadlessScreenCapture, ReadsTheFrameDrawnWhenAskedWithBlackOffScreen) {
    HeadlessApp app;
    std::shared_ptr<Capturer> capturer;
    // The scene function runs when the scene is loaded, so capturer is still null before Start.
    app.RegisterScene("S", [&] { capturer = platform::Element::Create("C")->AddComponent<Capturer>(); });
    app.Start();
    app.Step(3);
    capturer->Capture();  // between frames: the next frame's end
    // Three frames have run, so the capture belongs to frame 4. The second step shows that a later
    // frame does not disturb what was read.
    app.Step(2);
    const auto frame = headless::HeadlessScreenCapture::FrameColor(4);
    const platform::Color32 black{0, 0, 0, 255};
    EXPECT_EQ(capturer->pixels, (std::vector<platform::Color32>{frame, frame, black, black}));
    EXPECT_EQ(app.backend.screenCapture.CapturedFrame(), 4);
    EXPECT_NE(headless::HeadlessScreenCapture::FrameColor(4), headless::HeadlessScreenCapture::FrameColor(5));

    std::vector<platform::Color32> screen(1080 * 1920, platform::Color32{1, 2, 3, 4});
    // From now on captures read these pixels instead of the colour made from the frame number,
    // with alpha passed through unchanged.
    app.backend.screenCapture.SetFramebuffer(screen);
    capturer->Capture();
    app.Step();
    EXPECT_EQ(capturer->pixels[0], (platform::Color32{1, 2, 3, 4}));
}

// Writes down, at each focus change, whether the camera permission was held at that moment. This
// shows the order of the answer and the focus events, which the final state alone could not. The
// log pointer must be set before the first focus change.
class FocusProbe : public platform::Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnFocusChanged(bool hasFocus) override {
        log->push_back(
            std::string(hasFocus ? "gain " : "lose ") +
            (platform::Permissions().HasPermission(platform::kPermissionCamera) ? "granted" : "not granted"));
    }
};

TEST(HeadlessPermissions, TheAnswerComesWithTheDialogsFocusChanges) {
    struct Case {
        bool answer;
        bool dialogTakesFocus;
        std::vector<std::string> focus;
        bool granted;
    };
    // The dialog takes the focus before the answer is known and gives it back after, so a grant is
    // visible on "gain" but not yet on "lose". Without a focus change the answer still arrives.
    const std::vector<Case> cases = {
        {true, true, {"lose not granted", "gain granted"}, true},
        {false, true, {"lose not granted", "gain not granted"}, false},
        {true, false, {}, true},
    };
    for (auto& c : cases) {
        HeadlessApp app;
        std::vector<std::string> log;
        app.RegisterScene("S",
                          [&] { platform::Element::Create("F")->AddComponent<FocusProbe>()->log = &log; });
        app.Start();
        app.backend.permissions.SetAnswer(platform::kPermissionCamera, c.answer);
        app.backend.permissions.dialogTakesFocus = c.dialogTakesFocus;
        app.backend.permissions.Request(platform::kPermissionCamera);
        // Request only asks: even with the answer scripted in advance, nothing is granted until
        // frames have run.
        EXPECT_FALSE(app.backend.permissions.HasPermission(platform::kPermissionCamera));
        app.Step(3);
        EXPECT_EQ(log, c.focus);
        EXPECT_EQ(app.backend.permissions.HasPermission(platform::kPermissionCamera), c.granted);
        EXPECT_EQ(app.Rec().All(),
                  (std::vector<std::string>{"permission.request android.permission.CAMERA"}));
    }
}

TEST(HeadlessReview, OperationsCompleteAsScripted) {
    using headless::Completion;
    using platform::ReviewErrorCode;
    struct Case {
        Completion completion;
        int frames;
        ReviewErrorCode outcome;
        int doneAfterFrames;  // -1: never
    };
    const std::vector<Case> cases = {
        {Completion::AtOnce, 0, ReviewErrorCode::NoError, 0},
        {Completion::AfterFrames, 3, ReviewErrorCode::NetworkError, 3},
        {Completion::Never, 0, ReviewErrorCode::NoError, -1},
    };
    for (auto& c : cases) {
        HeadlessApp app;
        app.backend.review.completion = c.completion;
        app.backend.review.frames = c.frames;
        app.backend.review.requestOutcome = c.outcome;
        auto request = app.backend.review.CreateClient()->RequestReviewFlow();
        int frames = 0;
        // The limit of 10 frames ends the loop for a request that never completes; it must stay
        // above the 3 frames used in the table.
        while (!request->IsDone() && frames < 10) {
            app.Step();
            ++frames;
        }
        EXPECT_EQ(request->IsDone() ? frames : -1, c.doneAfterFrames);
        // The error and the result are read only from a finished request.
        if (!request->IsDone()) continue;
        EXPECT_EQ(request->GetError(), c.outcome);
        // A failed request has an error and no result object.
        EXPECT_EQ(request->GetResult() != nullptr, c.outcome == ReviewErrorCode::NoError);
    }
}

TEST(HeadlessTextMeasurer, WrapsAtSpacesAndInsideLongWords) {
    struct Case {
        const char* text;
        float wrap;
        Vector2 size;  // font size 20: a code unit is 10 wide, a line 24 tall
    };
    // A wrap width of 0 means no wrapping, and empty text still takes one line. "abc def" just
    // fits into 70; at 60 it breaks at the space, which adds no width, so the widest line is 30.
    // Known tags take no room, while "<u>" is measured as plain characters: 8 of them, 80 wide.
    // Width counts UTF-16 units, so the emoji counts twice.
    const std::vector<Case> cases = {
        {"", 0, {0, 24}},           {"abc", 0, {30, 24}},
        {"abc def", 70, {70, 24}},  {"abc def", 60, {30, 48}},
        {"abcdefgh", 30, {30, 72}}, {"ab abcdefg", 40, {40, 72}},
        {"a\nbcd", 0, {30, 48}},    {"<color=#ff0000>ab</color> <b>c</b>", 0, {40, 24}},
        {"<u>a</u>", 0, {80, 24}},  {"\xD0\x96\xF0\x9F\x98\x80", 0, {30, 24}},  // one unit, then a pair
    };
    headless::HeadlessTextMeasurer m;
    platform::TextStyle style;
    style.fontSize = 20;
    for (auto& c : cases) {
        const Vector2 size = m.Measure(c.text, style, c.wrap);
        EXPECT_FLOAT_EQ(size.x, c.size.x) << c.text << " @" << c.wrap;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.text << " @" << c.wrap;
    }
    // Line spacing multiplies the line height: 2 lines of 24 at 1.5 give 72.
    style.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(m.Measure("a\nb", style, 0).y, 72);
}

// A full-screen canvas with a button "Under" and a button "Over" that covers its upper 60 %.
void ButtonsScene(std::vector<std::string>& clicks) {
    auto canvas = platform::Element::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    auto button = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax) {
        auto e = platform::Element::Create(name, canvas.get());
        e->Rect().anchorMin = anchorMin;
        e->Rect().anchorMax = anchorMax;
        // With a zero sizeDelta the rectangle is exactly the area between its anchors.
        e->Rect().sizeDelta = {0, 0};
        e->AddComponent<platform::Image>();
        // The listener keeps a reference to clicks, so the vector must outlive the scene.
        e->AddComponent<platform::Button>()->onClick.AddListener([&clicks, name] { clicks.push_back(name); });
    };
    button("Under", {0, 0}, {1, 1});
    // Added after "Under", so it lies on top. It starts at 0.4 of the height, 768 of 1920 pixels:
    // the centre of "Under" at 960 is covered, while a tap at height 100 still reaches it.
    button("Over", {0, 0.4f}, {1, 1});
}

TEST(HeadlessApp, TapsReachTheTopmostElementAndADragIsNoTap) {
    struct Case {
        const char* name;
        std::function<void(HeadlessApp&)> input;
        std::vector<std::string> clicks;
    };
    const std::vector<Case> cases = {
        {"the covered centre of an element reaches what covers it",
         [](auto& app) { app.Tap("Under"); },
         {"Over"}},
        {"a tap on the element on top", [](auto& app) { app.Tap("Over"); }, {"Over"}},
        {"a tap by position", [](auto& app) { app.TapAt(540, 100); }, {"Under"}},
        {"a drag", [](auto& app) { app.Drag("Under", -200); }, {}},
    };
    for (auto& c : cases) {
        // Declared before the app, so it is destroyed after the app whose buttons write to it.
        std::vector<std::string> clicks;
        HeadlessApp app([&] { platform::RegisterScene("Buttons", [&] { ButtonsScene(clicks); }); });
        app.Start();
        app.Step();
        c.input(app);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
    HeadlessApp app;
    // A wrong element name in a test fails loudly instead of tapping nothing.
    EXPECT_THROW(app.Tap("Nobody"), std::runtime_error);
}

}  // namespace
