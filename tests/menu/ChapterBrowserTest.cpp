// The chapter screen and the title screen's controls: browsing the covers, Read and Continue with the
// checkpoint, the name prompt, the music switch, the links and the language panel of the settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appstate/OutsideLinks.h"
#include "chat/Test.h"
#include "localization/Localizator.h"
#include "menu/ButtonMusic.h"
#include "menu/MenuApp.h"

namespace {

using menutest::MenuApp;

// A returning reader whose first-launch steps are all done.
void Settled(MenuApp& m) {
    // Everything here goes into the store before Launch, because the first frame's start sequence
    // decides from it what to show. Returning skips the language chooser and the consent window,
    // permissionAsked the permission window, and menuHelpRecieved the blink hint, whose fading
    // would otherwise still be running. The key is spelled exactly as the menu stores it.
    m.Returning();
    m.Store("permissionAsked", 1);
    m.Store("menuHelpRecieved", 1);
}

// On the chapter screen, the name given before.
void OnChapterScreen(MenuApp& m) {
    Settled(m);
    // With a name in the store, the tap on StartButton slides straight to the chapter screen;
    // without one it opens the name prompt instead.
    m.Store("playerName", std::string("Ann"));
    m.Launch();
    m.app.Tap("StartButton");
    // The slide is still under way after 0.5 s and has ended after 1.05 s, so positions may be
    // compared exactly from here on.
    m.app.RunFor(1.05f);
}

// Works from either side, so the caller need not know which cover the screen opened on. The
// chapter must lie within 0 to 6, the covers the arrows reach, since each loop ends only when
// currentChapter gets there. From cover 4 to 2, for example, it taps ButtonLeft twice.
void Browse(MenuApp& m, int chapter) {
    while (StartUI::currentChapter < chapter) m.app.Tap("ButtonRight");
    while (StartUI::currentChapter > chapter) m.app.Tap("ButtonLeft");
}

TEST(MenuChapterBrowser, ArrowsStopAtTheFirstAndTheLastCover) {
    MenuApp m;
    // The sprites are registered before the launch and kept, so that the cover on screen can be
    // compared by pointer with the one of its number.
    std::vector<std::shared_ptr<platform::Sprite>> covers;
    for (int i = 0; i < 7; ++i)
        covers.push_back(
            m.app.backend.resources.RegisterSprite("Covers/chapter" + std::to_string(i), 600, 800));
    OnChapterScreen(m);
    // Confirms that the slide has ended; the arrows are checked only on a chapter screen that is
    // in place.
    ASSERT_FLOAT_EQ(m.LocalX("SecondScreen"), 0);

    // Cover 0 has nothing to its left, and without a stored checkpoint there is nothing to
    // continue.
    EXPECT_FALSE(m.Shown("ButtonLeft"));
    EXPECT_TRUE(m.Shown("ButtonRight"));
    EXPECT_FALSE(m.Shown("ContinueButton"));
    EXPECT_EQ(m.Ui()->screenChapter->sprite, covers[0]);
    for (int i = 1; i <= 6; ++i) {
        m.app.Tap("ButtonRight");
        EXPECT_EQ(StartUI::currentChapter, i);
        EXPECT_EQ(m.Ui()->screenChapter->sprite, covers[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(m.Shown("ButtonRight"));
    EXPECT_TRUE(m.Shown("ButtonLeft"));
    // The counter only gives the number of taps: six of them lead from cover 6 back to cover 0.
    for (int i = 5; i >= 0; --i) m.app.Tap("ButtonLeft");
    EXPECT_EQ(StartUI::currentChapter, 0);
    EXPECT_FALSE(m.Shown("ButtonLeft"));
    EXPECT_EQ(m.Ui()->screenChapter->sprite, covers[0]);
}

TEST(MenuChapterBrowser, ReadDropsTheCheckpointOfAnotherChapter) {
    struct Row {
        const char* name;
        int checkpointChapter;  // -1: none
        int browse;
        // The txtID at which the chat begins. 0 also means that lastStop must be gone from the
        // preferences.
        int expectedPosition;
    };
    // The checkpoint survives only when its chapter is the one being read. Chapter 4 with stop 10,
    // read at chapter 2, starts at 0; chapter 2 with the same stop starts at 10.
    const Row rows[] = {
        {"no checkpoint", -1, 2, 0},
        {"checkpoint of another chapter", 4, 2, 0},
        {"checkpoint of this chapter", 2, 2, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MenuApp m;
        if (row.checkpointChapter >= 0) {
            m.Store("lastChapter", row.checkpointChapter);
            m.Store("lastStop", 10);
        }
        OnChapterScreen(m);
        // The button depends on a checkpoint being there at all, not on whether it belongs to the
        // chapter on screen.
        EXPECT_EQ(m.Shown("ContinueButton"), row.checkpointChapter >= 0);
        Browse(m, row.browse);
        m.app.Tap("ReadButton");
        EXPECT_EQ(m.app.Prefs().HasKey("lastStop"), row.expectedPosition > 0);  // before "Game" loads
        ASSERT_TRUE(m.WaitForGame());
        EXPECT_EQ(StartUI::currentChapter, row.browse);
        // The chat's instance is checked before it is dereferenced below. The leading colons name
        // the chat's own class, not the one in the testing namespace.
        ASSERT_TRUE(::Test::instance);
        EXPECT_EQ(::Test::instance->txtID, row.expectedPosition);
        // Reading records the chapter in every row, also where no checkpoint existed; the default
        // -1 would reveal an absent key.
        EXPECT_EQ(m.app.Prefs().GetInt("lastChapter", -1), row.browse);
    }
}

TEST(MenuChapterBrowser, ContinuePlaysTheCheckpointNotTheBrowsedChapter) {
    MenuApp m;
    m.Store("lastChapter", 3);
    m.Store("lastStop", 12);
    OnChapterScreen(m);
    ASSERT_TRUE(m.Shown("ContinueButton"));
    // Browsing moves currentChapter to 5, so the 3 expected below can only come from the stored
    // checkpoint.
    Browse(m, 5);
    m.app.Tap("ContinueButton");
    ASSERT_TRUE(m.WaitForGame());
    EXPECT_EQ(StartUI::currentChapter, 3);
    EXPECT_EQ(::Test::instance->txtID, 12);
}

TEST(MenuNamePrompt, ConfirmingStoresTheNameAsTyped) {
    struct Row {
        const char* name;
        std::string typed;
        bool byEnter;
        bool stored;
    };
    // Only the empty text is refused. Three spaces count as a name and are stored untrimmed.
    const Row rows[] = {
        {"empty name", "", false, false},
        {"three spaces", "   ", false, true},
        {"a name, confirmed with Enter", "Lev", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MenuApp m;
        Settled(m);
        m.Launch();
        m.app.Tap("StartButton");
        ASSERT_TRUE(m.Shown("NameInput"));
        EXPECT_EQ(m.LabelOf("NameQuestion"), Localizator::GetTextValue("greetings"));
        EXPECT_TRUE(m.Shown("Placeholder"));
        if (!row.typed.empty()) m.app.Type(row.typed);
        if (row.byEnter)
            m.app.PressKey(engine::Key::Enter);
        else
            m.app.Tap("NameConfirm");
        // Long enough for the slide to end where the name was accepted; after a refusal the
        // chapter screen must still be at its resting place.
        m.app.RunFor(1.05f);
        EXPECT_EQ(m.app.Prefs().HasKey("playerName"), row.stored);
        if (row.stored) {
            EXPECT_EQ(m.app.Prefs().GetString("playerName"), row.typed);
        }
        EXPECT_EQ(m.app.Prefs().HasPending("playerName"), row.stored);  // not flushed
        EXPECT_EQ(m.Shown("NameInput"), !row.stored);
        // The chapter screen waits at kChapterScreenX and stands at 0 once it has slid in.
        EXPECT_FLOAT_EQ(m.LocalX("SecondScreen"), row.stored ? 0 : StartUI::kChapterScreenX);
    }
}

TEST(MenuNamePrompt, SecondTapOnStartSlidesOnWithThePromptStillOpen) {
    MenuApp m;
    Settled(m);
    m.Launch();
    m.app.Tap("StartButton");
    ASSERT_TRUE(m.Shown("NameInput"));
    // The first tap only opened the prompt. The second starts the slide without needing a name,
    // and neither closes the prompt nor stores anything.
    m.app.Tap("StartButton");
    m.app.RunFor(0.5f);
    const float halfway = m.LocalX("SecondScreen");
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, StartUI::kChapterScreenX);
    m.app.RunFor(0.55f);
    EXPECT_FLOAT_EQ(m.LocalX("SecondScreen"), 0);
    EXPECT_TRUE(m.Shown("NameInput"));
    EXPECT_FALSE(m.app.Prefs().HasKey("playerName"));

    // Going back reverses the slide: the title screen returns to 0 and the chapter screen to its
    // waiting position.
    m.app.Tap("BackButton");
    m.app.RunFor(1.05f);
    EXPECT_FLOAT_EQ(m.LocalX("FirstScreen"), 0);
    EXPECT_FLOAT_EQ(m.LocalX("SecondScreen"), StartUI::kChapterScreenX);
}

TEST(MenuMusic, SwitchPausesAndResumesAndAlwaysClicks) {
    MenuApp m;
    // Registered before the launch, so that the icon the button shows can be told apart by
    // pointer.
    auto on = m.app.backend.resources.RegisterSprite("UI/icon_music_on", 128, 128);
    auto off = m.app.backend.resources.RegisterSprite("UI/icon_music_off", 128, 128);
    Settled(m);
    m.Launch();
    auto button = m.app.Get<platform::Image>("MusicButton");
    EXPECT_EQ(m.app.Rec().Count("audio.play Sounds/bg_music"), 1);
    EXPECT_EQ(button->sprite, on);

    m.app.Tap("MusicButton");
    EXPECT_EQ(ADS::music, 0);
    EXPECT_EQ(button->sprite, off);
    // The click sounds even on the tap that turns the music off, so it does not depend on the
    // music setting.
    EXPECT_EQ(m.app.Rec().Count("audio.play Sounds/click"), 1);
    EXPECT_EQ(m.app.Rec().Count("audio.pause Sounds/bg_music"), 1);
    EXPECT_EQ(m.app.Prefs().GetInt("music", -1), 0);
    EXPECT_TRUE(m.app.Prefs().HasPending("music"));  // not flushed

    m.app.Tap("MusicButton");
    EXPECT_EQ(ADS::music, 1);
    EXPECT_EQ(button->sprite, on);
    EXPECT_EQ(m.app.Rec().Count("audio.play Sounds/click"), 2);
    // Counts run from the start of the app: one play at launch and one on resuming make two.
    EXPECT_EQ(m.app.Rec().Count("audio.play Sounds/bg_music"), 2);
    EXPECT_EQ(m.app.Prefs().GetInt("music", -1), 1);
}

TEST(MenuMusic, StoredOffKeepsTheMusicSilentButTheSwitchClicks) {
    MenuApp m;
    auto off = m.app.backend.resources.RegisterSprite("UI/icon_music_off", 128, 128);
    Settled(m);
    m.Store("music", 0);
    m.Launch();
    EXPECT_EQ(m.app.Rec().Count("audio.play Sounds/bg_music"), 0);
    EXPECT_EQ(m.app.Get<platform::Image>("MusicButton")->sprite, off);
    m.app.Tap("MusicButton");
    EXPECT_EQ(m.app.Rec().Count("audio.play Sounds/click"), 1);
    // The stored 0 kept the launch silent, so this first play comes from the switch turning the
    // music on.
    EXPECT_EQ(m.app.Rec().Count("audio.play Sounds/bg_music"), 1);
}

TEST(MenuLinks, EachLinkButtonOpensItsPage) {
    const std::pair<const char*, std::string_view> rows[] = {
        {"PrequelButton", links::kSeriesFirstStory},
        {"LinkMorvelina4", links::kSeriesFourthStory},
        {"LinkMorvelina5", links::kSeriesFifthStory},
        {"LinkPellorwyn", links::kPellorwynStory},
        {"LinkYselt", links::kYseltStory},
        {"LinkVesk", links::kVeskStory},
        {"LinkVK", links::kProfileVK},
        {"LinkInstagram", links::kProfileInstagram},
        {"LinkFacebook", links::kProfileFacebook},
    };
    MenuApp m;
    Settled(m);
    m.Launch();
    EXPECT_EQ(m.LabelOf("PrequelButton"), Localizator::GetTextValue("Prequel"));
    for (const auto& [button, url] : rows) {
        SCOPED_TRACE(button);
        // The mark limits the records to those of this tap, so links opened in earlier rounds do
        // not count.
        const auto mark = m.app.Rec().Mark();
        m.app.Tap(button);
        std::vector<std::string> opened;
        for (auto& r : m.app.Rec().Since(mark))
            if (r.rfind("link ", 0) == 0) opened.push_back(r);
        // Comparing the whole list also catches a second link opened by the same tap.
        EXPECT_EQ(opened, (std::vector<std::string>{"link " + std::string(url)}));
        EXPECT_FLOAT_EQ(m.LocalX("FirstScreen"), 0);
    }
}

TEST(MenuSettings, LanguagePanelClosesOrChangesTheLanguage) {
    MenuApp m;
    Settled(m);
    m.Launch();
    m.app.Tap("SettingsButton");
    ASSERT_TRUE(m.Shown("LanguagePanel"));
    // The heading belongs to the first-launch chooser; from the settings the panel comes without
    // it and can be closed without a choice.
    EXPECT_FALSE(m.Shown("ChooseLanguageText"));
    m.app.TapAt(20, 20);  // outside the panel
    EXPECT_FALSE(m.Shown("LanguageMenu"));
    EXPECT_TRUE(m.Shown("StartButton"));

    m.app.Tap("SettingsButton");
    m.app.Tap("Language_rus");
    // Must directly follow the tap: the menu present at the call counts as the old one, and the
    // wait ends when a different one has replaced it.
    ASSERT_TRUE(m.WaitForMenu());
    EXPECT_EQ(Localizator::activeLanguage, Localizator::Language::RUS);
    EXPECT_EQ(m.LabelOf("StartButton"), Localizator::GetTextValue("Start"));
    EXPECT_EQ(m.Ui()->Logo->sprite, m.Ui()->LogoRu);
    EXPECT_FALSE(m.Shown("LanguageMenu"));
}

// Every label of the menu shows a catalogue text in every language: none is empty or missing.
TEST(MenuLabels, EveryLabelHasItsTextInEveryLanguage) {
    for (const auto& row : ADS::languageCodes) {
        SCOPED_TRACE(row.code);
        MenuApp m;
        m.Store("selectedLanguage", std::string(row.code));
        // A checkpoint brings up the Continue button, so its label is checked too.
        m.Store("lastChapter", 1);
        m.Launch();
        // Bring up every panel that a reader can reach, then let the labels take their texts.
        for (auto name :
             {"NameInput", "LanguageMenu", "ChooseLanguageText", "PermissionWindow", "DeclineConfirm"})
            m.app.Find(name)->SetActive(true);
        m.app.Step();
        std::vector<std::string> bad;
        for (auto& root : m.app.World().Roots()) {
            // Walks the tree with its own stack. The raw pointers hold because no frame runs
            // during the walk that could remove elements.
            std::vector<platform::Element*> stack{root.get()};
            while (!stack.empty()) {
                auto* e = stack.back();
                stack.pop_back();
                // An inactive element is skipped together with everything below it, since its
                // children are not pushed.
                if (!e->ActiveInHierarchy()) continue;
                for (auto& child : e->Children()) stack.push_back(child.get());
                auto label = e->GetComponent<platform::Text>();
                if (!label) continue;
                // What the reader types is no label.
                auto field = e->Parent() ? e->Parent()->GetComponent<platform::InputField>() : nullptr;
                // The field's own text is empty until the reader types, and would be reported as a
                // missing label.
                if (field && field->textComponent == label) continue;
                if (label->text.empty() || label->text.find("Missing string resource") != std::string::npos)
                    bad.push_back(e->Name() + " under " + (e->Parent() ? e->Parent()->Name() : "") + ": '" +
                                  label->text + "'");
            }
        }
        // Collecting all offenders first lets a failure list every bad label of the language at
        // once.
        EXPECT_EQ(bad, std::vector<std::string>{});
    }
}

}  // namespace
