// The sound holder: named effects, the click that follows the music setting, the voice line.
#include <gtest/gtest.h>

#include "appstate/ADS.h"
#include "chat/ChatReader.h"
#include "chat/bubbles/DialTxt.h"
#include "chat/sound/SoundBar.h"
#include "platform/Element.h"

using chattest::ChatApp;

TEST(SoundBar, EffectsByExactNameAndTheClickByTheMusicSetting) {
    ChatApp chat;
    chat.Open(0);
    auto sounds = SoundBar::Instance;
    ASSERT_TRUE(platform::Alive(sounds));
    struct Case {
        std::string name;
        std::vector<std::string> played;
    };
    // Names must match in full and in case: "lock" and "locked" are separate sounds, while "Lock"
    // and the empty name play nothing and do not fail.
    const Case cases[] = {
        {"milk", {"audio.play Sounds/milk"}},
        {"lock", {"audio.play Sounds/lock"}},
        {"locked", {"audio.play Sounds/locked"}},
        {"Lock", {}},
        {"", {}},
        {"glass", {"audio.play Sounds/glass"}},
    };
    // With music off the named effects still play; only the click below depends on the setting.
    ADS::music = 0;
    for (const Case& c : cases) {
        const auto mark = chat.app.Rec().Mark();
        sounds->PlaySound(c.name);
        EXPECT_EQ(chat.app.Rec().Since(mark), c.played) << c.name;
    }
    auto mark = chat.app.Rec().Mark();
    sounds->PlayClick();
    EXPECT_TRUE(chat.app.Rec().Since(mark).empty());
    ADS::music = 1;
    mark = chat.app.Rec().Mark();
    sounds->PlayClick();
    EXPECT_EQ(chat.app.Rec().Since(mark), (std::vector<std::string>{"audio.play Sounds/click"}));
}

TEST(SoundBar, VoiceLineFollowsTheStoredLanguageCode) {
    // The empty code stands for no stored choice, where the English clip is expected. The code
    // must be stored before the chat opens, since the clip is chosen then.
    for (const std::string code : {"", "rus", "xx"}) {
        ChatApp chat;
        if (!code.empty()) chat.app.Prefs().SetString("selectedLanguage", code);
        chat.Open(1);  // chapter 1 loads the voice line
        // For "rus" this gives "Sounds/good_girl_rus".
        const std::string expected = "Sounds/good_girl_" + (code.empty() ? std::string("eng") : code);
        auto clip = SoundBar::Instance->GoodGirl->clip;
        if (code == "xx") {
            EXPECT_EQ(clip, nullptr);  // no voice line for that code: "goodGirl" plays nothing
            const auto mark = chat.app.Rec().Mark();
            SoundBar::Instance->PlaySound("goodGirl");
            EXPECT_TRUE(chat.app.Rec().Since(mark).empty());
        } else {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->name, expected);
        }
    }
}

TEST(SoundBar, OnlyAHolderCreatedWhenNoneLivesTakesTheReference) {
    ChatApp chat;
    chat.Open(0);
    auto first = SoundBar::Instance;
    // Created while the first holder lives, so it must not take over the reference, neither now
    // nor when the first one goes.
    auto second = platform::Element::Create("Second")->AddComponent<SoundBar>();
    EXPECT_EQ(SoundBar::Instance, first);
    first->GetElement().Destroy();
    // Lets the destruction take effect before the next holder is created.
    chat.app.Step();
    auto third = platform::Element::Create("Third")->AddComponent<SoundBar>();
    EXPECT_EQ(SoundBar::Instance, third);
    EXPECT_NE(SoundBar::Instance, second);
}

TEST(DialTxt, FillsAfterTheCallAndReleasesTheChatOnlyWhenAsked) {
    ChatApp chat;
    chat.Open(0);
    // Builds a bare bubble by hand, with a label that starts as "typing" so that the moment it is
    // filled can be seen.
    auto make = [] {
        auto e = platform::Element::Create("Bubble");
        auto label = e->AddComponent<platform::Text>();
        label->text = "typing";
        auto d = e->AddComponent<DialTxt>();
        d->txtField = label;
        return d;
    };
    auto held = make();
    ::Test::wait = true;
    // The second argument decides whether the busy flag is released. It is false here, so the flag
    // must still be set once the text is in.
    held->ShowMsg("", false, true);
    EXPECT_EQ(held->txtField->text, "typing");  // never inside the call, even with no delay
    chat.app.Step();
    // An empty text has a delay of 0 s but lands only with the next frame.
    EXPECT_EQ(held->txtField->text, "");
    EXPECT_TRUE(::Test::wait);

    auto released = make();
    released->ShowMsg(std::string(100, 'a'), true, false);
    // 100 units take 2 s, so the label is unchanged at 1.95 s and filled by 2.05 s, when the flag
    // left set by the first bubble is cleared as well.
    chat.app.RunFor(1.95f);
    EXPECT_EQ(released->txtField->text, "typing");
    chat.app.RunFor(0.1f);
    EXPECT_EQ(released->txtField->text, std::string(100, 'a'));
    EXPECT_FALSE(::Test::wait);
}
