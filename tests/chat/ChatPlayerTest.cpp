// The chat played by a scripted reader on the headless backend.
#include <gtest/gtest.h>

#include "appstate/SavedState.h"
#include "chat/ChatReader.h"
#include "chat/bubbles/DialPic.h"
#include "chat/bubbles/DialTxt.h"
#include "localization/Localizator.h"
#include "platform/RtlShaper.h"
#include "platform/Ui.h"

using chattest::ChatApp;
using platform::Text;

namespace {

// Fills every "{0}" in a text the way the chat is expected to: with name Ada, "{0}{0}" becomes
// "AdaAda". An empty name simply deletes the placeholder.
std::string FormatName(std::string text, const std::string& name) {
    // The next search starts after the inserted name, so a name that itself contains "{0}" is not
    // expanded again and the loop ends.
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + name.size()))
        text.replace(at, 3, name);
    return text;
}

// Falls back to a readable marker when the bubble has no label, so a comparison fails with a
// message instead of crashing on null.
std::string TextOf(const platform::Element& bubble) {
    auto t = bubble.GetComponentInChildren<Text>();
    return t ? t->text : "<no label>";
}

}  // namespace

TEST(SpeakerScripts, LengthsKindsAndKeys) {
    // Left and right entries are only counted, while the rest are pinned by index and kind. The
    // three parts add up to the length: chapter 0 has 73 + 108 + 4 = 185.
    struct Row {
        int chapter, length, left, right;
        std::vector<std::pair<int, Ppl>> others;
    };
    const std::vector<Row> rows = {
        {0, 185, 73, 108, {{22, Ppl::TIME}, {47, Ppl::TIME}, {149, Ppl::PIC_LEFT}, {174, Ppl::TIME}}},
        {1,
         168,
         76,
         86,
         {{55, Ppl::TIME},
          {81, Ppl::PIC_RIGHT},
          {85, Ppl::TIME},
          {102, Ppl::FLASHLIGHT},
          {103, Ppl::PIC_RIGHT},
          {108, Ppl::PIC_LEFT}}},
        {2, 109, 50, 56, {{33, Ppl::PIC_LEFT}, {60, Ppl::PIC_RIGHT}, {103, Ppl::PIC_RIGHT}}},
        {3, 152, 60, 91, {{104, Ppl::PIC_RIGHT}}},
        {4,
         121,
         72,
         44,
         {{6, Ppl::TIME}, {60, Ppl::TIME}, {67, Ppl::PIC_RIGHT}, {119, Ppl::TIME}, {120, Ppl::AUDIO_LEFT}}},
        {5,
         158,
         88,
         65,
         {{1, Ppl::AUDIO_LEFT},
          {61, Ppl::TIME},
          {79, Ppl::PIC_LEFT},
          {90, Ppl::PIC_RIGHT},
          {156, Ppl::CAMERA}}},
        {6, 126, 94, 29, {{11, Ppl::PIC_LEFT}, {101, Ppl::PIC_LEFT}, {124, Ppl::PIC_LEFT}}},
    };
    for (const auto& row : rows) {
        const auto& s = script::Chapter(row.chapter);
        // Must be an ASSERT: the loop below indexes the script up to the expected length and would
        // read past the end of a shorter one.
        ASSERT_EQ(static_cast<int>(s.size()), row.length) << "chapter " << row.chapter;
        int left = 0, right = 0;
        std::vector<std::pair<int, Ppl>> others;
        for (int i = 0; i < row.length; ++i) {
            const Ppl k = s[static_cast<std::size_t>(i)];
            if (k == Ppl::LEFT)
                ++left;
            else if (k == Ppl::RIGHT)
                ++right;
            else
                others.emplace_back(i, k);
        }
        EXPECT_EQ(left, row.left) << "chapter " << row.chapter;
        EXPECT_EQ(right, row.right) << "chapter " << row.chapter;
        // Pairs are collected in ascending index order, so each row above has to list them in that
        // order too.
        EXPECT_EQ(others, row.others) << "chapter " << row.chapter;
    }
    // Entry index comes first and chapter second, both in the arguments and in the key.
    EXPECT_EQ(script::MessageKey(7, 3), "7_chapter3");
    EXPECT_EQ(script::MessageKey(0, 0), "0_chapter0");
    EXPECT_EQ(script::MessageKey(157, 5), "157_chapter5");
    EXPECT_EQ(script::ChapterColors()[1], (platform::Color32{248, 194, 160, 255}));
}

