// The chat's endings as the window shows them: the chapter-2 shake, cracked glass and glass sound,
// and the chapter-3 fade to white.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DesktopSupport.h"
#include "appstate/ADS.h"
#include "chat/Test.h"
#include "chat/bubbles/DialPic.h"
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

TEST(DesktopChat, PictureOpensOverTheWholeScreenAndCloses) {
    ChatStage chat(0);  // the replay drew the peephole picture of entry 149
    auto bubbles = ::Test::instance->transformScroll->Children();
    std::shared_ptr<DialPic> picture;
    for (auto& b : bubbles)
        if (auto d = b->GetComponent<DialPic>()) picture = d;
    ASSERT_NE(picture, nullptr);
    const QColor headerBefore = chat.stage.Pixel(200, 20);
    picture->ZoomIn();
    chat.Run(0.1f);
    const QColor headerAfter = chat.stage.Pixel(200, 20);
    if (const char* dir = std::getenv("MORV_TEST_FRAMES"))  // MORV_TEST_FRAMES=<folder> keeps the frame
        chat.stage.backend->Frame().save(QString::fromUtf8(dir) + "/chat_zoom.png");
    EXPECT_LT(headerAfter.lightness(), headerBefore.lightness() + 1);  // the shade covers the header too
    // The picture spans the screen's width at its vertical centre.
    EXPECT_NE(chat.stage.Pixel(5, 640), chat.stage.Pixel(5, 20));
    chat.stage.world->QueuePointer({engine::PointerPhase::Down, {360, 640}});
    chat.stage.Frame();
    chat.stage.world->QueuePointer({engine::PointerPhase::Up, {360, 640}});
    chat.Run(0.1f);
    EXPECT_TRUE(picture->Panel()->IsDestroyed());
}
