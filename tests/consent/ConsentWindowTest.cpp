// The consent window of "Menu": the checkbox gate of Accept, Accept, Cancel and a confirmed decline
// with either behaviour, as a reader answers it; and the scene change that a configured window makes.
#include <gtest/gtest.h>

#include <string>

#include "appstate/ADS.h"
#include "consent/PrivacyPolicyApplyWindow.h"
#include "consent/PrivacyPolicyLookWindow.h"
#include "menu/MenuApp.h"

namespace {

using menutest::MenuApp;
using Behaviour = PrivacyPolicyLookWindow::AppBehaviour;

// Language chosen, nothing answered yet.
void Unanswered(MenuApp& m) {
    m.Store("selectedLanguage", std::string("eng"));
}

bool AcceptInteractable(const MenuApp& m) {
    return m.app.Get<platform::Button>("AcceptButton")->interactable;
}

TEST(ConsentWindow, EachChangeOfTheCheckboxFlipsAccept) {
    MenuApp m;
    Unanswered(m);
    m.Launch();
    ASSERT_TRUE(m.Shown("PrivacyWindow"));
    EXPECT_TRUE(m.Shown("EU"));
    EXPECT_FALSE(AcceptInteractable(m));

    // Accept does nothing while it is not interactable.
    m.app.Tap("AcceptButton");
    EXPECT_TRUE(m.Shown("PrivacyWindow"));
    EXPECT_FALSE(m.app.Prefs().HasKey("PrivacyPolicyApplyWindow.Appear"));

    for (bool expected : {true, false, true}) {
        m.app.Tap("PolicyToggle");
        EXPECT_EQ(AcceptInteractable(m), expected);
        EXPECT_EQ(m.Shown("Checkmark"), expected);
    }
}

TEST(ConsentWindow, AcceptIsFlushedAndNeverAskedAgain) {
    MenuApp m;
    Unanswered(m);
    m.Launch();
    m.app.Tap("PolicyToggle");
    m.app.Tap("AcceptButton");
    EXPECT_EQ(m.StoredInt("PrivacyPolicyApplyWindow.Appear"), "1");
    EXPECT_FALSE(m.Shown("PrivacyWindow"));
    EXPECT_TRUE(m.Shown("PermissionWindow"));  // the launch sequence ran on the raised flag
    EXPECT_FALSE(ADS::Instance->appReady);

    m.app.Restart(headless::RunEnd::Crash);
    m.Launch();
    EXPECT_FALSE(m.Shown("CanvasPolicy"));
    EXPECT_TRUE(m.Shown("PermissionWindow"));  // its unflushed "permissionAsked" went with the crash
}

TEST(ConsentWindow, CancelWaitsForTheNextStartThenLetsTheLaunchRun) {
    MenuApp m;
    Unanswered(m);
    m.Launch();
    m.app.Tap("CancelButton");
    EXPECT_FALSE(m.Shown("PrivacyWindow"));
    EXPECT_EQ(m.app.Prefs().GetInt("PrivacyPolicyApplyWindow.Cancel"), 1);
    EXPECT_EQ(m.StoredInt("PrivacyPolicyApplyWindow.Cancel"), "");  // not flushed
    m.app.RunFor(0.5f);
    EXPECT_FALSE(m.Shown("PermissionWindow"));
    EXPECT_FALSE(m.app.Prefs().HasKey("permissionAsked"));

    m.app.Restart();
    m.Launch();
    EXPECT_TRUE(m.Shown("CanvasPolicy"));
    EXPECT_FALSE(m.Shown("PrivacyWindow"));
    EXPECT_TRUE(m.Shown("PermissionWindow"));
}

TEST(ConsentWindow, ConfirmedDeclineForgetsTheAcceptanceThenQuitsOrStartsOver) {
    struct Row {
        const char* name;
        Behaviour behaviour;
        bool acceptedBefore;  // the decline reached without the window, after an acceptance
        bool cancelledBefore;
        bool quits;
        bool windowAfter;  // after the reload
    };
    const Row rows[] = {
        {"quit, by default", Behaviour::Quit, false, false, true, false},
        {"reload", Behaviour::Reload, false, false, false, true},
        {"reload after an acceptance", Behaviour::Reload, true, false, false, true},
        {"reload after an acceptance and a cancel", Behaviour::Reload, true, true, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MenuApp m;
        Unanswered(m);
        if (row.acceptedBefore) m.Store("PrivacyPolicyApplyWindow.Appear", 1);
        if (row.cancelledBefore) m.Store("PrivacyPolicyApplyWindow.Cancel", 1);
        m.Launch();
        auto decline = m.app.Get<PrivacyPolicyLookWindow>("DeclineConfirm");
        ASSERT_TRUE(decline);
        EXPECT_EQ(decline->AppBehaviourAfterDenied, Behaviour::Quit);
        decline->AppBehaviourAfterDenied = row.behaviour;
        if (row.acceptedBefore) {
            decline->DeniedPolicy();
        } else {
            m.app.Tap("DeclineButton");
            ASSERT_TRUE(m.Shown("DeclineConfirm"));
            m.app.Tap("DeclineBackButton");
            EXPECT_FALSE(m.Shown("DeclineConfirm"));
            EXPECT_TRUE(m.Shown("PrivacyWindow"));
            m.app.Tap("DeclineButton");
            m.app.Tap("DeclineConfirmButton");
        }
        EXPECT_FALSE(m.app.Prefs().HasKey("PrivacyPolicyApplyWindow.Appear"));
        EXPECT_EQ(m.app.Prefs().HasKey("PrivacyPolicyApplyWindow.Cancel"), row.cancelledBefore);
        if (row.quits) {
            m.app.Step();
            EXPECT_TRUE(m.app.Quit());
            EXPECT_TRUE(m.app.Rec().Contains("quit"));
            continue;
        }
        ASSERT_TRUE(m.WaitForMenu());
        EXPECT_FALSE(m.app.Quit());
        EXPECT_TRUE(m.Shown("CanvasPolicy"));
        EXPECT_EQ(m.Shown("PrivacyWindow"), row.windowAfter);
        // The launch sequence runs only once the window has been answered: the permission window, or
        // the hint where that window was shown before.
        const bool launched = m.Shown("PermissionWindow") || m.app.Prefs().HasKey("menuHelpRecieved");
        EXPECT_EQ(launched, !row.windowAfter);
    }
}

// A window configured to load a scene once answered; "Menu" carries none, so this is the window alone.
TEST(ConsentWindow, ConfiguredNextSceneLoadsOnceAnswered) {
    struct Row {
        const char* name;
        std::string nextScene;
        bool cancelledBefore;
        const char* tap;  // the answer given now, if any
        bool loadsGame;
    };
    const Row rows[] = {
        {"answered before: at creation", "Game", true, nullptr, true},
        {"accept", "Game", false, "AcceptButton", true},
        {"cancel", "Game", false, "CancelButton", true},
        {"accept, no scene named", "", false, "AcceptButton", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MenuApp m;
        Unanswered(m);
        if (row.cancelledBefore) m.Store("PrivacyPolicyApplyWindow.Cancel", 1);
        m.app.Start();
        auto window = m.app.Get<PrivacyPolicyApplyWindow>("PrivacyWindow");
        window->LoadNextSceneOn = true;
        window->NextScene = row.nextScene;
        m.app.Step();
        if (row.tap) {
            if (std::string(row.tap) == "AcceptButton") m.app.Tap("PolicyToggle");
            m.app.Tap(row.tap);
        }
        EXPECT_EQ(m.WaitForGame(0.5f), row.loadsGame);
    }
}

}  // namespace
