// The app-state object: survive-or-remove at every load of "Menu", the stored language and music
// setting applied at each wake-up, the deferred scene change and the once-per-installation notice.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "appstate/ADS.h"
#include "headless/HeadlessApp.h"
#include "localization/Localizator.h"
#include "platform/Element.h"
#include "platform/Scenes.h"

namespace {

using Language = Localizator::Language;
using Value = headless::HeadlessPrefs::Value;

// Runs the app with two minimal scenes: "Menu" creates the app-state element and "Game" a bare
// element, so a test can count builds and reach each instance without the real scene builders.
class AppState : public ::testing::Test {
protected:
    AppState() {
        app.RegisterScene("Menu", [this] {
            ++menuBuilds;
            instances.push_back(platform::Element::Create("AppState")->AddComponent<ADS>());
        });
        app.RegisterScene("Game", [this] {
            ++gameBuilds;
            platform::Element::Create("Chat");
        });
    }
    // LoadScene only asks for the scene; the step carries the load out and ends the frame, which
    // also removes a surplus app-state instance.
    void LoadMenu() {
        platform::LoadScene("Menu");
        app.Step();
    }

    headless::HeadlessApp app;
    // Holding a pointer keeps a removed instance readable, so a test can still ask it
    // IsDestroyed() after its frame is over.
    std::vector<std::shared_ptr<ADS>> instances;  // one per load of "Menu"
    int menuBuilds = 0;
    int gameBuilds = 0;
};

TEST_F(AppState, FirstLaunchKeepsEnglishAndMusicOn) {
    app.Start();
    ASSERT_TRUE(platform::Alive(ADS::Instance));
    EXPECT_TRUE(ADS::Instance->GetElement().SurvivesSceneLoad());
    EXPECT_EQ(Localizator::activeLanguage, Language::ENG);
    EXPECT_EQ(ADS::music, 1);
    EXPECT_FALSE(ADS::isStartPressed);
    EXPECT_FALSE(ADS::PlayerOut);
    EXPECT_FALSE(ADS::Instance->appReady);
    EXPECT_EQ(app.Rec().Count("log."), 0) << app.Rec().Dump();
    EXPECT_EQ(app.Rec().Count("prefs.flush"), 0) << "the wake-up writes nothing";
}

TEST_F(AppState, EveryStoredCodeSelectsItsLanguage) {
    app.Start();
    for (const auto& row : ADS::languageCodes) {
        // Store puts a value straight into storage, as an earlier run would have left it, while
        // SetString further down is a write of the running app.
        app.Prefs().Store("selectedLanguage", std::string(row.code));
        // Each code needs a new run: Instance is reset there, so the code is read by a first
        // wake-up and not by a surplus instance.
        app.Restart();
        app.Start();
        EXPECT_EQ(Localizator::activeLanguage, row.member) << row.code;
    }
}

struct CodeCase {
    const char* what;
    Value stored;
};
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.what;
}

class UnmatchedCode : public AppState, public ::testing::WithParamInterface<CodeCase> {};

// A code that matches no row leaves the language as it was: English at the first wake-up of a run,
// the language of an earlier wake-up in the same run after that.
TEST_P(UnmatchedCode, LeavesTheLanguageAsItWas) {
    app.Prefs().Store("selectedLanguage", GetParam().stored);
    app.Start();
    EXPECT_EQ(Localizator::activeLanguage, Language::ENG);

    // Persian moves the language off English first; otherwise "left as it was" and "set back to
    // English" would look the same.
    app.Prefs().SetString("selectedLanguage", "fa");
    LoadMenu();
    ASSERT_EQ(Localizator::activeLanguage, Language::FA);
    // The value is written with its own type, since an int turned into text would test another
    // case.
    if (auto* code = std::get_if<std::string>(&GetParam().stored)) {
        app.Prefs().SetString("selectedLanguage", *code);
    } else {
        app.Prefs().SetInt("selectedLanguage", std::get<int>(GetParam().stored));
    }
    LoadMenu();
    EXPECT_EQ(Localizator::activeLanguage, Language::FA);
    EXPECT_EQ(app.Rec().Count("log."), 0) << app.Rec().Dump();
}

// The match is exact: "fa" selects Persian but "Fa" does not, and "ger " misses "ger" by its
// trailing blank.
INSTANTIATE_TEST_SUITE_P(Codes, UnmatchedCode,
                         ::testing::Values(CodeCase{"upper_case", std::string("ENG")},
                                           CodeCase{"mixed_case", std::string("Fa")},
                                           CodeCase{"padded", std::string(" rus")},
                                           CodeCase{"trailing_blank", std::string("ger ")},
                                           CodeCase{"other_language", std::string("ar")},
                                           CodeCase{"empty", std::string("")}, CodeCase{"an_int", 9}),
                         [](const auto& info) { return std::string(info.param.what); });

// An empty `stored` means the key is never written, which differs from a stored 0.
struct MusicCase {
    const char* what;
    std::optional<Value> stored;
    int music;
};
void PrintTo(const MusicCase& c, std::ostream* os) {
    *os << c.what;
}

