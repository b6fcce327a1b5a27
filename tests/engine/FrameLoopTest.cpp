// The frame loop's guarantees, on the headless app: lifecycle order, timed steps, delayed calls,
// deferred destruction and scene loads, tweens and the preference store across runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "headless/HeadlessApp.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

namespace {

using headless::HeadlessApp;
using platform::Element;

// Every notification of every Probe, as "<element>.<notification>", in the order they came.
std::vector<std::string> g_log;
// The tests rely on an empty log at each new run: several compare the whole log, some of them once
// per case in a loop, and PreferencesAcrossRuns checks it after Restart.
const bool g_reset = headless::OnNewRun([] { g_log.clear(); });

// Probe and Stepper write to the same list, so a test can check how coroutine steps fall between
// lifecycle notifications.
void Log(const std::string& line) {
    g_log.push_back(line);
}

// Records each notification it gets and lets a test run its own code from inside a frame through
// nextFrame. Requests made there, such as a scene load or a Destroy, are thus made in the middle
// of a frame rather than between two steps.
class Probe : public platform::Component {
public:
    std::function<void(Probe&)> nextFrame;  // run once, in the next per-frame step

    void OnCreated() override { Note("Created"); }
    void OnEnabled() override { Note("Enabled"); }
    void OnDisabled() override { Note("Disabled"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnFrame() override {
        Note("Frame");
        // The field is emptied before the call, so the function runs once and may itself set
        // nextFrame for a later frame without having it wiped on return.
        if (auto f = std::exchange(nextFrame, nullptr)) f(*this);
    }
    void OnDestroyed() override { Note("Destroyed"); }
    bool CallNamed(std::string_view name) override {
        // False means the name is unknown here. DelayedCallsByName expects such a call to end in
        // one logged error that contains the name.
        if (name != "Ping") return false;
        Note("Ping");
        return true;
    }
    std::string_view TypeName() const override { return "Probe"; }

    void Note(const std::string& what) { Log(GetElement().Name() + "." + what); }
};

std::shared_ptr<Probe> MakeProbe(const std::string& name, Element* parent = nullptr) {
    return Element::Create(name, parent)->AddComponent<Probe>();
}

TEST(FrameLoop, LifecycleAcrossASceneLoadWithASurvivor) {
    HeadlessApp app;
    app.RegisterScene("A", [] {
        MakeProbe("Keep")->GetElement().MarkSurvivesSceneLoad();
        auto gone = MakeProbe("Gone");
        MakeProbe("GoneChild", &gone->GetElement());
    });
    app.RegisterScene("B", [] { MakeProbe("New"); });
    app.Start();
    app.Step();
    // Asked for between two steps, so the load belongs to the second frame and comes before that
    // frame's notifications: New gets its FirstFrame and Frame at once, while Keep gets only
    // another Frame.
    platform::LoadScene("B");
    app.Step();
    EXPECT_EQ(app.World().ActiveSceneName(), "B");
    const std::vector<std::string> expected = {
        // Built before the first frame: created and enabled, parents before children.
        "Keep.Created", "Keep.Enabled", "Gone.Created", "Gone.Enabled", "GoneChild.Created",
        "GoneChild.Enabled",
        // Frame 1.
        "Keep.FirstFrame", "Gone.FirstFrame", "GoneChild.FirstFrame", "Keep.Frame", "Gone.Frame",
        "GoneChild.Frame",
        // Frame 2: the load, children destroyed before parents, the survivor untouched.
        "GoneChild.Disabled", "GoneChild.Destroyed", "Gone.Disabled", "Gone.Destroyed", "New.Created",
        "New.Enabled", "New.FirstFrame", "Keep.Frame", "New.Frame"};
    EXPECT_EQ(g_log, expected);
}

TEST(FrameLoop, ALoadHappensInTheNextFrameAndTheLastRequestWins) {
    HeadlessApp app;
    for (const char* name : {"A", "B", "C"})
        app.RegisterScene(name, [name] { MakeProbe(std::string("In") + name); });
    app.Start();
    auto inA = app.Find("InA")->GetComponent<Probe>();
    inA->nextFrame = [](Probe&) {
        platform::LoadScene("B");
        // Scenes are also addressed by index, from zero in the order of registration, so 2 is "C".
        // This request replaces the one for "B", and InB must not be found later.
        platform::LoadScene(2);
    };
    app.Step();
    // The frame that made the requests ends with the old scene and its probe still in place.
    EXPECT_EQ(platform::ActiveSceneName(), "A");
    EXPECT_TRUE(platform::Alive(inA));
    app.Step();
    EXPECT_EQ(platform::ActiveSceneName(), "C");
    EXPECT_FALSE(platform::Alive(inA));
    EXPECT_FALSE(app.Find("InB"));

    // An unknown name logs an error at the request itself, before any step, and the next step
    // keeps the current scene.
    platform::LoadScene("Nowhere");
    EXPECT_EQ(app.Rec().Count("log.error"), 1);
    app.Step();
    EXPECT_EQ(platform::ActiveSceneName(), "C");
}

// Holds the coroutines that tests hand to StartStep: one that ticks without end and one that waits
// for the end of a single frame.
class Stepper : public platform::Component {
public:
    bool* frameAlive = nullptr;  // cleared when the coroutine frame is destroyed

    // A local of the endless coroutine, so its destructor can run only when the coroutine frame is
    // destroyed. That tells a coroutine that was freed from one that is merely never resumed.
    struct Guard {
        bool* flag;
        ~Guard() {
            if (flag) *flag = false;
        }
    };

    platform::Step Ticks() {
        Guard guard{frameAlive};
        for (;;) {
            co_await platform::Seconds(0.25f);
            Log("tick " + std::to_string(platform::FrameCount()));
        }
    }
    // Resumes after the frame has been drawn and before destruction requests are carried out.
    platform::Step AtEndOfFrame(std::shared_ptr<Element> doomed) {
        // The element is passed by value, so the coroutine holds its own reference across the
        // wait. Alive can still turn false, as it tests for destruction and not for a null
        // pointer.
        co_await platform::EndOfFrame();
        Log("end of frame " + std::to_string(platform::FrameCount()) +
            (platform::Alive(doomed) ? " doomed alive" : " doomed gone"));
    }
    std::string_view TypeName() const override { return "Stepper"; }
};

TEST(FrameLoop, ATimedStepEndsWithItsElement) {
    struct Case {
        const char* name;
        std::function<void(Element&)> end;
    };
    const std::vector<Case> cases = {
        {"destroyed", [](Element& e) { e.Destroy(); }},
        {"deactivated", [](Element& e) { e.SetActive(false); }},
    };
    for (auto& c : cases) {
        HeadlessApp app;
        std::shared_ptr<Stepper> stepper;
        app.RegisterScene("S", [&] { stepper = Element::Create("S")->AddComponent<Stepper>(); });
        app.Start();
        bool frameAlive = true;
        stepper->frameAlive = &frameAlive;
        stepper->StartStep(stepper->Ticks());
        app.Step(31);  // 0.25 s is 15 frames: resumes in frames 15 and 30
        c.end(stepper->GetElement());
        // A coroutine that was still running would add ticks in frames 45 and 60, both within
        // these 30 steps.
        app.Step(30);
        EXPECT_EQ(g_log, (std::vector<std::string>{"tick 15", "tick 30"})) << c.name;
        EXPECT_FALSE(frameAlive) << c.name;
    }
}

TEST(FrameLoop, AnEndOfFrameStepSeesTheDrawnFrameBeforeDestruction) {
    HeadlessApp app;
    std::shared_ptr<Stepper> stepper;
    app.RegisterScene("S", [&] {
        stepper = Element::Create("S")->AddComponent<Stepper>();
        auto doomed = MakeProbe("Doomed");
        doomed->nextFrame = [&](Probe& p) {
            // The wait starts and the destruction is requested in the same frame. The coroutine
            // must resume while the element is alive, and Disabled and Destroyed must follow it in
            // the log.
            stepper->StartStep(stepper->AtEndOfFrame(p.ElementRef()));
            p.GetElement().Destroy();
        };
    });
    app.Start();
    app.Step(2);
    // Drops both the "Frame" and "FirstFrame" entries, as each ends in "Frame". The line "end of
    // frame 1 doomed alive" ends differently and stays.
    g_log.erase(std::remove_if(g_log.begin(), g_log.end(), [](auto& l) { return l.ends_with("Frame"); }),
                g_log.end());
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Doomed.Created", "Doomed.Enabled", "end of frame 1 doomed alive",
                                        "Doomed.Disabled", "Doomed.Destroyed"}));
    EXPECT_EQ(app.backend.screenCapture.DrawnFrame(), 2);
}

