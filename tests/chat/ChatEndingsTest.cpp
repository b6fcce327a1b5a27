// Chapter endings, end menus, the review of chapter 6 and the share control.
#include <gtest/gtest.h>

#include "appstate/ADS.h"
#include "appstate/OutsideLinks.h"
#include "chat/Bttn_Control.h"
#include "chat/ChatReader.h"
#include "chat/bubbles/MusicPlayer.h"
#include "platform/Scenes.h"
#include "platform/Ui.h"

using chattest::ChatApp;
using headless::Completion;
using platform::ReviewErrorCode;

namespace {

// Opens `chapter` with its last entry shown and the cover gone: the next tap runs the ending.
void OpenAtEnd(ChatApp& chat, int chapter) {
    // With n entries, resuming at n - 1 leaves one to show; the tap shows it and moves the
    // position to n, one past the last index.
    const int length = static_cast<int>(script::Chapter(chapter).size());
    chat.Resume(chapter, length - 1);
    chat.TapAndSettle();
    ASSERT_EQ(chat.Position(), length);
}

float Alpha(const std::shared_ptr<platform::Element>& overlay) {
    return overlay->GetComponent<platform::Image>()->color.a;
}

std::string Scene() {
    return platform::ActiveSceneName();
}

}  // namespace

TEST(Endings, EachChapterEndsAsItsSummarySays) {
    struct Row {
        int chapter;
        int extraTaps;    // taps after the last entry before the ending starts (chapter 4)
        float menuAfter;  // seconds from the ending's tap to "Menu"; 0: never by itself
        bool black, white, vibrates, cracked, glass;
    };
    const Row rows[] = {
        {0, 0, 5.0f, true, false, false, false, false}, {1, 0, 5.8f, true, false, false, false, false},
        {2, 0, 5.8f, true, false, true, true, true},    {3, 0, 10.1f, false, true, false, false, false},
        {4, 3, 5.0f, true, false, false, false, false}, {5, 0, 5.0f, true, false, false, false, false},
        {6, 0, 0.0f, true, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("chapter " + std::to_string(row.chapter));
        ChatApp chat;
        OpenAtEnd(chat, row.chapter);
        auto test = chat.Chat();
        // Chapter 4 takes three taps that start nothing: `wait` stays clear and no black cover
        // appears. The fourth tap starts the ending.
        for (int i = 0; i < row.extraTaps; ++i) {
            chat.TapAndSettle();
            EXPECT_FALSE(::Test::wait);
            EXPECT_FALSE(test->BlackScreenInverse->ActiveSelf());
        }
        const auto mark = chat.app.Rec().Mark();
        chat.TapChat();
        const double start = chat.app.Now();
        EXPECT_TRUE(::Test::wait);
        // Stops 0.1 s short of the return, so chapter 0 is examined 4.9 s after the tap. Chapter 6
        // has no return and gets a fixed 8 s.
        chat.app.RunFor(row.menuAfter > 0 ? row.menuAfter - 0.1f : 8.0f);
        EXPECT_EQ(Scene(), "Game");
        EXPECT_EQ(test->BlackScreenInverse->ActiveSelf(), row.black);
        EXPECT_EQ(test->WhiteScreenInverse->ActiveSelf(), row.white);
        EXPECT_EQ(chat.app.Rec().Count("vibrate") - 0, row.vibrates ? 1 : 0);
        EXPECT_EQ(test->BrokenScreen->ActiveSelf(), row.cracked);
        EXPECT_EQ(chat.app.Rec().Contains("audio.play Sounds/glass"), row.glass);
        EXPECT_EQ(test->ReviewMenu->ActiveSelf(), false);
        // Chapter 6 ends in its final menu. Another 20 s and a further tap must not move it, and
        // `continue` skips the checks on the return to "Menu".
        if (row.menuAfter == 0) {
            EXPECT_TRUE(test->FinalMenu->ActiveSelf());
            chat.app.RunFor(20);
            EXPECT_EQ(Scene(), "Game");
            chat.TapAndSettle();
            EXPECT_TRUE(::Test::wait);  // taps do nothing any more
            continue;
        }
        const bool cracked = test->BrokenScreen->ActiveSelf();
        chat.app.RunUntil([] { return Scene() == "Menu"; }, 1.0f);
        EXPECT_EQ(Scene(), "Menu");
        EXPECT_NEAR(chat.app.Now() - start, row.menuAfter, 0.1);
        EXPECT_TRUE(ADS::isStartPressed);
        if (row.cracked) {
            EXPECT_TRUE(cracked);
        }
        // The review menu was still hidden 0.1 s before the return, so in chapter 5 it appears
        // only in the last moments.
        if (row.chapter == 5) {
            EXPECT_TRUE(test->ReviewMenu->ActiveSelf());  // shown as the chat leaves
        }
        // A finished chapter leaves no saved position behind; both keys are gone, not set to 0.
        EXPECT_FALSE(chat.app.Prefs().HasKey("lastStop"));
        EXPECT_FALSE(chat.app.Prefs().HasKey("lastChapter"));
        (void)mark;
    }
}

// The fade is linear over 5 s: at 2.5 s the alpha is 2.5 / 5 = 0.5, and at 4.95 s it is 0.99, just
// before the scene changes.
TEST(Endings, FadesReachFullCoverOverTheirDuration) {
    ChatApp chat;
    OpenAtEnd(chat, 0);
    auto overlay = chat.Chat()->BlackScreenInverse;
    chat.TapChat();
    chat.app.RunFor(2.5f);
    EXPECT_NEAR(Alpha(overlay), 0.5f, 0.03f);
    chat.app.RunFor(2.45f);
    EXPECT_GT(Alpha(overlay), 0.98f);
}

// Playing the message out is a second way into this ending; the three extra taps that a reader
// needs otherwise are not used.
TEST(Endings, VoiceMessagePlayedToItsEndEndsChapterFour) {
    ChatApp chat;
    chat.app.backend.resources.RegisterClip("120_chapter4_eng", 3.0f);
    OpenAtEnd(chat, 4);
    auto player = chat.Bubbles().back()->GetComponent<MusicPlayer>();
    ASSERT_NE(player, nullptr);
    player->StartAudio();
    EXPECT_FALSE(player->StartButton->ActiveSelf());
    EXPECT_TRUE(player->PauseButton->ActiveSelf());
    chat.app.RunFor(3.05f);
    EXPECT_FALSE(player->Playing());
    EXPECT_TRUE(player->StartButton->ActiveSelf());
    EXPECT_FLOAT_EQ(player->musicLenght->GetValue(), 0.0f);
    EXPECT_TRUE(chat.Chat()->BlackScreenInverse->ActiveSelf());
    EXPECT_TRUE(::Test::wait);
    chat.app.RunUntil([] { return Scene() == "Menu"; }, 5.2f);
    EXPECT_EQ(Scene(), "Menu");
}

TEST(Endings, StopThenPlayStartsTheVoiceMessageAgain) {
    ChatApp chat;
    chat.app.backend.resources.RegisterClip("120_chapter4_eng", 3.0f);
    OpenAtEnd(chat, 4);
    auto player = chat.Bubbles().back()->GetComponent<MusicPlayer>();
    player->StartAudio();
    chat.app.RunFor(1.0f);
    player->StopAudio();
    const float left = player->musicLenght->GetValue();
    // The slider counts seconds: one second of a 3 s clip leaves it near 1, not at a third.
    EXPECT_GT(left, 0.9f);
    player->StartAudio();
    EXPECT_FLOAT_EQ(player->musicLenght->GetValue(), left);  // until the first frame of the new playback
    // The first frame writes the new playing position, which is near 0, so play after stop begins
    // again and does not go on from 1 s.
    chat.app.Step();
    EXPECT_LT(player->musicLenght->GetValue(), 0.1f);
}

TEST(Endings, MicrophoneEndsChapterOneAtOnce) {
    ChatApp chat;
    chat.Resume(1, 158);
    chat.ReadTo(161);  // entry 160 is the newest
    const auto drawn = chat.Bubbles().size();
    const double start = chat.app.Now();
    // The handler is called directly, with entries 161 to 167 still unread, so the ending cuts the
    // chapter short.
    chat.Chat()->MicInputRecieved();
    // These checks hold before any further frame runs: the handler itself sets the flag, drops the
    // listener and marks the chapter as ended.
    EXPECT_TRUE(TestProbe::GoodGirl(*chat.Chat()));
    EXPECT_EQ(TestProbe::MicListener(*chat.Chat()), nullptr);
    EXPECT_TRUE(chat.Chat()->isEndOfChapter());
    chat.app.RunFor(1.05f);
    EXPECT_TRUE(chat.app.Rec().Contains("audio.play Sounds/good_girl_eng"));
    EXPECT_EQ(chat.Bubbles().size(), drawn);  // entries 161 to 167 are never shown
    chat.app.RunUntil([] { return Scene() == "Menu"; }, 5);
    // Five seconds from the input, where the tap ending of the same chapter takes 5.8 s.
    EXPECT_NEAR(chat.app.Now() - start, 5.0, 0.05);
    EXPECT_FALSE(chat.app.Prefs().HasKey("lastStop"));
}

TEST(Endings, TapEndingOfChapterOneHasNoVoiceLine) {
    ChatApp chat;
    OpenAtEnd(chat, 1);
    chat.TapChat();
    chat.app.RunUntil([] { return Scene() == "Menu"; }, 7);
    EXPECT_FALSE(chat.app.Rec().Contains("audio.play Sounds/good_girl_eng"));
}

// Pairs each handler with music on and off. The click follows the music setting, while the flags,
// the link and the scene do not depend on it.
TEST(Endings, EndMenuButtons) {
    struct Row {
        void (Bttn_Control::*handler)();
        int music;
        bool click, startPressed, playerOut;
        std::string link;
        bool loadsMenu;
    };
    const Row rows[] = {
        {&Bttn_Control::OnClickBackToMenuButton, 1, true, true, false, "", true},
        {&Bttn_Control::OnClickBackToMenuButton, 0, false, true, false, "", true},
        {&Bttn_Control::OnClickNo, 1, true, false, false, "", true},
        {&Bttn_Control::OnClickNo, 0, false, false, false, "", true},
        {&Bttn_Control::OnClickYes, 1, true, false, true, std::string(links::kThisAppStorePage), false},
        {&Bttn_Control::OnClickYes, 0, false, false, true, std::string(links::kThisAppStorePage), false},
        {&Bttn_Control::OnClickNext, 1, true, false, true, std::string(links::kYseltStory), false},
        {&Bttn_Control::OnClickNext, 0, false, false, true, std::string(links::kYseltStory), false},
    };
    for (const Row& row : rows) {
        ChatApp chat;
        chat.Open(6);
        // Set once the chat is open, because a wake-up of the app-state object writes the stored
        // setting over this field.
        ADS::music = row.music;
        auto control = chat.app.Find("ChatCanvas")->GetComponent<Bttn_Control>();
        const auto mark = chat.app.Rec().Mark();
        ((*control).*row.handler)();
        chat.app.Step(2);
        const auto calls = chat.app.Rec().Since(mark);
        auto has = [&](const std::string& s) {
            return std::find(calls.begin(), calls.end(), s) != calls.end();
        };
        EXPECT_EQ(has("audio.play Sounds/click"), row.click);
        EXPECT_EQ(ADS::isStartPressed, row.startPressed);
        EXPECT_EQ(ADS::PlayerOut, row.playerOut);
        if (!row.link.empty()) {
            EXPECT_TRUE(has("link " + row.link));
        }
        EXPECT_EQ(Scene(), row.loadsMenu ? "Menu" : "Game");
    }
}

TEST(Endings, FocusReportAfterAnOutsidePageReturnsToTheMenu) {
    ChatApp chat;
    chat.Open(6);
    chat.app.Focus(false);  // PlayerOut clear: nothing happens
    chat.app.Step(2);
    EXPECT_EQ(Scene(), "Game");
    // Sets PlayerOut, so the focus report that did nothing above now loads "Menu" and clears the
    // flag again. isStartPressed stays clear, unlike after OnClickBackToMenuButton.
    chat.app.Find("ChatCanvas")->GetComponent<Bttn_Control>()->OnClickYes();
    chat.app.Focus(false);
    chat.app.Step(2);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_FALSE(ADS::PlayerOut);
    EXPECT_FALSE(ADS::isStartPressed);
}

// The first tap at entry 66 launches the review in place of a new bubble, and the position stays
// 66. The second tap moves on to 67.
TEST(Review, EntrySixtySixTakesTwoTapsAndLaunchesTheFlow) {
    ChatApp chat;
    chat.Resume(6, 66);
    // The request goes out before any tap, so that its answer can be ready when the first one
    // comes.
    EXPECT_TRUE(chat.app.Rec().Contains("review.request"));
    const auto drawn = chat.Bubbles().size();
    chat.TapAndSettle();
    EXPECT_EQ(chat.Position(), 66);
    EXPECT_EQ(chat.Bubbles().size(), drawn);
    chat.app.Step(2);
    EXPECT_TRUE(chat.app.Rec().Contains("review.launch"));
    EXPECT_FALSE(TestProbe::HasReviewInfo(*chat.Chat()));
    chat.TapAndSettle();
    EXPECT_EQ(chat.Position(), 67);
    chat.TapAndSettle();
    EXPECT_EQ(chat.Position(), 68);
    EXPECT_EQ(chat.app.Rec().Count("review.launch"), 1);
}

TEST(Review, OutcomesOfTheService) {
    struct Row {
        ReviewErrorCode request, launch;
        Completion completion;
        bool launched;
        std::string logged;
    };
    // A failed request leaves nothing to launch and logs its error. A failed launch was still
    // called, so it counts as launched. A request that never completes leads to no launch.
    const Row rows[] = {
        {ReviewErrorCode::NetworkError, ReviewErrorCode::NoError, Completion::AtOnce, false,
         "log.info NetworkError"},
        {ReviewErrorCode::NoError, ReviewErrorCode::InternalError, Completion::AtOnce, true,
         "log.info InternalError"},
        {ReviewErrorCode::NoError, ReviewErrorCode::NoError, Completion::Never, false, ""},
    };
    for (const Row& row : rows) {
        ChatApp chat;
        // The outcomes have to be set before Resume, which already sends the request.
        chat.app.backend.review.requestOutcome = row.request;
        chat.app.backend.review.launchOutcome = row.launch;
        chat.app.backend.review.completion = row.completion;
        chat.Resume(6, 66);
        chat.TapAndSettle();  // launches, or finds no information and launches nothing
        chat.app.Step(3);
        EXPECT_EQ(chat.app.Rec().Contains("review.launch"), row.launched);
        if (!row.logged.empty()) {
            EXPECT_EQ(chat.app.Rec().Count(row.logged), 1);
        }
        // Whatever the service does, it costs one tap without progress and the next tap goes on.
        EXPECT_EQ(chat.Position(), 66);
        chat.TapAndSettle();
        EXPECT_EQ(chat.Position(), 67);
    }
}

// Opening chapter 5 must not even create the client, although a review menu appears at its end.
TEST(Review, OnlyChapterSixAsksTheService) {
    ChatApp chat;
    chat.Open(5);
    chat.app.Step(2);
    EXPECT_FALSE(chat.app.Rec().Contains("review.client"));
}

TEST(Share, OpensThePageOfTheChapterAndClicksAlways) {
    // Chapters 3 and 4 lie on both sides of the switch: 3 opens the store page, 4 the profile
    // page.
    for (int chapter : {3, 4}) {
        ChatApp chat;
        chat.Open(chapter);
        // With music off the end menu buttons stay silent, but the share control clicks all the
        // same.
        ADS::music = 0;
        chat.app.Tap("ShareButton");
        chat.app.Step();
        EXPECT_TRUE(chat.app.Rec().Contains("audio.play Sounds/click"));
        const auto page = chapter < 4 ? links::kThisAppStorePage : links::kProfileInstagram;
        EXPECT_TRUE(chat.app.Rec().Contains("link " + std::string(page)));
        EXPECT_EQ(chat.Position(), 0);  // the share control takes the tap, not the chat
    }
}

TEST(Share, ChapterFiveShowsTheProfilePicture) {
    ChatApp chat;
    chat.Open(5);
    EXPECT_EQ(chat.Chat()->shareBtn->sprite, chat.Chat()->instSprite);
}