TEST(DialTxt, DelayCountsUtf16Units) {
    // One unit costs 0.02 s, so 100 units take 2 s.
    EXPECT_FLOAT_EQ(DialTxt::Delay(std::string(100, 'a')), 2.0f);
    EXPECT_FLOAT_EQ(DialTxt::Delay("\xF0\x9F\x91\xA9"), 0.04f);  // one character beyond the BMP: two units
    // This string and the one above are both four bytes in UTF-8, so counting bytes would give
    // 0.08 s for either.
    EXPECT_FLOAT_EQ(DialTxt::Delay("\xD0\xBF\xD1\x80"), 0.04f);  // two Cyrillic letters
    EXPECT_FLOAT_EQ(DialTxt::Delay(""), 0.0f);
}

// Every chapter read from its first entry to its last: each entry drawn once, in order, from the
// right template with the right text; the cues, the glass and the review take their extra tap.
class ReadWholeChapter : public ::testing::TestWithParam<int> {};

TEST_P(ReadWholeChapter, EveryEntryOnceInOrder) {
    const int chapter = GetParam();
    ChatApp chat;
    // The name is stored for every chapter, including those below 5, where the bubbles are
    // expected not to use it.
    chat.app.Prefs().SetString("playerName", "Ada");
    chat.Open(chapter);
    const auto& script = script::Chapter(chapter);
    const int length = static_cast<int>(script.size());
    int taps = 0;
    // The cap of two taps per entry ends the loop if the chat stops advancing; the ASSERT after it
    // then reports the position reached.
    while (chat.Position() < length && taps < 2 * length) {
        chat.TapAndSettle();
        ++taps;
    }
    ASSERT_EQ(chat.Position(), length);

    std::vector<std::string> expected;
    // Script index behind each expected bubble. The two numberings drift apart after an entry
    // without a bubble: in chapter 1, entry 102 draws none, so bubble 102 belongs to entry 103.
    std::vector<int> entries;
    for (int i = 0; i < length; ++i) {
        const std::string name = chattest::TemplateOf(script[static_cast<std::size_t>(i)]);
        if (name.empty()) continue;
        expected.push_back(name);
        entries.push_back(i);
    }
    const auto bubbles = chat.Bubbles();
    std::vector<std::string> drawn;
    for (auto& b : bubbles) drawn.push_back(b->Name());
    // Stops here on a mismatch, because the loop below uses bubble numbers to index the entries
    // list and needs equal sizes.
    ASSERT_EQ(drawn, expected);
    const std::string name = chapter >= 5 ? "Ada" : "";
    for (std::size_t n = 0; n < bubbles.size(); ++n) {
        const Ppl kind = script[static_cast<std::size_t>(entries[n])];
        const std::string key = script::MessageKey(entries[n], chapter);
        if (kind == Ppl::LEFT || kind == Ppl::RIGHT) {
            EXPECT_EQ(TextOf(*bubbles[n]), FormatName(Localizator::GetTextValue(key), name)) << key;
        } else if (kind == Ppl::TIME) {
            // Time lines are compared with the raw localized text, without filling in a name.
            EXPECT_EQ(TextOf(*bubbles[n]), Localizator::GetTextValue(key)) << key;
        }
    }
    // Every picture and voice clip that the chapter draws is shipped.
    EXPECT_EQ(chat.app.backend.resources.Missing(), std::vector<std::string>{});
    // Taps that leave the position where it was, per chapter. Chapter 0 should need 185 + 3 = 188
    // taps, and chapter 1 needs 168 - 1 = 167.
    const int extraTaps = chapter == 0 ? 3 : chapter == 2 ? 2 : chapter == 5 ? 1 : chapter == 6 ? 1 : 0;
    const int flashlight = chapter == 1 ? 1 : 0;  // the torch entry and the one after it take one tap
    EXPECT_EQ(taps, length + extraTaps - flashlight);
}

// The upper bound is exclusive, so this runs chapters 0 to 6.
INSTANTIATE_TEST_SUITE_P(Chapters, ReadWholeChapter, ::testing::Range(0, 7));