class StoredMusic : public AppState, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(StoredMusic, IsReadAtEveryWakeUp) {
    if (GetParam().stored) app.Prefs().Store("music", *GetParam().stored);
    app.Start();
    EXPECT_EQ(ADS::music, GetParam().music);
    // No case stores 7, so the expected value can only come back through a new read at the second
    // wake-up.
    ADS::music = 7;
    LoadMenu();
    EXPECT_EQ(ADS::music, GetParam().music) << "a later instance reads the setting again";
}

// The default 1 covers an absent key and a wrong type, so the string "0" gives 1 and not 0. An int
// passes through unclamped.
INSTANTIATE_TEST_SUITE_P(Values, StoredMusic,
                         ::testing::Values(MusicCase{"absent", std::nullopt, 1}, MusicCase{"off", 0, 0},
                                           MusicCase{"on", 1, 1}, MusicCase{"a_string", std::string("0"), 1},
                                           // Taken as stored: anything but 1 means off.
                                           MusicCase{"negative", -4, -4},
                                           MusicCase{"huge", INT_MAX, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.what); });

// The surviving instance meets a second one. The newcomer applies the stored language and music to
// the class-wide fields, then goes, without touching Instance or the flags.
TEST_F(AppState, SecondLoadOfMenuRemovesTheNewInstanceAndAppliesTheStoreAgain) {
    app.Start();
    auto first = ADS::Instance;
    app.Step();
    // Each flag is moved off its start value, so a reset during the second wake-up would show.
    ADS::isStartPressed = true;
    ADS::PlayerOut = true;
    first->appReady = true;
    app.Prefs().SetString("selectedLanguage", "el");
    app.Prefs().SetInt("music", 0);

    platform::LoadScene("Menu");
    app.Step();
    EXPECT_EQ(menuBuilds, 2);
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(ADS::Instance, first);
    EXPECT_EQ(instances[0], first);
    EXPECT_FALSE(first->IsDestroyed());
    const auto& second = instances[1];
    EXPECT_TRUE(second->IsDestroyed()) << "removed at the end of the frame of its creation";
    EXPECT_EQ(Localizator::activeLanguage, Language::EL);
    EXPECT_EQ(ADS::music, 0);
    EXPECT_TRUE(ADS::isStartPressed);
    EXPECT_TRUE(ADS::PlayerOut);
    EXPECT_TRUE(first->appReady);
    EXPECT_FALSE(second->appReady);

    // Counts root elements by name, since a destroyed component alone would not prove that its
    // element has left the world.
    int appStates = 0;
    for (auto& root : app.World().Roots()) appStates += root->Name() == "AppState";
    EXPECT_EQ(appStates, 1);
}

// Show sets currentScene at once, but the scene follows later: after one step "Menu" is still
// active, after the second "Game" is.
TEST_F(AppState, ShowLoadsTheSceneOneFrameLater) {
    app.Start();
    app.Step();
    ADS::Instance->Show("Game");
    EXPECT_EQ(ADS::currentScene, "Game");
    EXPECT_EQ(platform::ActiveSceneName(), "Menu");
    app.Step();
    EXPECT_EQ(platform::ActiveSceneName(), "Menu") << "the step asks for the load in the next frame";
    EXPECT_EQ(gameBuilds, 0);
    app.Step();
    EXPECT_EQ(platform::ActiveSceneName(), "Game");
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_TRUE(platform::Alive(ADS::Instance)) << "the app-state object survives into the chat";
    app.Step(5);
    EXPECT_EQ(gameBuilds, 1);
}

struct ShowCase {
    const char* what;
    std::vector<std::string> calls;  // within one frame
    int gameBuilds;
};
void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.what;
}

class ShowCalls : public AppState, public ::testing::WithParamInterface<ShowCase> {};

// Each step reads currentScene when it resumes, so the last call of a frame decides for all of them.
TEST_P(ShowCalls, LastNameOfTheFrameDecides) {
    app.Start();
    app.Step();
    // No step runs between the calls, so all of them are pending when the first one resumes.
    for (const auto& scene : GetParam().calls) ADS::Instance->Show(scene);
    EXPECT_EQ(ADS::currentScene, GetParam().calls.back());
    app.Step(4);
    EXPECT_EQ(gameBuilds, GetParam().gameBuilds);
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(platform::ActiveSceneName(), gameBuilds ? "Game" : "Menu");
    EXPECT_EQ(app.Rec().Count("log."), 0) << app.Rec().Dump();
}

