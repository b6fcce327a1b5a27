// The desktop's platform services: preferences across processes, permissions, notifications, the
// torch and review overlays, audio timing without a sound card, devices that are missing.
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <cstdlib>

#include "DesktopSupport.h"
#include "desktop/Audio.h"
#include "desktop/AudioDecode.h"
#include "desktop/Options.h"
#include "desktop/Prefs.h"
#include "desktop/Services.h"
#include "desktop/Window.h"

namespace desktop_test {
namespace {

// Started as a child of the test with MORV_PREFS_WRITER=<file>: writes preferences and ends before
// the tests run, as a separate run of the program would.
[[maybe_unused]] const bool g_writer = [] {
    // In a normal run the variable is unset, so the lambda returns false and the tests go on. In
    // the child the block below runs during static initialisation, with no QCoreApplication made
    // yet.
    const char* file = std::getenv("MORV_PREFS_WRITER");
    if (!file) return false;
    desktop::SettingsPrefs prefs(file);
    prefs.SetInt("lastChapter", 4);
    prefs.SetString("selectedLanguage", "rus");
    prefs.SetString("playerName", "Морвелина, \"М\" = 2");
    prefs.SetString("digits", "42");
    prefs.SetInt("PrivacyPolicyApplyWindow.Appear", 1);
    prefs.SetString("a/b", "slash");
    prefs.SetInt("deleted", 9);
    prefs.DeleteKey("deleted");
    // One key gets a number and then a text: the later write has to replace the type as well as
    // the value, so the parent's GetInt falls back to -1.
    prefs.SetInt("retyped", 3);
    prefs.SetString("retyped", "now text");
    // Needed before _Exit, which runs no destructors: nothing after this point would write out
    // values still held in memory.
    prefs.Flush();
    // Ends the child with the exit code 0 that the parent asserts, and keeps it from running the
    // tests, which would start another child.
    std::_Exit(0);
}();

TEST(DesktopPrefs, WhatOneProcessWritesAnotherReadsWithItsType) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/prefs.ini";
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the inherited environment, so the child keeps every other setting and the
    // parent's own environment never holds the variable.
    env.insert("MORV_PREFS_WRITER", file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    // False on a timeout or when the child never started; the exit code means something only once
    // this has passed.
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0);

