// The glass of milk of chapter 2: filling, tilt, spill, sips, and the chat's steps for it.
#include <gtest/gtest.h>

#include <cmath>

#include "chat/ChatReader.h"
#include "chat/devices/CaseName.h"
#include "chat/devices/Milk.h"
#include "platform/Ui.h"

using chattest::ChatApp;
using platform::Vector3;

// Sets and reads the glass's fields directly, so the spill and sip rules can run on a bare Milk
// without a chat, a canvas or a sensor.
struct MilkProbe {
    // Height and width stand in the place of the sizes that PourIn takes from the canvas.
    static void Set(Milk& m, float amount, float rot, float height = 1000, float width = 600) {
        m.amount = amount;
        m.rot = rot;
        m.glassHeight = height;
        m.glassWidth = width;
    }
    static void SetPouring(Milk& m, bool pouring) { m.pouring = pouring; }
    static float Height(const Milk& m) { return m.glassHeight; }
    static float Width(const Milk& m) { return m.glassWidth; }
    // Readings gathered towards the next tilt update; an update leaves it at 0.
    static std::size_t Readings(const Milk& m) { return m.events.size(); }
};

namespace {

std::shared_ptr<Milk> GlassOf(const ChatApp& chat) {
    return chat.Chat()->Milk->GetComponent<Milk>();
}

// A chapter-2 chat with the glass shown, poured and full, on a phone whose readings the test delivers.
struct FullGlass {
    ChatApp chat;
    std::shared_ptr<Milk> glass;
    headless::HeadlessAccelerometer& sensor = chat.app.backend.accelerometer;

    // The overlay has to be active before the pour, since a hidden glass gets no frames and would
    // never fill. No reading is queued meanwhile, so tests start with a full, upright glass and an
    // empty list of readings.
    FullGlass() {
        chat.Open(2);
        chat.Chat()->Milk->SetActive(true);
        glass = GlassOf(chat);
        glass->PourIn();
        chat.app.RunUntil([this] { return !glass->Pouring(); }, 6);
    }
    // One frame per list of readings.
    void Deliver(const std::vector<std::vector<Vector3>>& frames) {
        // An empty list still takes up a frame, one that brings no reading.
        for (auto& f : frames) sensor.Queue(f);
        chat.app.Step(static_cast<int>(frames.size()));
    }
};

}  // namespace

// The spill rule alone, on a glass 1000 high and 600 wide.
TEST(MilkSpill, LevelAfterOneTiltUpdate) {
    struct Case {
        float level, tilt, expected, tolerance;
    };
    // The expected levels fit this rule: with t = 0.6 * tan(tilt) and e = level + t - 1, a
    // positive e costs e * e / (2 * t * level). At level 0.5 and 45 degrees t is 0.6 and e is 0.1,
    // so 0.01667 is lost and 0.48333 stays. At 0.8 and 10 degrees e is negative and nothing is
    // lost. At 4.9 degrees e would be about 0.04, so it is the threshold alone that keeps the
    // level. Near 90 degrees the level drops far below zero and is not clamped.
    const Case cases[] = {
        {0.8f, 30, 0.76132f, 1e-5f}, {0.5f, 45, 0.48333f, 1e-5f},  {0.8f, 10, 0.8f, 0},  // below the rim
        {0.8f, 60, 0.37642f, 1e-5f}, {0.8f, 89, -20.43f, 0.01f},   {0.99f, 4.9f, 0.99f, 0},
        {0.99f, -4.9f, 0.99f, 0},                                   // under 5 degrees nothing spills
        {0.99f, 5, 0.97263f, 1e-5f}, {0.99f, -5, 0.97263f, 1e-5f},  // at 5 degrees the rule runs
        {1.0f, 100, 1.0f, 0},        {1.0f, -135, 1.0f, 0},         // beyond 90: the tangent is negative
        {0.8f, 180, 0.8f, 0},                                       // upside down
    };
    for (const auto& c : cases) {
        // A new glass for each row, as a spill lowers the level and would carry over into the next
        // one.
        Milk m;
        MilkProbe::Set(m, c.level, c.tilt);
        m.dontSpill();
        EXPECT_NEAR(m.Amount(), c.expected, c.tolerance) << "level " << c.level << " tilt " << c.tilt;
    }
}