// Two calls for "Game" still give one build. An empty last name loads nothing and logs nothing,
// even after a call for "Game".
INSTANTIATE_TEST_SUITE_P(Calls, ShowCalls,
                         ::testing::Values(ShowCase{"empty", {""}, 0},
                                           ShowCase{"game_then_empty", {"Game", ""}, 0},
                                           ShowCase{"empty_then_game", {"", "Game"}, 1},
                                           ShowCase{"game_twice", {"Game", "Game"}, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

class NewGameNotification : public AppState {
protected:
    const auto& Scheduled() { return app.backend.notifications.ScheduledList(); }
};

// The first call stores the id it was given, and the second call finds that id and schedules
// nothing.
TEST_F(NewGameNotification, IsScheduledOnceAndItsIdFlushed) {
    app.Prefs().Store("selectedLanguage", std::string("ger"));
    app.Start();
    ADS::Instance->SendNewGameNotification();
    ADS::Instance->SendNewGameNotification();
    ASSERT_EQ(Scheduled().size(), 1u);
    const auto& s = Scheduled()[0];
    EXPECT_EQ(s.channelId, "velmarine_tarnwick");
    EXPECT_EQ(s.notification.title, "Neues Spiel über Morvelina \U0001F469\U0001F3FB\u200D");
    EXPECT_EQ(s.notification.text, "Sie wartet wieder auf deine Nachricht!");
    // Ten minutes from the backend's clock: 10 * 60 * 1000 = 600000 milliseconds.
    EXPECT_EQ(s.notification.fireTimeMs, app.backend.notifications.localTimeMs + 10 * 60 * 1000);
    // The intent data has to be a JSON object with "action" as its single member; the test fixes
    // the type of the value but not its content.
    const auto intent = nlohmann::json::parse(s.notification.intentData);
    ASSERT_TRUE(intent.is_object());
    EXPECT_EQ(intent.size(), 1u);
    EXPECT_TRUE(intent.at("action").is_string());
    EXPECT_EQ(s.notification.smallIcon, "");
    EXPECT_EQ(s.notification.largeIcon, "");
    EXPECT_FALSE(s.notification.repeatIntervalMs);
    EXPECT_EQ(s.notification.group, "");
    EXPECT_EQ(s.notification.sortKey, "");
    EXPECT_FALSE(s.notification.color);
    EXPECT_EQ(s.notification.number, 0);
    EXPECT_FALSE(s.notification.showTimestamp);
    EXPECT_FALSE(s.notification.shouldAutoCancel);
    // Stored looks at what has reached storage, so an id that was set without a flush would fail
    // here.
    EXPECT_EQ(app.Prefs().Stored("newGameNotificationID"), Value(s.id)) << "flushed at once";
}

// The expected title comes from the same shaper, so the test fixes that shaping is applied, and
// with which flags, rather than the shaped characters.
TEST_F(NewGameNotification, PersianTitleIsShaped) {
    app.Prefs().Store("selectedLanguage", std::string("fa"));
    app.Start();
    ADS::Instance->SendNewGameNotification();
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(
        Scheduled()[0].notification.title,
        app.backend.rtlShaper->Shape("بازی تازه درباره مورولینا \U0001F469\U0001F3FB\u200D", false, true));
}

struct StoredIdCase {
    const char* what;
    std::optional<Value> stored;
    bool schedules;
};
void PrintTo(const StoredIdCase& c, std::ostream* os) {
    *os << c.what;
}

class StoredNotificationId : public NewGameNotification,
                             public ::testing::WithParamInterface<StoredIdCase> {};

TEST_P(StoredNotificationId, DecidesWhetherToSchedule) {
    if (GetParam().stored) app.Prefs().Store("newGameNotificationID", *GetParam().stored);
    app.Start();
    ADS::Instance->SendNewGameNotification();
    EXPECT_EQ(Scheduled().size(), GetParam().schedules ? 1u : 0u);
}

// The sign decides: -1 and INT_MIN allow scheduling, 0 and 3 prevent it. A string reads as the
// default -1, so "5" counts as never scheduled.
INSTANTIATE_TEST_SUITE_P(Ids, StoredNotificationId,
                         ::testing::Values(StoredIdCase{"never", std::nullopt, true},
                                           StoredIdCase{"minus_one", -1, true},
                                           StoredIdCase{"other_negative", INT_MIN, true},
                                           StoredIdCase{"a_string", std::string("5"), true},
                                           StoredIdCase{"opened_from_it", 0, false},
                                           StoredIdCase{"scheduled", 3, false},
                                           StoredIdCase{"huge", INT_MAX, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(NewGameNotification, SurvivesACrashAndCarriesEarlierWrites) {
    app.Start();
    app.Prefs().SetInt("music", 0);  // the music button writes without a flush
    ADS::Instance->SendNewGameNotification();
    // The crash drops unflushed writes, so the music setting can only survive through the flush
    // that stored the id.
    app.Restart(headless::RunEnd::Crash);
    app.Start();
    EXPECT_EQ(ADS::music, 0) << "the notice's flush also wrote the music setting";
    // Taken after the restart, so a schedule call recorded in the first run cannot be mistaken for
    // one of this run.
    const auto mark = app.Rec().Mark();
    ADS::Instance->SendNewGameNotification();
    for (const auto& r : app.Rec().Since(mark)) EXPECT_FALSE(r.starts_with("notify.schedule")) << r;
}

}  // namespace
