// The microphone listener of chapter 1, from entry 158 on: the first loud sample ends the chapter.
#include <gtest/gtest.h>

#include <deque>

#include "chat/ChatReader.h"
#include "chat/devices/CaseName.h"
#include "chat/devices/MicScript.h"
#include "platform/Permissions.h"

using chattest::ChatApp;

namespace {

constexpr int kMicEntry = 158;
constexpr int kChapterLength = 168;
constexpr int kLap = 100 * 16000;

// A chapter-1 chat resumed at `position`; the microphone delivers the queued blocks, one per frame,
// and silence of the due length when none is queued.
struct MicChat {
    ChatApp chat;
    std::deque<std::vector<float>> blocks;

    explicit MicChat(bool granted = true, int position = kMicEntry) {
        if (granted) chat.app.backend.permissions.Grant(platform::kPermissionMicrophone);
        chat.app.backend.microphone.hook = [this](const std::string&, int due) {
            if (blocks.empty()) return std::vector<float>(static_cast<std::size_t>(std::max(due, 0)), 0.0f);
            auto b = std::move(blocks.front());
            blocks.pop_front();
            return b;
        };
        chat.Resume(1, position);
    }
    // One frame that brings `block`.
    void Deliver(std::vector<float> block) {
        blocks.push_back(std::move(block));
        chat.app.Step();
    }
    // 300 quiet samples with `value` at `fromNewest` places before the recording position (1: the newest).
    void DeliverOne(float value, int fromNewest) {
        std::vector<float> b(300, 0.0f);
        b[b.size() - static_cast<std::size_t>(fromNewest)] = value;
        Deliver(std::move(b));
    }
    bool Heard() const { return TestProbe::GoodGirl(*chat.Chat()); }
    int Starts() const { return chat.app.Rec().Count("mic.start"); }
};

}  // namespace

TEST(MicScript, StartsOnEntry158WithAHundredSecondLoop) {
    MicChat mic;
    EXPECT_EQ(TestProbe::MicListener(*mic.chat.Chat()), nullptr);
    mic.chat.TapChat();
    auto listener = TestProbe::MicListener(*mic.chat.Chat());
    ASSERT_TRUE(listener);
    EXPECT_EQ(listener->Parent(), nullptr);
    EXPECT_TRUE(listener->GetComponent<MicScript>());
    EXPECT_TRUE(mic.chat.app.Rec().Contains("mic.start Headless Microphone 100s 16000Hz"));
    EXPECT_EQ(mic.chat.Position(), kMicEntry + 1);  // the entry is drawn as usual
    EXPECT_EQ(MicScript::minVolume, 0.05f);
}

// The window is the 128 samples before the newest one; a sample counts when its square reaches 0.05.
namespace {
struct LevelCase {
    const char* name;
    float value;
    int fromNewest;
    bool heard;
};
class MicWindow : public ::testing::TestWithParam<LevelCase> {};
}  // namespace