// With a full level of 0.8 a sip is 0.8 / 12 = 0.06667, so ten sips leave two twelfths, 0.13333.
// While the glass is pouring, Drink changes nothing.
TEST(MilkSpill, ASipIsATwelfthOfTheFullLevelAndNoneWhileFilling) {
    Milk m;
    MilkProbe::Set(m, 0.8f, 0);
    for (int sip = 1; sip <= 10; ++sip) {
        m.Drink();
        EXPECT_NEAR(m.Amount(), 0.8f - sip * 0.0666667f, 1e-5f) << "sip " << sip;
    }
    EXPECT_NEAR(m.Amount(), 0.13333f, 1e-5f);
    MilkProbe::SetPouring(m, true);
    m.Drink();
    EXPECT_NEAR(m.Amount(), 0.13333f, 1e-5f);
}

TEST(MilkGlass, FillsInAboutFiveSecondsSizedFromTheCanvas) {
    ChatApp chat;
    chat.Open(2);
    auto overlay = chat.Chat()->Milk;
    EXPECT_FALSE(overlay->ActiveSelf());
    overlay->SetActive(true);
    auto glass = GlassOf(chat);
    chat.app.backend.accelerometer.everyFrame = {{0.5f, -0.5f, 0}};  // tilted the whole time
    glass->PourIn();

    const platform::Rect canvas = chat.Chat()->Canvas->Rect().LocalRect();
    EXPECT_FLOAT_EQ(MilkProbe::Height(*glass), canvas.height - 120);
    EXPECT_FLOAT_EQ(MilkProbe::Width(*glass), canvas.width);
    const auto liquid = glass->Liquid->GetElement().Rect().Size();
    EXPECT_FLOAT_EQ(liquid.x, canvas.width);
    EXPECT_FLOAT_EQ(liquid.y, 2 * (canvas.height - 120));

    // Filling 0.8 in five seconds is 0.16 a second, so about 0.784 is reached here, just short of
    // full.
    chat.app.RunFor(4.9f);
    EXPECT_TRUE(glass->Pouring());
    EXPECT_GT(glass->Amount(), 0.78f);
    EXPECT_EQ(glass->Rotation(), 0.0f);  // no reading is gathered while it fills
    EXPECT_EQ(MilkProbe::Readings(*glass), 0u);
    const auto mask = glass->Mask->GetElement().Rect().Size();
    EXPECT_FLOAT_EQ(mask.x, static_cast<float>(4 * chat.app.backend.display.width));
    // The mask grows with the level while the liquid keeps its size: at 0.8 the mask is 1.6 glass
    // heights tall, the liquid 2.
    EXPECT_FLOAT_EQ(mask.y, (glass->Amount() + glass->Amount()) * MilkProbe::Height(*glass));

    ASSERT_TRUE(chat.app.RunUntil([&] { return !glass->Pouring(); }, 0.2f));
    // Compared exactly: the fill ends on the maximum itself, not a frame's step beyond it.
    EXPECT_EQ(glass->Amount(), glass->max);
    // The frame that filled it brought the first reading; four more frames bring the first tilt.
    for (int frame = 0; frame < 3; ++frame) {
        chat.app.Step();
        EXPECT_EQ(glass->Rotation(), 0.0f) << "frame " << frame;
    }
    chat.app.Step();
    EXPECT_NEAR(glass->Rotation(), 45.0f, 1e-3f);
}

namespace {
struct TiltCase {
    const char* name;
    Vector3 reading;
    // The x of the sensor's current value, which gives the tilt its sign; the averaged readings
    // give its size.
    float currentX;
    float tilt;
};
class MilkTilt : public ::testing::TestWithParam<TiltCase> {};
}  // namespace