TEST(FrameLoop, DestructionWaitsForTheEndOfTheFrame) {
    HeadlessApp app;
    std::shared_ptr<Element> target;
    std::vector<std::string> seen;
    app.RegisterScene("S", [&] {
        target = Element::Create("Target");
        MakeProbe("Killer")->nextFrame = [&](Probe&) {
            // Destroy only files a request: the element still counts as alive on the next line and
            // is gone once the step has finished.
            target->Destroy();
            seen.push_back(platform::Alive(target) ? "alive after the request" : "gone after the request");
        };
    });
    app.Start();
    app.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"alive after the request"}));
    EXPECT_FALSE(platform::Alive(target));  // the presence test: destroyed counts as absent
    EXPECT_TRUE(target != nullptr);         // the plain reference test: still present
    EXPECT_TRUE(target->IsDestroyed());
    EXPECT_FALSE(app.Find("Target"));
}

TEST(FrameLoop, DelayedCallsByName) {
    struct Case {
        const char* name;
        float delay;
        int framesBefore;  // frames in which it has not run yet
    };
    // At 60 frames a second, 0.5 s is 30 frames: silent for 29 and called in the 30th. Without a
    // delay the call comes in the first step.
    const std::vector<Case> cases = {
        {"half a second", 0.5f, 29},
        {"no delay: in the next frame", 0.0f, 0},
    };
    for (auto& c : cases) {
        HeadlessApp app;
        std::shared_ptr<Probe> probe;
        app.RegisterScene("S", [&] { probe = MakeProbe("P"); });
        app.Start();
        probe->CallLater("Ping", c.delay);
        const auto pings = [] { return std::count(g_log.begin(), g_log.end(), "P.Ping"); };
        app.Step(c.framesBefore);
        EXPECT_EQ(pings(), 0) << c.name;
        app.Step();
        EXPECT_EQ(pings(), 1) << c.name;
        // Another second of frames would reveal a call that repeats.
        app.Step(60);
        EXPECT_EQ(pings(), 1) << c.name;
    }

    HeadlessApp app;
    std::shared_ptr<Probe> probe;
    app.RegisterScene("S", [&] { probe = MakeProbe("P"); });
    app.Start();
    probe->CallLater("Nope", 0.1f);
    app.Step(10);
    // An assertion that stops the test, because the next line takes front() of the matching
    // entries and needs at least one.
    ASSERT_EQ(app.Rec().Count("log.error"), 1);
    EXPECT_NE(app.Rec().Matching("log.error").front().find("Nope"), std::string::npos);

    probe->CallLater("Ping", 0.1f);
    // 0.1 s is 6 frames, so the element is destroyed at the end of the next frame, well before the
    // call falls due. Ten steps go past that moment.
    probe->GetElement().Destroy();
    app.Step(10);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "P.Ping"), 0);  // a call ends with its component
}