// At a cue the first tap only plays the sound and the position stays put; the second tap shows the
// entry.
TEST(Chat, SoundCueTakesTwoTaps) {
    ChatApp chat;
    chat.Resume(0, 152);
    // Marks the place in the recorder's log, so that the comparison below covers exactly what this
    // one tap caused.
    const auto mark = chat.app.Rec().Mark();
    chat.TapAndSettle();
    EXPECT_EQ(chat.Position(), 152);
    EXPECT_EQ(chat.app.Rec().Since(mark), (std::vector<std::string>{"audio.play Sounds/knock"}));
    chat.TapAndSettle();
    EXPECT_EQ(chat.Position(), 153);
    // Counts over the whole log, which shows that the second tap did not play the knock again.
    EXPECT_EQ(chat.app.Rec().Count("audio.play Sounds/knock"), 1);
}

TEST(Chat, TouchThatScrollsShowsNothing) {
    ChatApp chat;
    chat.Open(0);
    // Starts at the same point that TapChat uses, so movement is the only difference from a tap
    // that would show an entry.
    chat.app.DragAt({6, chat.app.backend.display.height * 0.45f}, 120);
    chat.Settle();
    EXPECT_EQ(chat.Position(), 0);
    EXPECT_TRUE(chat.Bubbles().empty());
    chat.TapAndSettle();
    EXPECT_EQ(chat.Position(), 1);
}

TEST(Chat, TapDuringTypingDelayIsIgnored) {
    ChatApp chat;
    chat.Open(0);
    chat.TapChat();  // entry 0 starts its typing delay
    // Checks the premise: without a pending delay the second tap would be a legitimate one and the
    // test would prove nothing.
    ASSERT_TRUE(::Test::wait);
    chat.TapChat();
    // The position moves on as soon as an entry starts, before its text lands, so 1 means that
    // only the first tap counted.
    EXPECT_EQ(chat.Position(), 1);
    chat.Settle();
    EXPECT_EQ(chat.Bubbles().size(), 1u);
}

TEST(Chat, HintStaysUntilFirstTapFromPositionThree) {
    ChatApp chat;
    chat.Open(0);
    auto hint = chat.Chat()->Hint;
    // These taps start from positions 0, 1 and 2. The next one is the first to start from 3, and
    // it hides the hint and stores the flag.
    for (int i = 0; i < 3; ++i) chat.TapAndSettle();
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_FALSE(chat.app.Prefs().HasKey("help"));
    chat.TapAndSettle();
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(chat.app.Prefs().GetString("help"), "recieved");
    // Preferences survive the restart, so the stored flag keeps the hint hidden in a new chat,
    // even in another chapter.
    chat.app.Restart();
    chat.Open(1);
    EXPECT_FALSE(chat.Chat()->Hint->ActiveSelf());
}

