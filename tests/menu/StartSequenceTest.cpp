// The start of "Menu" as a reader meets it: the first launch from an empty store, the launch states
// kept in the store, the permission window, the blink hint, the notification channel and the new-game
// notification, and the return from the chat.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "appstate/OutsideLinks.h"
#include "consent/PrivacyPolicyApplyWindow.h"
#include "localization/Localizator.h"
#include "menu/MenuApp.h"
#include "platform/Layout.h"
#include "platform/Notifications.h"

namespace {

using menutest::MenuApp;
using platform::kPermissionCamera;
using platform::kPermissionMicrophone;

// The two requests are counted separately, because the tests check when each one is made and not
// just that both are.
constexpr std::string_view kCameraRequest = "permission.request android.permission.CAMERA";
constexpr std::string_view kMicRequest = "permission.request android.permission.RECORD_AUDIO";

// The hint's first fade takes the settings button from 1 to 0 over half a second.
bool Blinking(const MenuApp& m) {
    // Meant to be sampled 0.25 s after the hint starts, halfway through that fade. Without a hint
    // the alpha stays at 1, and once the hint is over it is back at 1, so a late look would miss
    // it.
    return m.Alpha("SettingsButton") < 0.9f;
}

TEST(MenuFirstLaunch, FromAnEmptyStoreToTheChapterScreen) {
    MenuApp m;
    m.Launch();

    // The chooser: the panel fills the screen below its heading; nothing else of the menu is there.
    EXPECT_TRUE(m.Shown("LanguagePanel"));
    EXPECT_TRUE(m.Shown("ChooseLanguageText"));
    EXPECT_FALSE(m.Shown("StartButton"));
    EXPECT_FALSE(m.Shown("MusicButton"));
    EXPECT_FALSE(m.Shown("LanguageBackdrop"));  // the chooser cannot be closed without a choice
    EXPECT_FALSE(m.Shown("CanvasPolicy"));
    EXPECT_FALSE(m.Shown("PermissionWindow"));
    auto& panel = m.app.Find("LanguagePanel")->Rect();
    // Zero offsets on both corners mean that the panel coincides with its anchors.
    EXPECT_EQ(panel.OffsetMin(), (platform::Vector2{0, 0}));
    EXPECT_EQ(panel.OffsetMax(), (platform::Vector2{0, 0}));
    auto& heading = m.app.Find("ChooseLanguageText")->Rect();
    // The offsets make the heading 720 wide, from -360 to 360, and 171 high.
    EXPECT_EQ(heading.OffsetMin(), (platform::Vector2{-360, -171}));
    EXPECT_EQ(heading.OffsetMax(), (platform::Vector2{360, 0}));
    auto grid = m.app.Get<platform::GridLayout>("LanguagePanel");
    EXPECT_EQ(grid->startAxis, platform::GridAxis::Horizontal);
    EXPECT_EQ(grid->spacing, (platform::Vector2{20, 30}));
    // More than the heading's height of 171, so the buttons begin below it.
    EXPECT_EQ(grid->padding.top, 220);
    // Before any choice the menu shows the English logo.
    EXPECT_EQ(m.Ui()->Logo->sprite, m.Ui()->LogoEng);

    m.app.Tap("Language_eng");
    ASSERT_TRUE(m.WaitForMenu());
    // Choosing a language answers nothing about the consent: an empty string from StoredInt means
    // that the key is absent.
    EXPECT_EQ(m.StoredInt("PrivacyPolicyApplyWindow.Appear"), "");
    EXPECT_TRUE(m.Shown("PrivacyWindow"));
    EXPECT_TRUE(m.Shown("EU"));
    EXPECT_FALSE(m.Shown("PermissionWindow"));

    m.app.Tap("PolicyToggle");
    m.app.Tap("AcceptButton");
    // Accepting goes on within the same menu, without a reload, so there is no WaitForMenu here.
    EXPECT_FALSE(m.Shown("PrivacyWindow"));
    EXPECT_TRUE(m.Shown("PermissionWindow"));
    EXPECT_FALSE(ADS::Instance->appReady);

    // Allow: the camera at once, the hint in the same frame's ready check, the microphone once the
    // system's camera dialog has given the focus back.
    m.app.Tap("PermissionAllow");
    EXPECT_FALSE(m.Shown("PermissionWindow"));
    EXPECT_EQ(m.app.Rec().Count(kCameraRequest), 1);
    EXPECT_EQ(m.app.Rec().Count(kMicRequest), 0);
    // Stops in the middle of the first fade, where Blinking can see it.
    m.app.RunFor(0.25f);
    EXPECT_TRUE(Blinking(m));
    // By now the hint has run out and both buttons are opaque again, while the returned focus has
    // triggered the microphone request.
    m.app.RunFor(2.0f);
    EXPECT_EQ(m.app.Rec().Count(kMicRequest), 1);
    EXPECT_FLOAT_EQ(m.Alpha("SettingsButton"), 1);
    EXPECT_FLOAT_EQ(m.Alpha("StartButton"), 1);
    EXPECT_EQ(m.StoredInt("menuHelpRecieved"), "1");

    m.app.Tap("StartButton");
    ASSERT_TRUE(m.Shown("NameInput"));
    m.app.Type("Mira");
    m.app.Tap("NameConfirm");
    EXPECT_FALSE(m.Shown("NameInput"));
    m.app.RunFor(1.05f);
    EXPECT_FLOAT_EQ(m.LocalX("SecondScreen"), 0);
    // Both screens move left by the same distance: the chapter screen from kChapterScreenX to 0,
    // the title screen from 0 to its negative.
    EXPECT_FLOAT_EQ(m.LocalX("FirstScreen"), -StartUI::kChapterScreenX);
    EXPECT_EQ(m.app.Prefs().GetString("playerName"), "Mira");
}

// Every language button stores its own code with a flush and reloads "Menu" in that language; only
// Russian has its own logo.
TEST(MenuFirstLaunch, EachLanguageButtonStoresItsCodeAndReloads) {
    // The pairs are written out here instead of taken from ADS::languageCodes, so that a changed
    // code or a swapped language in that table shows up.
    const std::pair<const char*, Localizator::Language> rows[] = {
        {"eng", Localizator::Language::ENG}, {"rus", Localizator::Language::RUS},
        {"esp", Localizator::Language::ESP}, {"port", Localizator::Language::PORT},
        {"cze", Localizator::Language::CZE}, {"ger", Localizator::Language::GER},
        {"fra", Localizator::Language::FRA}, {"tur", Localizator::Language::TUR},
        {"ita", Localizator::Language::ITA}, {"fa", Localizator::Language::FA},
        {"pl", Localizator::Language::PL},   {"id", Localizator::Language::ID},
        {"el", Localizator::Language::EL},   {"ro", Localizator::Language::RO},
    };
    for (const auto& [code, member] : rows) {
        SCOPED_TRACE(code);
        // A new app with an empty store in each round, since the chooser appears only while no
        // language is stored.
        MenuApp m;
        m.Launch();
        const std::string button = std::string("Language_") + code;
        EXPECT_NE(m.LabelOf(button), "");
        m.app.Tap(button);
        ASSERT_TRUE(m.WaitForMenu());
        // Looks into the installation's store itself, where the code must have arrived for the
        // reloaded menu to find it.
        auto stored = m.app.Prefs().Stored("selectedLanguage");
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(std::get<std::string>(*stored), code);
        EXPECT_EQ(Localizator::activeLanguage, member);
        EXPECT_EQ(m.Ui()->Logo->sprite,
                  member == Localizator::Language::RUS ? m.Ui()->LogoRu : m.Ui()->LogoEng);
        // With a language stored the chooser stays away, and the unanswered consent is the next
        // step.
        EXPECT_FALSE(m.Shown("LanguagePanel"));
        EXPECT_TRUE(m.Shown("PrivacyWindow"));
    }
}

// What the reader sees at a start of "Menu", decided by what the store holds.
TEST(MenuFirstLaunch, StoredStateDecidesWhatTheStartShows) {
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, headless::HeadlessPrefs::Value>> stored;
        std::vector<std::string_view> granted;
        // In order: LanguagePanel, CanvasPolicy, PrivacyWindow, PermissionWindow and the blink
        // hint. The canvas and the window on it are separate because a cancelled consent leaves
        // the canvas up without its window.
        bool chooser, canvas, consentWindow, permissionWindow, blink;
    };
    // A std::string, so that the stored value plainly holds text, as the key does in a real
    // installation.
    const std::string eng = "eng";
    // The rows follow the order of the steps. No language means the chooser alone, whatever else
    // is stored. Then comes the consent: only Appear with the value 1 counts as accepted, and it
    // outweighs Cancel. The permission window follows after an acceptance or a cancellation,
    // unless it was shown before or both permissions are granted; the camera alone is not enough.
    // The hint comes last, if it was not received yet.
    const Row rows[] = {
        {"nothing stored", {}, {}, true, false, false, false, false},
        {"no language, all else stored",
         {{"PrivacyPolicyApplyWindow.Appear", 1}, {"permissionAsked", 1}},
         {kPermissionCamera, kPermissionMicrophone},
         true,
         false,
         false,
         false,
         false},
        {"language, consent not answered", {{"selectedLanguage", eng}}, {}, false, true, true, false, false},
        {"acceptance key 2 is no answer",
         {{"selectedLanguage", eng}, {"PrivacyPolicyApplyWindow.Appear", 2}},
         {},
         false,
         true,
         true,
         false,
         false},
        {"accepted, not asked",
         {{"selectedLanguage", eng}, {"PrivacyPolicyApplyWindow.Appear", 1}},
         {},
         false,
         false,
         false,
         true,
         false},
        {"accepted, only the camera granted",
         {{"selectedLanguage", eng}, {"PrivacyPolicyApplyWindow.Appear", 1}},
         {kPermissionCamera},
         false,
         false,
         false,
         true,
         false},
        {"cancelled once, not asked",
         {{"selectedLanguage", eng}, {"PrivacyPolicyApplyWindow.Cancel", 1}},
         {},
         false,
         true,
         false,
         true,
         false},
        {"accepted and cancelled",
         {{"selectedLanguage", eng},
          {"PrivacyPolicyApplyWindow.Appear", 1},
          {"PrivacyPolicyApplyWindow.Cancel", 1}},
         {},
         false,
         false,
         false,
         true,
         false},
        {"accepted, both granted, no hint yet",
         {{"selectedLanguage", eng}, {"PrivacyPolicyApplyWindow.Appear", 1}},
         {kPermissionCamera, kPermissionMicrophone},
         false,
         false,
         false,
         false,
         true},
        {"accepted, asked before, no hint yet",
         {{"selectedLanguage", eng}, {"PrivacyPolicyApplyWindow.Appear", 1}, {"permissionAsked", 1}},
         {},
         false,
         false,
         false,
         false,
         true},
        {"hint received",
         {{"selectedLanguage", eng},
          {"PrivacyPolicyApplyWindow.Appear", 1},
          {"permissionAsked", 1},
          {"menuHelpRecieved", 1}},
         {},
         false,
         false,
         false,
         false,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MenuApp m;
        for (const auto& [key, value] : row.stored) m.Store(key, value);
        // Grants stand for permissions the system already holds, so like the stored values they
        // must be in place before the first frame.
        for (auto p : row.granted) m.app.backend.permissions.Grant(p);
        m.Launch();
        // Puts the hint, where there is one, in the middle of its first fade; the windows are
        // already settled by then.
        m.app.RunFor(0.25f);
        EXPECT_EQ(m.Shown("LanguagePanel"), row.chooser);
        EXPECT_EQ(m.Shown("CanvasPolicy"), row.canvas);
        EXPECT_EQ(m.Shown("PrivacyWindow"), row.consentWindow);
        EXPECT_EQ(m.Shown("PermissionWindow"), row.permissionWindow);
        EXPECT_EQ(Blinking(m), row.blink);
        if (row.permissionWindow) {  // not flushed
            // The key is set when the window is shown, before the reader has answered it.
            EXPECT_TRUE(m.app.Prefs().HasPending("permissionAsked"));
        }
        if (row.blink) {  // flushed
            EXPECT_EQ(m.StoredInt("menuHelpRecieved"), "1");
        }
        // Holds in every row, also where only the hint is left to run.
        EXPECT_FALSE(ADS::Instance->appReady);
    }
}

TEST(MenuPermissionWindow, ShownOncePerInstallationAlsoWhenDeclined) {
    MenuApp m;
    m.Returning();
    m.Launch();
    ASSERT_TRUE(m.Shown("PermissionWindow"));
    m.app.Tap("PermissionDecline");
    EXPECT_FALSE(m.Shown("PermissionWindow"));
    // The shorter text covers the requests for both permissions.
    EXPECT_EQ(m.app.Rec().Count("permission.request"), 0);
    m.app.RunFor(0.25f);
    // Declining leads on to the hint just as allowing does.
    EXPECT_TRUE(Blinking(m));

    // A new run on the same installation. No permission was granted, so only the stored
    // permissionAsked can keep the window away, and the stored menuHelpRecieved the hint.
    m.app.Restart();
    m.Launch();
    m.app.RunFor(0.25f);
    EXPECT_FALSE(m.Shown("PermissionWindow"));
    EXPECT_FALSE(Blinking(m));
}

TEST(MenuPermissionWindow, MicrophoneIsAskedAtTheNextFocusGainOnly) {
    MenuApp m;
    m.app.backend.permissions.dialogTakesFocus = false;  // the test moves the focus itself
    m.Returning();
    m.Launch();
    m.app.Tap("PermissionAllow");
    EXPECT_EQ(m.app.Rec().Count(kCameraRequest), 1);
    // Losing the focus must not trigger the request; only the gain that follows does.
    m.app.Focus(false);
    EXPECT_EQ(m.app.Rec().Count(kMicRequest), 0);
    m.app.Focus(true);
    EXPECT_EQ(m.app.Rec().Count(kMicRequest), 1);
    // A second loss and gain shows that the request is spent after one use and is not repeated at
    // each return to the app.
    m.app.Focus(false);
    m.app.Focus(true);
    EXPECT_EQ(m.app.Rec().Count(kMicRequest), 1);
}

TEST(MenuNotifications, ChannelIsRegisteredWithItsAttributesAtEveryStart) {
    MenuApp m;
    m.Launch();
    // The channel is compared as a whole, so each attribute set here must match what the menu
    // registers.
    platform::NotificationChannel expected;
    expected.id = "velmarine_tarnwick";
    expected.name = "Morvelina 2 - Messages";
    expected.description = "Messages from Morvelina 2";
    expected.importance = 4;
    expected.canBypassDnd = false;
    expected.canShowBadge = false;
    expected.enableLights = false;
    expected.enableVibration = false;
    expected.vibrationPattern = {};
    expected.lockScreenVisibility = 0;
    ASSERT_EQ(m.app.backend.notifications.Channels().size(), 1u);
    EXPECT_EQ(m.app.backend.notifications.Channels()[0], expected);
    // Choosing a language reloads the menu, and its start sequence registers the channel a second
    // time.
    m.app.Tap("Language_eng");
    ASSERT_TRUE(m.WaitForMenu());
    EXPECT_EQ(m.app.Rec().Count("notify.channel velmarine_tarnwick"), 2);
}

TEST(MenuNotifications, OnlyTheNewGameNotificationOpensTheOtherStory) {
    struct Row {
        const char* name;
        // Empty means that no id was ever stored.
        std::optional<int> storedId;
        // Empty means that the app was not started from a notification.
        std::optional<int> openedId;
        bool opensStore;
    };
    // The story opens only if both ids exist and are equal: 3 and 3 do, while 3 and 5, or a
    // missing one on either side, do not.
    const Row rows[] = {
        {"opened by the new-game notification", 3, 3, true},
        {"opened by another notification", 3, 5, false},
        {"started otherwise", 3, std::nullopt, false},
        {"never scheduled", std::nullopt, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MenuApp m;
        m.Returning();
        if (row.storedId) m.Store("newGameNotificationID", *row.storedId);
        if (row.openedId)
            m.app.backend.notifications.opened = platform::OpenedNotification{*row.openedId, "{}"};
        m.Launch();
        EXPECT_EQ(m.app.Rec().Count("link "), row.opensStore ? 1 : 0);
        if (row.opensStore) {
            EXPECT_TRUE(m.app.Rec().Contains("link " + std::string(links::kPellorwynStory)));
            // The stored id is replaced by 0, so notification 3 no longer matches it at a later
            // start.
            EXPECT_EQ(m.StoredInt("newGameNotificationID"), "0");
        } else if (row.storedId) {
            // Without a match the stored id stays, so the notification can still open the story
            // later.
            EXPECT_EQ(m.StoredInt("newGameNotificationID"), std::to_string(*row.storedId));
        }
    }
}

// Back from the chat the menu opens on the chapter screen at once, and the start branch still runs.
TEST(MenuReturnFromChat, OpensOnTheChapterScreenWithoutASlide) {
    MenuApp m;
    m.Store("selectedLanguage", std::string("eng"));
    // Start and Step are called apart, unlike in Launch, to set the flag after the run has begun
    // but before the first frame's start sequence reads it.
    m.app.Start();
    ADS::isStartPressed = true;
    m.app.Step();
    // After a single frame the screens are already at their end positions, which a slide would
    // reach only after about a second.
    EXPECT_FLOAT_EQ(m.LocalX("SecondScreen"), 0);
    EXPECT_FLOAT_EQ(m.LocalX("FirstScreen"), -StartUI::kChapterScreenX);
    // No consent is stored, so this window proves that the usual start steps ran as well.
    EXPECT_TRUE(m.Shown("PrivacyWindow"));
    // The start sequence reads the flag but leaves it set.
    EXPECT_TRUE(ADS::isStartPressed);
}

}  // namespace
