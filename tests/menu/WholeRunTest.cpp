// A whole first run as a reader makes it: the first launch, chapter 0 read to its end in the chat,
// and back on the chapter screen with nothing left to continue.
#include <gtest/gtest.h>

#include "chat/Test.h"
#include "chat/script/SpeakerScripts.h"
#include "menu/MenuApp.h"

namespace {

using menutest::MenuApp;

TEST(MenuWholeRun, FirstLaunchReadChapterZeroAndBack) {
    MenuApp m;
    m.FirstLaunchToTitle();
    m.app.Tap("StartButton");
    m.app.Type("Mira");
    m.app.Tap("NameConfirm");
    m.app.RunFor(1.05f);
    ASSERT_FLOAT_EQ(m.LocalX("SecondScreen"), 0);
    EXPECT_FALSE(m.Shown("ContinueButton"));

    m.app.Tap("ReadButton");
    ASSERT_TRUE(m.WaitForGame());
    ASSERT_TRUE(::Test::instance);
    EXPECT_EQ(m.app.Prefs().GetInt("lastChapter", -1), 0);

    // Tap the chat at its left edge, where no bubble control is, each time it takes taps again,
    // until the chapter's ending has loaded "Menu".
    const auto entries = static_cast<int>(script::Chapter(0).size());
    const float screenHeight = static_cast<float>(m.app.backend.display.height);
    for (int taps = 0; taps < entries * 3 && m.app.World().ActiveSceneName() == "Game"; ++taps) {
        m.app.TapAt(6, screenHeight * 0.45f);
        m.app.RunUntil([] { return !::Test::wait; }, 20, 0.05f);
    }
    ASSERT_TRUE(m.app.RunUntil([&] { return m.app.World().ActiveSceneName() == "Menu"; }, 20, 0.05f));
    m.app.Step();

    EXPECT_TRUE(ADS::isStartPressed);
    EXPECT_FLOAT_EQ(m.LocalX("SecondScreen"), 0);
    EXPECT_FLOAT_EQ(m.LocalX("FirstScreen"), -StartUI::kChapterScreenX);
    EXPECT_EQ(StartUI::currentChapter, 0);
    EXPECT_FALSE(m.app.Prefs().HasKey("lastChapter"));
    EXPECT_FALSE(m.app.Prefs().HasKey("lastStop"));
    EXPECT_FALSE(m.Shown("ContinueButton"));
    EXPECT_FALSE(m.Shown("CanvasPolicy"));
    EXPECT_FALSE(m.Shown("PermissionWindow"));
    EXPECT_FALSE(m.Shown("NameInput"));
    EXPECT_EQ(m.app.Prefs().GetString("playerName"), "Mira");
}

}  // namespace