TEST_P(MilkTilt, TiltFromTheAverageOfFiveReadings) {
    const TiltCase& c = GetParam();
    FullGlass g;
    // Uncoupled from the queued readings, so that the current x can disagree with their average.
    g.sensor.currentFollowsReadings = false;
    g.sensor.current = {c.currentX, c.reading.y, c.reading.z};
    g.Deliver({{c.reading, c.reading, c.reading, c.reading, c.reading}});
    EXPECT_NEAR(g.glass->Rotation(), c.tilt, 0.01f);
    // The liquid turns against the mask by the same angle, so the two cancel out: 45 - 45 = 0 in
    // world terms.
    EXPECT_NEAR(g.glass->Liquid->GetElement().Rect().localRotation, -c.tilt, 0.01f);
    EXPECT_NEAR(g.glass->Mask->GetElement().Rect().WorldRotation(), c.tilt, 0.01f);
    EXPECT_NEAR(g.glass->Liquid->GetElement().Rect().WorldRotation(), 0, 0.01f);  // the surface stays level
}

// The angle is measured from straight down in the x-y plane: (0.5, -0.5) gives 45 degrees, (-0.5,
// -0.866) gives 30, and (0, 1) gives 180. A current x of 0.5 turns the second one into +30
// although its readings lean left.
INSTANTIATE_TEST_SUITE_P(
    Readings, MilkTilt,
    ::testing::Values(TiltCase{"right", {0.5f, -0.5f, 0}, 0.5f, 45},
                      TiltCase{"left", {-0.5f, -0.866f, 0}, -0.5f, -30},
                      TiltCase{"sign from the current reading", {-0.5f, -0.866f, 0}, 0.5f, 30},
                      TiltCase{"current x of zero counts as positive", {0.5f, -0.5f, 0}, 0.0f, 45},
                      TiltCase{"upright", {0, -1, 0}, 0, 0}, TiltCase{"upside down", {0, 1, 0}, 0, 180},
                      TiltCase{"z is left out", {0.5f, -0.5f, 7}, 0.5f, 45}),
    [](const auto& info) { return devicetest::CaseName(info.param.name); });

TEST(MilkGlass, ReadingsGatherOverFramesUntilFive) {
    FullGlass g;
    const Vector3 r{0.5f, -0.5f, 0};
    // Two readings, none, then two more: the frame without readings neither clears the list nor
    // triggers an update.
    g.Deliver({{r, r}, {}, {r, r}});
    EXPECT_EQ(g.glass->Rotation(), 0.0f);
    EXPECT_EQ(MilkProbe::Readings(*g.glass), 4u);
    g.Deliver({{r, r, r}});  // seven readings: one update from all of them, the list starts again
    EXPECT_NEAR(g.glass->Rotation(), 45.0f, 1e-3f);
    EXPECT_EQ(MilkProbe::Readings(*g.glass), 0u);
}

TEST(MilkGlass, PouringAFullGlassDropsTheReadingsAndKeepsTheLevel) {
    FullGlass g;
    const Vector3 r{0.5f, -0.5f, 0};
    // Three readings, two short of an update. If PourIn kept them, the two delivered afterwards
    // would make five and tilt the glass to 45 degrees.
    g.Deliver({{r, r, r}});
    g.glass->PourIn();
    EXPECT_TRUE(g.glass->Pouring());
    g.Deliver({{r, r}});  // filling stops at once, at the same level, and these two are kept
    EXPECT_FALSE(g.glass->Pouring());
    EXPECT_EQ(g.glass->Amount(), g.glass->max);
    EXPECT_EQ(MilkProbe::Readings(*g.glass), 2u);
    EXPECT_EQ(g.glass->Rotation(), 0.0f);
}

namespace {
class MilkFlat : public ::testing::TestWithParam<float> {};
}  // namespace