TEST(FrameLoop, ATweenCompletesOnceUnlessItsTargetIsDestroyed) {
    struct Case {
        const char* name;
        float seconds;
        bool destroyHalfway;
        int completions;
        float alpha;  // after 1 s
    };
    // The fade from 1 to 0 over 0.5 s takes 30 frames, 1/30 in each. Alpha is 0.5 after 15 frames
    // and about 0.467 after 16, where destruction freezes it without a completion call.
    const std::vector<Case> cases = {
        {"runs to its end", 0.5f, false, 1, 0.0f},
        {"zero duration", 0.0f, false, 1, 0.0f},
        // Destroyed at the end of frame 16, whose tween pass still ran.
        {"target destroyed", 0.5f, true, 0, 1.0f - 16.0f / 30.0f},
    };
    for (auto& c : cases) {
        HeadlessApp app;
        std::shared_ptr<platform::Image> image;
        app.RegisterScene("S", [&] { image = Element::Create("I")->AddComponent<platform::Image>(); });
        app.Start();
        int completions = 0;
        platform::FadeAlpha(image, 0.0f, c.seconds).SetOnComplete([&] { ++completions; });
        app.Step(15);
        // A tween of zero duration has no halfway value to check.
        if (c.seconds > 0) {
            EXPECT_NEAR(image->color.a, 0.5f, 1e-4) << c.name;
        }
        if (c.destroyHalfway) image->GetElement().Destroy();
        // Together with the first 15 steps this makes 60 frames, the 1 s at which the expected
        // alpha is given. The test's own reference keeps the image readable after its element is
        // destroyed.
        app.Step(45);
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_NEAR(image->color.a, c.alpha, 1e-4) << c.name;
    }
}

TEST(FrameLoop, PreferencesAcrossRuns) {
    struct Case {
        const char* name;
        bool flush;
        headless::RunEnd end;
        int expected;  // "k" in the next run, default -1
    };
    // A value that was only written survives a normal close but not a crash, while a flushed one
    // survives both. The default of -1 marks a lost value.
    const std::vector<Case> cases = {
        {"written, crash", false, headless::RunEnd::Crash, -1},
        {"written, normal close", false, headless::RunEnd::Close, 5},
        {"flushed, crash", true, headless::RunEnd::Crash, 5},
    };
    for (auto& c : cases) {
        HeadlessApp app;
        app.RegisterScene("S", [&] {
            MakeProbe("W")->nextFrame = [&](Probe&) {
                platform::Prefs().SetInt("k", 5);
                if (c.flush) platform::Prefs().Flush();
            };
        });
        app.Start();
        app.Step();
        // Within the same run the value can be read back whether or not it was flushed.
        EXPECT_EQ(platform::Prefs().GetInt("k", -1), 5) << c.name;
        // Start is not called again, so scene S is not rebuilt and W cannot write "k" a second
        // time. What is read below comes from the store alone.
        app.Restart(c.end);
        EXPECT_TRUE(g_log.empty()) << c.name << ": class-wide state starts afresh";
        EXPECT_TRUE(app.World().Roots().empty()) << c.name << ": nothing is built before Start";
        EXPECT_EQ(platform::Prefs().GetInt("k", -1), c.expected) << c.name;
    }
}

}  // namespace