TEST(Chat, LeavingMidChapterSavesAndReplaysTheCheckpoint) {
    ChatApp chat;
    chat.Open(0);
    for (int i = 0; i < 10; ++i) chat.TapAndSettle();
    chat.app.Restart();  // the reader closes the app
    // The saved value is the index of the next entry to show, not of the last one drawn: 10 means
    // that entries 0 to 9 are replayed and the next tap shows entry 10.
    EXPECT_EQ(chat.app.Prefs().GetInt("lastStop"), 10);
    EXPECT_EQ(chat.app.Prefs().GetInt("lastChapter"), 0);

    chat.Open(0);
    auto cover = chat.Chat()->BlackScreen;
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_TRUE(cover->FindChild("Text")->ActiveSelf());
    EXPECT_EQ(chat.Bubbles().size(), 10u);
    EXPECT_FALSE(::Test::wait);
    // The two waits bracket the cover's life: still up after 1.9 s, gone by 2.1 s. Resume waits
    // 2.1 s for the same reason.
    chat.app.RunFor(1.9f);
    EXPECT_TRUE(cover->ActiveSelf());
    chat.app.RunFor(0.2f);
    EXPECT_FALSE(cover->ActiveSelf());
    for (auto& b : chat.Bubbles()) EXPECT_NE(TextOf(*b), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    chat.TapAndSettle();
    EXPECT_EQ(chat.Position(), 11);
    EXPECT_EQ(TextOf(*chat.Bubbles().back()), Localizator::GetTextValue("10_chapter0"));
}

TEST(Chat, ReplayFillsTextsAtOnceButTimeLinesKeepTheirDelay) {
    ChatApp chat;
    chat.app.Prefs().SetInt("lastChapter", 0);
    // Replays entries 0 to 22, which makes the time line at index 22 the last bubble.
    chat.app.Prefs().SetInt("lastStop", 23);
    chat.Open(0);
    // A couple of frames are enough for the replayed messages but far shorter than the time line's
    // delay.
    chat.app.Step(2);
    const auto bubbles = chat.Bubbles();
    ASSERT_EQ(bubbles.size(), 23u);
    EXPECT_EQ(TextOf(*bubbles[21]), Localizator::GetTextValue("21_chapter0"));
    EXPECT_EQ(TextOf(*bubbles[22]), "");  // "5 minutes passed": 16 units, 0.32 s
    chat.app.RunFor(0.35f);
    EXPECT_EQ(TextOf(*bubbles[22]), "5 minutes passed");
}

TEST(Chat, TorchEntryShowsTheNextEntryInTheSameTap) {
    ChatApp chat;
    chat.app.Prefs().SetInt("lastChapter", 1);
    chat.app.Prefs().SetInt("lastStop", 102);
    chat.Open(1);
    // Entries 0 to 101 have one bubble each; the torch entry at 102 is the next to be shown.
    EXPECT_EQ(chat.Bubbles().size(), 102u);
    chat.app.RunFor(2.1f);
    chat.TapAndSettle();
    // One tap passes both 102 and 103, yet adds a single bubble, the picture of entry 103.
    EXPECT_EQ(chat.Position(), 104);
    EXPECT_EQ(chat.Bubbles().size(), 103u);
    EXPECT_EQ(chat.Bubbles().back()->Name(), "MsgRightPic");
    chat.app.Restart();
    EXPECT_EQ(chat.app.Prefs().GetInt("lastStop"), 104);

    chat.Open(1);  // entries 0..103 once each; the torch entry draws nothing
    EXPECT_EQ(chat.Bubbles().size(), 103u);
    chat.app.RunFor(2.1f);
    chat.TapAndSettle();
    EXPECT_EQ(chat.Position(), 105);
}

// Progress inside a cue is not saved. The first tap leaves the position at 156, so reopening
// begins the cue again and the next tap plays the sound instead of showing the entry.
TEST(Chat, LeavingBetweenTheTapsOfACueReplaysTheCue) {
    ChatApp chat;
    chat.Resume(0, 156);
    chat.TapAndSettle();  // the lock turns
    chat.app.Restart();
    EXPECT_EQ(chat.app.Prefs().GetInt("lastStop"), 156);
    chat.Open(0);
    // Waits until the cover is gone before marking the log and tapping.
    chat.app.RunFor(2.1f);
    const auto mark = chat.app.Rec().Mark();
    chat.TapAndSettle();
    EXPECT_EQ(chat.app.Rec().Since(mark), (std::vector<std::string>{"audio.play Sounds/lock"}));
    EXPECT_EQ(chat.Position(), 156);
}

// A stored position of 0 still counts as a checkpoint: the cover goes up for its usual time
// although there is nothing to replay.
TEST(Chat, CheckpointAtZeroShowsTheCoverAndDrawsNothing) {
    ChatApp chat;
    chat.app.Prefs().SetInt("lastChapter", 3);
    chat.app.Prefs().SetInt("lastStop", 0);
    chat.Open(3);
    EXPECT_TRUE(chat.Chat()->BlackScreen->ActiveSelf());
    EXPECT_TRUE(chat.Bubbles().empty());
    chat.app.RunFor(2.05f);
    EXPECT_FALSE(chat.Chat()->BlackScreen->ActiveSelf());
}

TEST(Chat, DamagedCheckpointStartsTheChapterAtItsFirstEntry) {
    struct Case {
        int lastChapter, lastStop, chapterPlayed;
    };
    // Chapter 2 has 109 entries, so 109 is the first index past its end, next to a far too large
    // and a negative one. The last two cases damage the chapter number instead, above and below
    // the range 0 to 6.
    for (const Case c : {Case{2, 999, 2}, Case{2, -5, 2}, Case{2, 109, 2}, Case{9, 4, 0}, Case{-1, 4, 0}}) {
        ChatApp chat;
        chat.Resume(c.lastChapter, c.lastStop);
        if (c.chapterPlayed == 0 && c.lastStop == 4) {
            // The chapter is repaired to 0; the entry index is valid for it and is replayed.
            EXPECT_EQ(StartUI::currentChapter, 0);
            EXPECT_EQ(chat.Position(), 4);
            continue;
        }
        EXPECT_EQ(StartUI::currentChapter, c.chapterPlayed);
        EXPECT_EQ(chat.Position(), 0) << c.lastStop;
        EXPECT_TRUE(chat.Bubbles().empty());
        // A tap must still work after the repair and show the first entry.
        chat.TapAndSettle();
        EXPECT_EQ(chat.Position(), 1);
    }
}

TEST(Chat, ReaderNameFillsChaptersFiveAndSix) {
    for (const bool named : {true, false}) {
        ChatApp chat;
        if (named) chat.app.Prefs().SetString("playerName", "Ada");
        // Entry 2 of chapter 6 is the next to be shown, so the tap below draws it with the
        // reader's name filled in.
        chat.Resume(6, 2);
        chat.TapAndSettle();
        const std::string expected = FormatName(Localizator::GetTextValue("2_chapter6"), named ? "Ada" : "");
        EXPECT_EQ(TextOf(*chat.Bubbles().back()), expected);
        // Does not depend on FormatName: even without a stored name the reader must not see the
        // raw placeholder.
        EXPECT_EQ(TextOf(*chat.Bubbles().back()).find("{0}"), std::string::npos);
    }
}

TEST(Chat, NameIsNeverReadBeforeChapterFive) {
    ChatApp chat;
    chat.app.Prefs().SetString("playerName", "Ada");
    // Chapter 4 is the last one below the boundary. The name is stored, yet the controller's field
    // must stay empty.
    chat.Open(4);
    EXPECT_EQ(chat.Chat()->playerName, "");
}

TEST(Chat, OpeningStoresTheChapterAndLogsTheScriptLength) {
    ChatApp chat;
    chat.Open(0);
    // The default of -1 tells a stored chapter 0 apart from a key that was never written.
    EXPECT_EQ(chat.app.Prefs().GetInt("lastChapter", -1), 0);
    EXPECT_TRUE(chat.app.Rec().Contains("log.info WhoSayCh - 185"));
    // Opening a chapter does not by itself write a position.
    EXPECT_FALSE(chat.app.Prefs().HasKey("lastStop"));
}

TEST(Chat, ReturningClaimsTheInstanceAndClearsTheBusyFlag) {
    ChatApp chat;
    chat.Open(0);
    // Holding the old controller lets it be queried after its scene is gone, and keeps its address
    // from being reused, so the inequality below is meaningful.
    auto first = ::Test::instance;
    ::Test::wait = true;
    // The busy flag is static and outlives the scene. If the new chat did not clear it, a delay
    // cut off by leaving would block taps from then on.
    platform::LoadScene("Game");
    chat.app.Step(2);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_TRUE(platform::Alive(::Test::instance));
    EXPECT_NE(::Test::instance, first);
    EXPECT_FALSE(::Test::wait);
}

TEST(Chat, PictureOpensFullScreenAndClosesOnATap) {
    ChatApp chat;
    // A known size makes the zoomed height checkable: 800 by 600 scaled to a width of W gives 0.75
    // W, for example 810 at a width of 1080.
    chat.app.backend.resources.RegisterSprite("149_chapter0", 800, 600);
    chat.Resume(0, 149);
    chat.TapAndSettle();
    auto bubble = chat.Bubbles().back();
    ASSERT_EQ(bubble->Name(), "MsgLeftPic");
    auto dial = bubble->GetComponent<DialPic>();
    // The sprite's size is read through this pointer further down, so a null must stop the test
    // here.
    ASSERT_NE(dial->imgField->sprite, nullptr);
    dial->ZoomIn();
    chat.app.Step();
    auto panel = dial->Panel();
    ASSERT_NE(panel, nullptr);
    const int W = chat.app.backend.display.width, H = chat.app.backend.display.height;
    const auto sprite = dial->imgField->sprite;
    // Whole-number halves are expected, so an odd screen size rounds down.
    EXPECT_EQ(panel->Rect().WorldPosition(),
              (platform::Vector3{static_cast<float>(W / 2), static_cast<float>(H / 2), 0}));
    auto picture = panel->Children().at(0);
    EXPECT_FLOAT_EQ(picture->Rect().sizeDelta.y,
                    (sprite->rect.height * static_cast<float>(W)) / sprite->rect.width);
    chat.app.TapAt(10, 10);
    chat.app.Step();
    EXPECT_TRUE(panel->IsDestroyed());
    EXPECT_EQ(chat.Position(), 150);  // the tap closed the view and drew nothing
}

// A picture without a sprite still draws its bubble and releases the busy flag; zooming it opens
// no panel, so the next tap reaches the chat.
TEST(Chat, MissingPictureStillLetsTheChatGoOn) {
    ChatApp chat;
    chat.app.backend.resources.RegisterSprite("149_chapter0", nullptr);
    chat.Resume(0, 149);
    chat.TapAndSettle();
    auto dial = chat.Bubbles().back()->GetComponent<DialPic>();
    EXPECT_EQ(dial->imgField->sprite, nullptr);
    EXPECT_FALSE(::Test::wait);
    dial->ZoomIn();
    EXPECT_EQ(dial->Panel(), nullptr);
    chat.TapAndSettle();
    EXPECT_EQ(chat.Position(), 151);
}

TEST(Chat, PersianNameIsShapedLikeTheTextAroundIt) {
    ChatApp chat;
    chat.app.Prefs().SetString("selectedLanguage", "fa");
    // Stored unshaped, so that any shaping seen in the bubble was done by the chat.
    chat.app.Prefs().SetString("playerName",
                               "\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA7");  // a Persian name, logical order
    chat.app.Prefs().SetInt("lastChapter", 6);
    chat.app.Prefs().SetInt("lastStop", 2);
    Localizator::activeLanguage = Localizator::Language::FA;
    chat.Open(6);
    chat.app.RunFor(2.1f);
    chat.TapAndSettle();
    const std::string shapedName =
        platform::RtlShaper().Shape("\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA7", false, true);
    // If shaping left the name unchanged, the search below would succeed even for a chat that
    // never shapes it.
    ASSERT_NE(shapedName, "\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA7");
    EXPECT_NE(TextOf(*chat.Bubbles().back()).find(shapedName), std::string::npos);
}

TEST(Chat, NewestBubbleIsFullyInViewAfterEachEntry) {
    ChatApp chat;
    chat.Open(0);
    auto viewport = chat.app.Find("Chat");
    platform::Vector2 view[4];
    viewport->Rect().WorldCorners(view);
    for (int i = 0; i < 40; ++i) {
        chat.TapAndSettle();
        chat.app.Step();  // the bubble's own scroll step, started in the frame its text landed
        // The scroll position is checked only once the content outgrows the view; 0 is the bottom
        // end.
        const bool longer = chat.Chat()->transformScroll->Rect().Size().y > viewport->Rect().Size().y;
        if (longer) {
            EXPECT_NEAR(chat.Chat()->scrollView->VerticalNormalizedPosition(), 0.0f, 1e-4f);
        }
        platform::Vector2 bubble[4];
        chat.Bubbles().back()->Rect().WorldCorners(bubble);
        // Corner 0 is at the bottom and corner 1 at the top. Half a unit of tolerance absorbs
        // rounding in the layout.
        EXPECT_GE(bubble[0].y, view[0].y - 0.5f) << "entry " << i;  // its bottom is above the view's bottom
        EXPECT_LE(bubble[1].y, view[1].y + 0.5f) << "entry " << i;
    }
    // The chat is longer than its view by now: the view really scrolled.
    platform::Vector2 first[4];
    chat.Bubbles().front()->Rect().WorldCorners(first);
    // The first bubble now lies above the view's top. Without this, content short enough to fit
    // would pass the loop with no scrolling at all.
    EXPECT_GT(first[1].y, view[1].y);
}