TEST_P(MilkFlat, FlatPhoneEmptiesAndHidesTheGlass) {
    const float currentX = GetParam();
    FullGlass g;
    g.sensor.currentFollowsReadings = false;
    g.sensor.current = {currentX, 0, -1};
    // Taken by direction alone, these tiny x and y values would mean 45 degrees. A phone lying
    // flat must count as 90 instead, where the spill rule drives the level below zero and the
    // overlay is hidden.
    const Vector3 flat{0.000001f, -0.000001f, -1};
    g.Deliver({{flat, flat, flat, flat, flat}});
    EXPECT_NEAR(std::fabs(g.glass->Rotation()), 90.0f, 1e-3f);
    // Zero falls on the positive side, as in the tilt cases above.
    EXPECT_EQ(g.glass->Rotation() > 0, currentX >= 0);
    EXPECT_LT(g.glass->Amount(), 0.0f);
    EXPECT_FALSE(g.chat.Chat()->Milk->ActiveSelf());
    g.chat.app.Step(3);  // hidden: no more frames run on it
    EXPECT_FALSE(g.chat.Chat()->Milk->ActiveSelf());
}

// Named by side, because a test name cannot hold the minus sign or the point of -0.2.
INSTANTIATE_TEST_SUITE_P(CurrentX, MilkFlat, ::testing::Values(0.0f, -0.2f), [](const auto& info) {
    return info.param >= 0 ? std::string("Right") : std::string("Left");
});

// Chapter 2 read by taps: entry 70 pours, each of 71 to 80 takes a sip once the glass is full, 81 hides it.
TEST(MilkChat, PourSipsAndHideOnEntries70To81) {
    ChatApp chat;
    // Starts at 68 because a chat resumed at 69 or later already has the glass on the table, and
    // the pour of entry 70 could not be told apart.
    chat.Resume(2, 68);
    chat.ReadTo(70);
    auto overlay = chat.Chat()->Milk;
    auto glass = GlassOf(chat);
    EXPECT_FALSE(overlay->ActiveSelf());

    const auto mark = chat.app.Rec().Mark();
    const auto bubbles = chat.Bubbles().size();
    chat.TapAndSettle();
    // The first tap at 70 only plays the sound and shows the glass: no bubble, and the position
    // stays. The second tap draws the bubble and moves on to 71.
    EXPECT_EQ(chat.app.Rec().Since(mark), (std::vector<std::string>{"audio.play Sounds/milk"}));
    EXPECT_EQ(chat.Position(), 70);
    EXPECT_EQ(chat.Bubbles().size(), bubbles);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(glass->Pouring());
    chat.TapAndSettle();
    EXPECT_EQ(chat.Position(), 71);
    EXPECT_EQ(chat.Bubbles().size(), bubbles + 1);

    // Lets the fill finish, as sips during it would not count.
    chat.app.RunFor(5);
    ASSERT_FALSE(glass->Pouring());
    for (int entry = 71; entry <= 80; ++entry) {
        chat.TapAndSettle();
        // Entry 71 leaves 0.73333 and entry 80 leaves 0.13333.
        EXPECT_NEAR(glass->Amount(), 0.8f - static_cast<float>(entry - 70) * 0.0666667f, 1e-5f) << entry;
        EXPECT_TRUE(overlay->ActiveSelf()) << entry;
    }
    EXPECT_NEAR(glass->Amount(), 0.13333f, 1e-5f);
    EXPECT_EQ(glass->Rotation(), 0.0f);  // no readings on this phone: upright, nothing spilled
    chat.TapAndSettle();
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(chat.Position(), 82);
}

TEST(MilkChat, TapsWhileFillingTakeNoSip) {
    ChatApp chat;
    chat.Resume(2, 68);
    chat.ReadTo(70);
    auto glass = GlassOf(chat);
    chat.TapAndSettle();
    chat.TapAndSettle();
    int sips = 0;
    while (chat.Position() <= 80) {
        // Asked before the tap, since it is the state at that moment that decides whether the tap
        // is a sip.
        if (!glass->Pouring()) ++sips;
        // The reader taps as soon as the chat takes a tap.
        chat.TapChat();
        chat.Settle();
    }
    // Ten taps lead from 71 past 80. At least one must have fallen into the fill, or the test
    // would show nothing about it.
    ASSERT_GT(10 - sips, 0) << "the fill outlasted no tap";
    // Completes whatever is left of the fill, so that the level can be worked out from the sips
    // alone.
    chat.app.RunFor(5);
    EXPECT_NEAR(glass->Amount(), 0.8f - static_cast<float>(sips) * 0.0666667f, 1e-5f);
}