TEST_P(MicWindow, LoudSampleInsideTheWindowReports) {
    const LevelCase& c = GetParam();
    MicChat mic;
    mic.chat.TapChat();
    mic.chat.app.Step(3);
    ASSERT_FALSE(mic.Heard());
    mic.DeliverOne(c.value, c.fromNewest);
    EXPECT_EQ(mic.Heard(), c.heard);
    mic.chat.app.Step(3);  // a later frame's window no longer holds it
    EXPECT_EQ(mic.Heard(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(Samples, MicWindow,
                         ::testing::Values(LevelCase{"just loud", 0.2237f, 2, true},
                                           LevelCase{"just loud negative", -0.2237f, 2, true},
                                           LevelCase{"just quiet", 0.2235f, 2, false},
                                           LevelCase{"just quiet negative", -0.2235f, 2, false},
                                           LevelCase{"newest sample left out", 0.9f, 1, false},
                                           LevelCase{"oldest of the window", 0.9f, 129, true},
                                           LevelCase{"just before the window", 0.9f, 130, false}),
                         [](const auto& info) { return devicetest::CaseName(info.param.name); });

TEST(MicScript, ReportingEndsTheChapterOnceAndTheRecordingGoesOn) {
    MicChat mic;
    mic.chat.TapChat();
    auto listener = TestProbe::MicListener(*mic.chat.Chat());
    auto script = listener->GetComponent<MicScript>();
    mic.DeliverOne(0.5f, 10);
    EXPECT_TRUE(mic.Heard());
    EXPECT_EQ(mic.chat.Position(), kChapterLength);
    EXPECT_EQ(TestProbe::MicListener(*mic.chat.Chat()), nullptr);
    EXPECT_TRUE(listener->IsDestroyed());
    EXPECT_TRUE(script->IsDestroyed());
    EXPECT_EQ(mic.chat.app.Rec().Count("mic.end"), 0);
    EXPECT_TRUE(mic.chat.app.backend.microphone.IsRecording("Headless Microphone"));
}

TEST(MicScript, SilentUntilTheRecordingHoldsTheFirst129Samples) {
    MicChat mic;
    mic.chat.TapChat();
    mic.Deliver(std::vector<float>(128, 0.9f));
    EXPECT_FALSE(mic.Heard());
    mic.Deliver({0.0f});  // position 129: samples 0 to 127 make the window
    EXPECT_TRUE(mic.Heard());
}

TEST(MicScript, SilentAtTheStartOfEveryLap) {
    MicChat mic;
    mic.chat.TapChat();
    mic.Deliver(std::vector<float>(kLap - 100, 0.0f));
    EXPECT_FALSE(mic.Heard());
    mic.Deliver(std::vector<float>(100 + 60, 0.9f));  // round the end of the clip to position 60
    EXPECT_EQ(mic.chat.app.backend.microphone.GetPosition("Headless Microphone"), 60);
    EXPECT_FALSE(mic.Heard());
    mic.Deliver(std::vector<float>(100, 0.9f));
    EXPECT_TRUE(mic.Heard());
}

// Without a listener that hears (no permission, no microphone, a quiet reader) the chapter ends by taps.
namespace {
struct QuietCase {
    const char* name;
    bool granted;
    bool microphone;
    float level;
    int starts;
};
class MicQuiet : public ::testing::TestWithParam<QuietCase> {};
}  // namespace

TEST_P(MicQuiet, ChapterEndsByTapsWhenNothingIsHeard) {
    const QuietCase& c = GetParam();
    MicChat mic(c.granted);
    if (!c.microphone) mic.chat.app.backend.microphone.devices.clear();
    mic.chat.TapChat();
    auto listener = TestProbe::MicListener(*mic.chat.Chat());
    ASSERT_TRUE(listener);
    EXPECT_EQ(listener->GetComponent<MicScript>() != nullptr, c.granted);
    mic.blocks.assign(30, std::vector<float>(270, c.level));
    mic.chat.ReadTo(kChapterLength);
    EXPECT_FALSE(mic.Heard());
    EXPECT_EQ(mic.Starts(), c.starts);
    EXPECT_FALSE(listener->IsDestroyed());
    mic.chat.TapChat();  // past the last entry: the end step removes the listener's element
    mic.chat.app.Step();
    EXPECT_TRUE(listener->IsDestroyed());
    EXPECT_FALSE(mic.Heard());
}

INSTANTIATE_TEST_SUITE_P(Readers, MicQuiet,
                         ::testing::Values(QuietCase{"quiet reader", true, true, 0.1f, 1},
                                           QuietCase{"no permission", false, true, 0.9f, 0},
                                           QuietCase{"no microphone", true, false, 0.9f, 0}),
                         [](const auto& info) { return devicetest::CaseName(info.param.name); });

// Only the dispatcher starts the listener: a replay that has drawn entry 158 leaves it out.
namespace {
class MicResume : public ::testing::TestWithParam<int> {};
}  // namespace

TEST_P(MicResume, ListensOnlyWhenTheNextTapIsEntry158) {
    const int position = GetParam();
    const bool listens = position == kMicEntry;
    MicChat mic(true, position);
    mic.chat.TapAndSettle();
    mic.chat.TapAndSettle();
    EXPECT_EQ(mic.Starts(), listens ? 1 : 0);
    EXPECT_EQ(TestProbe::MicListener(*mic.chat.Chat()) != nullptr, listens);
    mic.DeliverOne(0.9f, 2);
    EXPECT_EQ(mic.Heard(), listens);
}

INSTANTIATE_TEST_SUITE_P(Positions, MicResume, ::testing::Values(kMicEntry, kMicEntry + 1));