    // Opened after the child has ended, so whatever it finds can come only from the file.
    desktop::SettingsPrefs prefs(file.toStdString());
    struct Case {
        const char* key;
        bool has;
        int asInt;             // GetInt with default -1
        const char* asString;  // GetString with default "none"
    } cases[] = {
        {"lastChapter", true, 4, "none"},
        {"selectedLanguage", true, -1, "rus"},
        {"playerName", true, -1, "Морвелина, \"М\" = 2"},
        {"digits", true, -1, "42"},  // a string of digits is still a string
        {"PrivacyPolicyApplyWindow.Appear", true, 1, "none"},
        {"a/b", true, -1, "slash"},
        {"deleted", false, -1, "none"},
        {"retyped", true, -1, "now text"},
        {"never", false, -1, "none"},
    };
    // Each key is read as both types. A read with the wrong type gives the caller's default and
    // converts nothing: "digits" holds "42", yet GetInt returns -1.
    for (const auto& c : cases) {
        EXPECT_EQ(prefs.HasKey(c.key), c.has) << c.key;
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(prefs.GetString(c.key, "none"), c.asString) << c.key;
    }
}

TEST(DesktopOptions, CommandLineOptionsParse) {
    // As in argv, the first entry is the program's name. Values are accepted both as a separate
    // argument and after an equals sign; a missing, non-numeric or zero value and an unknown
    // option are refused.
    struct Case {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"p"}, true},
        {{"p", "--chapter", "3", "--opened-notification", "7", "--data-dir", "/tmp/x"}, true},
        {{"p", "--frames=5", "--screenshot", "s.png", "--window", "300x500"}, true},
        {{"p", "--chapter"}, false},
        {{"p", "--chapter", "three"}, false},
        {{"p", "--frames", "0"}, false},
        {{"p", "--window", "300"}, false},
        {{"p", "--unknown"}, false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto o = desktop::ParseOptions(c.args, &error);
        EXPECT_EQ(o.has_value(), c.ok) << c.args.back();
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    const auto full = desktop::ParseOptions(cases[1].args, nullptr);
    EXPECT_EQ(full->chapter, 3);
    EXPECT_EQ(full->openedNotification, 7);
    EXPECT_EQ(full->dataDir, "/tmp/x");
    const auto shot = desktop::ParseOptions({"p", "--screenshot", "s.png"}, nullptr);
    EXPECT_EQ(shot->frames, 1);  // a screenshot alone is of the first frame
    // The launch options are state shared by the whole process, which StartChapter reads. The
    // empty options set below take chapter 3 away again, so that later tests don't start with it.
    desktop::SetCurrentLaunch(*full);
    EXPECT_EQ(desktop::StartChapter(), 3);
    desktop::SetCurrentLaunch({});
    EXPECT_EQ(desktop::StartChapter(), std::nullopt);
}

TEST(DesktopLanguage, LocalesMapToSystemLanguages) {
    using L = platform::SystemLanguage;
    // Chinese is the case where the region decides: CN gives the simplified script, TW and HK the
    // traditional one. A locale without a counterpart gives Unknown.
    struct Case {
        const char* locale;
        L language;
    } cases[] = {
        {"zh_CN", L::ChineseSimplified},
        {"zh_TW", L::ChineseTraditional},
        {"zh_HK", L::ChineseTraditional},
        {"ru_RU", L::Russian},
        {"pt_BR", L::Portuguese},
        {"sr_RS", L::SerboCroatian},
        {"nb_NO", L::Norwegian},
        {"el_GR", L::Greek},
        {"fa_IR", L::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(desktop::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(DesktopWindow, ThePhoneScreenKeepsItsProportionsInAnyWindow) {
    Stage stage;
    desktop::LaunchOptions options;
    desktop::PhoneWindow window(*stage.backend, *stage.world, options);
    // The screen is 9:16 and as large as fits, centred. At 1000 x 800 the height limits it: 800 *
    // 9 / 16 = 450 wide, and the remaining 550 is split into 275 a side. At 450 x 1000 the width
    // limits it: 800 high, with 100 above and below.
    struct Case {
        int w, h;
        QRectF screen;
    } cases[] = {
        {450, 800, {0, 0, 450, 800}},
        {1000, 800, {275, 0, 450, 800}},  // wide: bars at the sides
        {450, 1000, {0, 100, 450, 800}},  // tall: bars above and below
    };
    for (const auto& c : cases) {
        window.resize(c.w, c.h);
        EXPECT_EQ(window.ScreenRect(), c.screen) << c.w << "x" << c.h;
    }
}

// Records the focus changes that reach the scene.
class FocusLog : public platform::Component {
public:
    // Kept in order of arrival, so a test can check the sequence as well as the number of changes.
    std::vector<bool> changes;
    void OnFocusChanged(bool focus) override { changes.push_back(focus); }
};

TEST(DesktopPermissions, ARequestGrantsBehindALostFocusAndIsRemembered) {
    Stage stage;
    auto e = platform::Element::Create("Focus");
    auto log = e->AddComponent<FocusLog>();
    auto& perms = *stage.world->Svc().permissions;
    const std::string camera(platform::kPermissionCamera);
    EXPECT_FALSE(perms.HasPermission(camera));
    // The request alone changes nothing. The first frame takes the focus away, the second grants
    // the permission and gives the focus back, so callers must wait for frames before asking
    // again.
    perms.Request(camera);
    EXPECT_FALSE(perms.HasPermission(camera));
    stage.Frame();
    EXPECT_FALSE(perms.HasPermission(camera));  // the dialog is up
    EXPECT_EQ(log->changes, (std::vector<bool>{false}));
    stage.Frame();
    EXPECT_TRUE(perms.HasPermission(camera));
    EXPECT_EQ(log->changes, (std::vector<bool>{false, true}));
    perms.Request(camera);  // granted already: no dialog
    stage.Frame();
    stage.Frame();
    EXPECT_EQ(log->changes.size(), 2u);

    // A second object on the same file stands for the next run: it knows the camera grant from the
    // file alone, and the microphone, never requested, stays refused.
    desktop::DesktopPermissions later(stage.backend->DataDir() + "/permissions.ini", {});
    EXPECT_TRUE(later.HasPermission(camera));
    EXPECT_FALSE(later.HasPermission(platform::kPermissionMicrophone));
}

TEST(DesktopNotifications, ScheduledNotificationsAreKnownToTheRunTheyOpen) {
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/notifications.ini";
    int first = 0, second = 0;
    {
        desktop::DesktopNotifications n(file, std::nullopt);
        platform::NotificationChannel channel;
        channel.id = "velmarine_tarnwick";
        channel.name = "Morvelina 2 - Messages";
        channel.description = "New stories";
        n.RegisterChannel(channel);
        channel.description = "Renamed";
        // The same id again replaces the channel's details and adds no second channel.
        n.RegisterChannel(channel);
        ASSERT_EQ(n.Channels().size(), 1u);
        EXPECT_EQ(n.Channels()[0].description, "Renamed");
        platform::Notification later;
        later.title = "Morvelina 3";
        later.intentData = "new_story";
        // An hour ahead in milliseconds, so neither notification falls due while the test runs.
        later.fireTimeMs = n.LocalTimeNowMs() + 3600 * 1000;
        first = n.Schedule(later, "velmarine_tarnwick");
        later.intentData = "second";
        second = n.Schedule(later, "velmarine_tarnwick");
        EXPECT_NE(first, second);
        EXPECT_EQ(n.LastOpened(), std::nullopt);
    }
    // The first object is gone by now, so the id is looked up in the file. Opening the second of
    // two notifications shows that the id picks the entry, not its place as the first one.
    desktop::DesktopNotifications opened(file, second);
    const auto o = opened.LastOpened();
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->id, second);
    EXPECT_EQ(o->intentData, "second");
}

TEST(DesktopOverlay, TheTorchFlashesWhiteAndTheReviewCardWaitsForTheReader) {
    qint64 now = 1000;
    // The overlay takes its time from `now` by reference; adding to it moves the animation on
    // without any waiting.
    desktop::Overlay overlay(nullptr, [&] { return now; });
    desktop::DesktopBridge bridge(overlay);
    auto camera = bridge.CallStatic("android.hardware.Camera", "open", {0});
    ASSERT_NE(camera, nullptr);
    auto params = camera->Call("getParameters", {});
    ASSERT_NE(params, nullptr);
    params->Call("setFlashMode", {std::string("torch")});
    EXPECT_FALSE(overlay.Animating());  // nothing until the parameters are set
    camera->Call("setParameters", {params});
    camera->Call("startPreview", {});
    QImage screen(40, 40, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        // Black before every paint, so any light in the pixel comes from the overlay and nothing
        // is left from the paint before.
        screen.fill(Qt::black);
        QPainter p(&screen);
        overlay.Paint(p, QRectF(screen.rect()), 0.1);
    };
    paint();
    EXPECT_GT(QColor(screen.pixel(20, 20)).lightness(), 240);
    // One second on, the flash has faded out completely, although the torch has not been switched
    // off yet.
    now += 1000;
    paint();
    EXPECT_EQ(QColor(screen.pixel(20, 20)).lightness(), 0);
    params->Call("setFlashMode", {std::string("off")});
    camera->Call("setParameters", {params});
    camera->Call("stopPreview", {});
    camera->Call("release", {});
    EXPECT_FALSE(overlay.Animating());
    EXPECT_EQ(bridge.CallStatic("android.hardware.Sensor", "open", {}), nullptr);

    desktop::DesktopReview review(overlay);
    auto client = review.CreateClient();
    // The request is finished at once, but the launch stays pending until a press closes the card.
    // Press returns true when the overlay used the press itself.
    auto request = client->RequestReviewFlow();
    ASSERT_TRUE(request->IsDone());
    auto launch = client->LaunchReviewFlow(request->GetResult());
    EXPECT_TRUE(overlay.CardShown());
    EXPECT_FALSE(launch->IsDone());
    EXPECT_TRUE(overlay.Press());
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->GetError(), platform::ReviewErrorCode::NoError);
    EXPECT_FALSE(overlay.Press());  // gone: presses reach the story again
}

TEST(DesktopAudio, WithoutASoundCardVoicesKeepTimeByTheEngineClock) {
    // Starting at 10 rather than 0 shows that positions count from Play, not from the clock's
    // zero.
    double now = 10;
    desktop::AudioOutput out([&] { return now; });
    out.UseClock();
    auto clip = std::make_shared<platform::AudioClip>();
    clip->length = 2;
    auto voice = out.CreateVoice();
    voice->Play(clip, false, 1);
    now += 0.5;
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_FLOAT_EQ(voice->Position(), 0.5f);
    voice->Pause();
    // Time spent paused doesn't count: the position stays at 0.5, and one second after Resume it
    // is 1.5.
    now += 5;
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FLOAT_EQ(voice->Position(), 0.5f);
    voice->Resume();
    now += 1;
    EXPECT_FLOAT_EQ(voice->Position(), 1.5f);
    // 1.5 + 1 would be 2.5, past the end of the 2-second clip, so the position is held at 2.
    now += 1;
    EXPECT_FALSE(voice->IsPlaying());  // played to its end: the clip's length
    EXPECT_FLOAT_EQ(voice->Position(), 2.0f);
    voice->Play(clip, true, 1);
    // A looping voice wraps round: 4.25 s is two full passes of 2 s and 0.25 s into the third.
    now += 4.25;
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_FLOAT_EQ(voice->Position(), 0.25f);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FLOAT_EQ(voice->Position(), 0.0f);
}

TEST(DesktopAudio, SoundFilesProbeToTheirLength) {
    // A recording written as the players read it: the probe finds its rate, channels and length.
    QTemporaryDir dir;
    platform::AudioClip recording;
    recording.frequency = 16000;
    // 24000 samples at 16000 a second make 1.5 s; with one channel, samples and frames are the
    // same number.
    recording.data.assign(24000, 0.25f);
    const auto wav = desktop::WavOf(recording);
    const std::string file = dir.path().toStdString() + "/recording.wav";
    {
        // The inner block closes the file, and so writes out its buffer, before the probe opens
        // it.
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(wav.data()), static_cast<qint64>(wav.size()));
    }
    desktop::AudioInfo info;
    ASSERT_TRUE(desktop::ProbeAudio(file, &info));
    EXPECT_EQ(info.rate, 16000);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.frames, 24000);

    // What the resources load: a clip's length comes from its file.
    Stage stage;
    auto& res = *stage.world->Svc().resources;
    for (const char* name : {"Sounds/click", "Sounds/knock"}) {
        auto clip = res.LoadAudioClip(name);
        // The skip leaves the whole test, so the checks after the loop don't run either.
        if (!clip) GTEST_SKIP() << name << " is not in the resources yet";
        EXPECT_GT(clip->length, 0.01f) << name;
        EXPECT_GT(clip->frequency, 0) << name;
        EXPECT_EQ(clip->length, static_cast<float>(clip->samples) / static_cast<float>(clip->frequency))
            << name;
        // Compares pointers: while `clip` holds the sound, a second load has to return the same
        // object.
        EXPECT_EQ(res.LoadAudioClip(name), clip) << name << ": loaded once while held";
    }
    EXPECT_EQ(res.LoadAudioClip("Sounds/none"), nullptr);
    EXPECT_FALSE(desktop::ProbeAudio(dir.path().toStdString() + "/missing.ogg", &info));
}

TEST(DesktopDevices, MissingHardwareTakesItsQuietPath) {
    desktop::QtMicrophone mic;
    // The device checks apply where the hardware is absent; on a machine that has it, the block is
    // passed over.
    if (mic.Devices().empty()) {
        auto clip = mic.Start("", true, 100, 16000);
        ASSERT_NE(clip, nullptr);
        // 100 s at 16000 samples a second: the clip has its full size even though nothing records
        // into it.
        EXPECT_EQ(clip->samples, 1600000);
        EXPECT_EQ(mic.GetPosition(""), 0);
        EXPECT_FALSE(mic.IsRecording(""));
        float window[128];
        EXPECT_TRUE(clip->GetData(window, 128, 0));
        mic.End("");
    }
    desktop::QtCamera cameras;
    if (cameras.Devices().empty()) {
        auto source = cameras.Open("");
        source->Play();
        EXPECT_FALSE(source->IsPlaying());
        // Without a camera the source still gives a full picture's worth of pixels, so callers can
        // index by width and height.
        EXPECT_EQ(source->GetPixels().size(), static_cast<std::size_t>(source->Width() * source->Height()));
    }
    desktop::TiltAccelerometer tilt;
    if (tilt.Simulated()) {
        tilt.NewFrame();
        const auto rest = tilt.Current();
        EXPECT_NEAR(rest.x, 0, 1e-5);
        // At rest the reading has the length of gravity, 1, with no sideways part. Dragged fully
        // to the right, all of it lies along x.
        EXPECT_NEAR(rest.Magnitude(), 1, 1e-5);
        tilt.SetDrag(true, 0.5f, 0);  // half a screen to the right: on its right edge
        tilt.NewFrame();
        EXPECT_NEAR(tilt.Current().x, 1, 1e-5);
        // Two frames have begun, but the list holds just the latest one's reading.
        EXPECT_EQ(tilt.LastFrameReadings().size(), 1u);
    }
}

}  // namespace
}  // namespace desktop_test