TEST(MilkChat, SpilledEmptyBeforeEntry80StaysHidden) {
    ChatApp chat;
    chat.Resume(2, 68);
    auto overlay = chat.Chat()->Milk;
    chat.ReadTo(71);
    chat.app.RunFor(5);
    chat.ReadTo(74);
    const Vector3 flat{0, 0, -1};
    // Five readings in one frame make one tilt update, enough to empty the glass after the sips of
    // 71 to 73.
    chat.app.backend.accelerometer.Queue({flat, flat, flat, flat, flat});
    chat.app.Step();
    EXPECT_FALSE(overlay->ActiveSelf());
    // The entries from 74 to 80 would each take a sip from a visible glass, so an unchanged level
    // shows that they left the hidden one alone.
    const float left = GlassOf(chat)->Amount();
    chat.ReadTo(82);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(GlassOf(chat)->Amount(), left);  // the hidden glass takes no sip
}

// A chat resumed in chapter 2: the glass is on the table from position 69 to 80, poured from empty.
namespace {
struct ReplayCase {
    int chapter, position;
    bool shown;
};
class MilkReplay : public ::testing::TestWithParam<ReplayCase> {};
}  // namespace

TEST_P(MilkReplay, PoursTheGlassForPositions69To80) {
    const ReplayCase& c = GetParam();
    ChatApp chat;
    chat.app.Prefs().SetInt("lastChapter", c.chapter);
    chat.app.Prefs().SetInt("lastStop", c.position);
    chat.Open(c.chapter);
    auto overlay = chat.Chat()->Milk;
    chat.app.RunFor(1.9f);
    EXPECT_FALSE(overlay->ActiveSelf());  // not before the cover has faded
    // By 2.1 s the cover is gone. The pour has run for 0.2 s at most, about 0.03 at 0.16 a second,
    // which is why a level below 0.05 means that it began from empty.
    chat.app.RunFor(0.2f);
    EXPECT_FALSE(chat.Chat()->BlackScreen->ActiveSelf());
    EXPECT_EQ(overlay->ActiveSelf(), c.shown);
    if (!c.shown) return;
    auto glass = GlassOf(chat);
    EXPECT_TRUE(glass->Pouring());
    EXPECT_LT(glass->Amount(), 0.05f) << "starts empty";
}

// 68 and 81 lie just outside the range, and chapter 3 at 75 shows that the position alone is not
// enough.
INSTANTIATE_TEST_SUITE_P(Positions, MilkReplay,
                         ::testing::Values(ReplayCase{2, 68, false}, ReplayCase{2, 69, true},
                                           ReplayCase{2, 75, true}, ReplayCase{2, 80, true},
                                           ReplayCase{2, 81, false}, ReplayCase{3, 75, false}),
                         [](const auto& info) {
                             return "Chapter" + std::to_string(info.param.chapter) + "At" +
                                    std::to_string(info.param.position);
                         });

TEST(MilkChat, ResumedAt69TheSoundOfEntry70PoursOnFromTheLevel) {
    ChatApp chat;
    chat.Resume(2, 69);
    auto glass = GlassOf(chat);
    chat.TapAndSettle();  // entry 69
    chat.app.RunFor(1);
    const float level = glass->Amount();
    // Makes sure that there is a level to lose: a second pour starting from empty would then fail
    // the comparison below.
    ASSERT_GT(level, 0.1f);
    chat.TapAndSettle();  // the sound of entry 70 pours again
    EXPECT_TRUE(glass->Pouring());
    EXPECT_GE(glass->Amount(), level);
    chat.app.RunFor(5);
    EXPECT_EQ(glass->Amount(), glass->max);
}
