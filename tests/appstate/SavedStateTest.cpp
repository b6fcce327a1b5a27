// The saved-state table: which writes reach storage at once, and what bad stored data reads as.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "appstate/SavedState.h"
#include "headless/HeadlessApp.h"

namespace {

using Value = headless::HeadlessPrefs::Value;

// Exactly one of the two key pointers is set in each row; the code below tests `intKey` and takes
// `stringKey` when it is null.
struct FlushCase {
    const char* what;
    const saved::IntKey* intKey;
    const saved::StringKey* stringKey;
    bool flushedAtOnce;
};
void PrintTo(const FlushCase& c, std::ostream* os) {
    *os << c.what;
}

class Flushes : public ::testing::TestWithParam<FlushCase> {};

// The value itself does not matter; the tests only ask whether the key is present afterwards.
void Write(const FlushCase& c) {
    if (c.intKey) {
        saved::Set(*c.intKey, 1);
    } else {
        saved::Set(*c.stringKey, "x");
    }
}

// A crash right after the write keeps exactly the flushed keys; a normal close keeps every write.
TEST_P(Flushes, WriteReachesStorageAtOnceOnlyWhereTheTableSaysSo) {
    const FlushCase& c = GetParam();
    const std::string name(c.intKey ? c.intKey->name : c.stringKey->name);
    headless::HeadlessApp app;
    Write(c);
    // A crash throws away what was not flushed, so presence here shows that the write itself
    // flushed.
    app.Restart(headless::RunEnd::Crash);
    EXPECT_EQ(app.Prefs().Stored(name).has_value(), c.flushedAtOnce);

    // Without this, a key flushed in the first half would still be present and the check of the
    // normal close would prove nothing.
    app.Prefs().ClearAll();
    Write(c);
    app.Restart(headless::RunEnd::Close);
    EXPECT_TRUE(app.Prefs().Stored(name).has_value());
}

// A deletion is never flushed by itself: after a crash the value is back.
TEST_P(Flushes, DeletionIsNeverFlushed) {
    const FlushCase& c = GetParam();
    const std::string name(c.intKey ? c.intKey->name : c.stringKey->name);
    headless::HeadlessApp app;
    // Storing directly also gives the unflushed keys a value that survives a crash, so a missing
    // value at the end could only come from the deletion.
    app.Prefs().Store(name, c.intKey ? Value(1) : Value(std::string("x")));
    if (c.intKey) {
        saved::Delete(*c.intKey);
        // The running app sees the deletion at once, while storage still holds the old value.
        EXPECT_FALSE(saved::Has(*c.intKey));
    } else {
        saved::Delete(*c.stringKey);
        EXPECT_FALSE(saved::Has(*c.stringKey));
    }
    app.Restart(headless::RunEnd::Crash);
    EXPECT_TRUE(app.Prefs().Stored(name).has_value());
}

// The expected flags are written out by hand and not read from the keys, so changing whether a key
// is flushed makes a row fail.
INSTANTIATE_TEST_SUITE_P(
    Keys, Flushes,
    ::testing::Values(FlushCase{"selectedLanguage", nullptr, &saved::selectedLanguage, true},
                      FlushCase{"music", &saved::music, nullptr, false},
                      FlushCase{"lastChapter", &saved::lastChapter, nullptr, false},
                      FlushCase{"lastStop", &saved::lastStop, nullptr, false},
                      FlushCase{"help", nullptr, &saved::help, false},
                      FlushCase{"playerName", nullptr, &saved::playerName, false},
                      FlushCase{"appear", &saved::privacyPolicyAppear, nullptr, true},
                      FlushCase{"cancel", &saved::privacyPolicyCancel, nullptr, false},
                      FlushCase{"permissionAsked", &saved::permissionAsked, nullptr, false},
                      FlushCase{"menuHelpRecieved", &saved::menuHelpRecieved, nullptr, true},
                      FlushCase{"newGameNotificationID", &saved::newGameNotificationID, nullptr, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SavedState, AFlushCarriesEveryEarlierWriteToStorage) {
    headless::HeadlessApp app;
    // Neither of these two writes flushes by itself. The language write after them does and takes
    // them along; placed before them, it would leave them to be lost in the crash.
    saved::Set(saved::playerName, "Ilse");
    saved::Set(saved::lastChapter, 3);
    saved::Set(saved::selectedLanguage, "ger");
    app.Restart(headless::RunEnd::Crash);
    EXPECT_EQ(saved::Get(saved::playerName), "Ilse");
    EXPECT_EQ(saved::Get(saved::lastChapter), 3);
    EXPECT_EQ(saved::Get(saved::selectedLanguage), "ger");
}

TEST(SavedState, FreshInstallationReadsTheDefaults) {
    headless::HeadlessApp app;
    EXPECT_FALSE(saved::Has(saved::selectedLanguage));
    EXPECT_EQ(saved::Get(saved::selectedLanguage), "");
    // The second argument replaces the key's own default for this read, so one absent key gives ""
    // to one reader and "eng" to another.
    EXPECT_EQ(saved::Get(saved::selectedLanguage, saved::kVoiceLanguageDefault), "eng");
    EXPECT_EQ(saved::Get(saved::music), 1);
    EXPECT_EQ(saved::Get(saved::help), "need");
    EXPECT_EQ(saved::Get(saved::playerName), "");
    EXPECT_EQ(saved::Get(saved::lastChapter), 0);
    EXPECT_EQ(saved::Get(saved::lastStop), 0);
    EXPECT_EQ(saved::Get(saved::privacyPolicyAppear), 0);
    EXPECT_EQ(saved::Get(saved::privacyPolicyCancel), 0);
    EXPECT_EQ(saved::Get(saved::newGameNotificationID), -1);
    // Reading a default must not store it, or Has would report a choice that nobody made.
    EXPECT_TRUE(app.Prefs().StoredMap().empty());
}

struct BadIntCase {
    const char* what;
    const saved::IntKey* key;
    Value stored;
    int read;
};
void PrintTo(const BadIntCase& c, std::ostream* os) {
    *os << c.what;
}

class BadInt : public ::testing::TestWithParam<BadIntCase> {};

TEST_P(BadInt, ReadsAsADefinedValue) {
    headless::HeadlessApp app;
    app.Prefs().Store(std::string(GetParam().key->name), GetParam().stored);
    EXPECT_EQ(saved::Get(*GetParam().key), GetParam().read);
    EXPECT_TRUE(saved::Has(*GetParam().key)) << "presence is presence, whatever the value";
}

// A string gives the key's default: 1 for music, 0 for the chapter, -1 for the notification id. A
// chapter outside 0 to 6 reads as 0, so 7 is not cut to 6. Music has no range and -2 stays -2.
INSTANTIATE_TEST_SUITE_P(
    Values, BadInt,
    ::testing::Values(BadIntCase{"music_string", &saved::music, std::string("0"), 1},
                      BadIntCase{"music_negative", &saved::music, -2, -2},  // anything but 1 is off
                      BadIntCase{"chapter_string", &saved::lastChapter, std::string("4"), 0},
                      BadIntCase{"chapter_beyond_last", &saved::lastChapter, 7, 0},
                      BadIntCase{"chapter_negative", &saved::lastChapter, -1, 0},
                      BadIntCase{"chapter_huge", &saved::lastChapter, INT_MAX, 0},
                      BadIntCase{"chapter_last", &saved::lastChapter, 6, 6},
                      BadIntCase{"stop_negative", &saved::lastStop, INT_MIN, 0},
                      BadIntCase{"stop_string", &saved::lastStop, std::string("12"), 0},
                      BadIntCase{"appear_string", &saved::privacyPolicyAppear, std::string("1"), 0},
                      BadIntCase{"notification_string", &saved::newGameNotificationID, std::string("3"), -1}),
    [](const auto& info) { return std::string(info.param.what); });

// An int is not turned into text: the stored 42 reads as the default "" and not as "42".
TEST(SavedState, AnIntWhereAStringIsReadGivesTheReadersDefault) {
    headless::HeadlessApp app;
    app.Prefs().Store("selectedLanguage", 1);
    app.Prefs().Store("help", 1);
    app.Prefs().Store("playerName", 42);
    EXPECT_EQ(saved::Get(saved::selectedLanguage), "");
    EXPECT_EQ(saved::Get(saved::selectedLanguage, saved::kVoiceLanguageDefault), "eng");
    EXPECT_EQ(saved::Get(saved::help), "need");
    EXPECT_EQ(saved::Get(saved::playerName), "");
}

}  // namespace
