// The chat's endings as the window shows them: the chapter-2 shake, cracked glass and glass sound,
// and the chapter-3 fade to white.
#include <gtest/gtest.h>

#include "DesktopSupport.h"
#include "appstate/ADS.h"
#include "chat/Test.h"
#include "chat/script/SpeakerScripts.h"
#include "chat/sound/SoundBar.h"
#include "menu/StartUI.h"
#include "platform/Prefs.h"
#include "scenes/SceneList.h"

namespace {

struct ChatStage {
    desktop_test::Stage stage;

    // The chat of `chapter` with its last entry about to be shown, the cover already gone.
    explicit ChatStage(int chapter) {
        ::Test::instance.reset();
        ::Test::wait = false;
        SoundBar::Instance.reset();
        ADS::isStartPressed = false;
        StartUI::currentChapter = chapter;
        scenes::RegisterScenes();
        const int length = static_cast<int>(script::Chapter(chapter).size());
        platform::Prefs().SetInt("lastChapter", chapter);
        platform::Prefs().SetInt("lastStop", length - 1);
        stage.world->LoadFirstScene(1);
        Run(2.2f);
        Tap();
        Run(4.0f);  // the last bubble fills in
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) stage.Frame();
    }
    // A tap at the chat's left edge, where no bubble control is.
    void Tap() {
        stage.world->QueuePointer({engine::PointerPhase::Down, {6, 700}});
        stage.Frame();
        stage.world->QueuePointer({engine::PointerPhase::Up, {6, 700}});
        stage.Frame();
    }
};

}  // namespace

TEST(DesktopChat, ChapterTwoEndsWithAShakeCrackedGlassAndTheGlassSound) {
    ChatStage chat(2);
    ASSERT_TRUE(::Test::instance->isEndOfChapter());
    chat.Tap();
    auto cracked = chat.stage.world->Find("BrokenScreen");
    int frames = 0;
    while (!cracked->ActiveSelf() && frames < 90) {
        chat.stage.Frame();
        ++frames;
    }
    // The ending waits 0.8 s; the shake (timed by the wall clock) is checked in the frame it began.
    EXPECT_GE(frames, 46);
    EXPECT_TRUE(cracked->ActiveSelf());
    EXPECT_TRUE(chat.stage.backend->GetOverlay().Animating());
    EXPECT_TRUE(SoundBar::Instance->Glass->IsPlaying());
}

TEST(DesktopChat, ChapterThreeFadesToWhite) {
    ChatStage chat(3);
    chat.Tap();
    chat.Run(3.5f);
    const QColor half = chat.stage.Pixel(360, 640);
    EXPECT_GT(half.red(), 100);
    EXPECT_LT(half.red(), 250);
    chat.Run(3.8f);
    const QColor white = chat.stage.Pixel(360, 640);
    EXPECT_GE(white.red(), 250);
    EXPECT_GE(white.green(), 250);
    EXPECT_GE(white.blue(), 250);
}
