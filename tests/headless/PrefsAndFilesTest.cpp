/*
 * Exercises the headless preferences, the headless file access and the joining of paths. The
 * preferences tests apply a few writes, deletes and flushes to a fresh store, then compare what
 * reads return with what storage holds; how the run ends decides whether unflushed changes get
 * there. The file test works in a real temporary folder that lives only as long as the object that
 * made it. A Recorder passed to each backend object collects the calls, and the file test checks
 * that log as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "headless/HeadlessPrefs.h"
#include "headless/HeadlessScreen.h"
#include "platform/Files.h"

namespace {

using headless::HeadlessPrefs;
using headless::Recorder;

TEST(HeadlessPrefs, OnlyWhatWasFlushedOutlivesACrash) {
    enum class End { Close, Crash };
    struct Case {
        const char* name;
        std::function<void(HeadlessPrefs&)> run;
        End end;
        std::optional<int> expected;  // value of "k" in storage afterwards; empty: absent
    };
    // Store puts the value straight into storage, with no flush needed: the "deleted, crash" case
    // below relies on finding this 1 again.
    auto seeded = [](HeadlessPrefs& p) { p.Store("k", 1); };
    const std::vector<Case> cases = {
        {"written, crash", [](auto& p) { p.SetInt("k", 5); }, End::Crash, std::nullopt},
        {"written, normal close", [](auto& p) { p.SetInt("k", 5); }, End::Close, 5},
        {"written and flushed, crash",
         [](auto& p) {
             p.SetInt("k", 5);
             p.Flush();
         },
         End::Crash, 5},
        {"rewritten after the flush, crash",
         [](auto& p) {
             p.SetInt("k", 5);
             p.Flush();
             // The 6 is still pending at the crash, so storage keeps the flushed 5.
             p.SetInt("k", 6);
         },
         End::Crash, 5},
        {"a flush of another key carries this one too",
         [](auto& p) {
             p.SetInt("k", 5);
             p.SetString("other", "x");
             // Flush takes no key: it writes out all pending changes, not just the last one made.
             p.Flush();
         },
         End::Crash, 5},
        {"deleted, crash",
         [&](auto& p) {
             seeded(p);
             // A deletion is pending like a write. Without a flush the crash drops it and the
             // seeded 1 is still there.
             p.DeleteKey("k");
         },
         End::Crash, 1},
        {"deleted and flushed, crash",
         [&](auto& p) {
             seeded(p);
             p.DeleteKey("k");
             p.Flush();
         },
         End::Crash, std::nullopt},
        {"deleted then written again, flushed",
         [&](auto& p) {
             seeded(p);
             p.DeleteKey("k");
             // The later write must replace the pending deletion. If both were kept and the
             // deletion applied last, the flush would leave the key absent instead of 3.
             p.SetInt("k", 3);
             p.Flush();
         },
         End::Crash, 3},
    };
    for (auto& c : cases) {
        Recorder rec;
        HeadlessPrefs prefs(rec);
        c.run(prefs);
        if (c.end == End::Crash)
            prefs.SimulateCrash();
        else
            prefs.Close();
        auto stored = prefs.Stored("k");
        EXPECT_EQ(stored.has_value(), c.expected.has_value()) << c.name;
        // A mismatch in presence is already reported above, and EXPECT does not end the test, so
        // both sides are checked before they are dereferenced.
        if (stored && c.expected) {
            EXPECT_EQ(std::get<int>(*stored), *c.expected) << c.name;
        }
        // What a new run reads is what storage holds.
        EXPECT_EQ(prefs.HasKey("k"), c.expected.has_value()) << c.name;
    }
}

TEST(HeadlessPrefs, ReadsSeeWritesAtOnceAndTheOtherTypeGivesTheDefault) {
    Recorder rec;
    HeadlessPrefs prefs(rec);
    prefs.Store("storedInt", 4);
    prefs.SetString("pendingString", "abc");
    prefs.SetInt("pendingInt", 9);
    prefs.Store("deleted", 2);
    // Storage still holds 2 here, as nothing was flushed. The pending deletion has to hide it, so
    // reads give the default and HasKey is false.
    prefs.DeleteKey("deleted");
    struct Case {
        const char* key;
        int intDefault;
        int expectedInt;
        const char* stringDefault;
        const char* expectedString;
        bool present;
    };
    // A key of the other type counts as present but reads as the caller's default: GetInt on
    // "pendingString" gives 7, not an error or a converted number.
    const std::vector<Case> cases = {
        {"storedInt", -1, 4, "d", "d", true},      {"pendingInt", -1, 9, "d", "d", true},
        {"pendingString", 7, 7, "d", "abc", true}, {"deleted", -1, -1, "d", "d", false},
        {"missing", -1, -1, "", "", false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(prefs.GetInt(c.key, c.intDefault), c.expectedInt) << c.key;
        EXPECT_EQ(prefs.GetString(c.key, c.stringDefault), c.expectedString) << c.key;
        EXPECT_EQ(prefs.HasKey(c.key), c.present) << c.key;
    }
    EXPECT_EQ(prefs.GetInt("pendingString"), 0);
    EXPECT_EQ(prefs.GetString("storedInt"), "");
}

TEST(HeadlessFiles, WritesIntoItsOwnFolderFailsOnRequestAndCleansUp) {
    Recorder rec;
    // Declared outside the inner block so that the path can still be checked after the
    // HeadlessFiles object is gone.
    std::string folder;
    {
        headless::HeadlessFiles files(rec);
        folder = files.PersistentDataPath();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        const std::string path = platform::PathCombine(folder, "shot.png");
        ASSERT_TRUE(files.WriteAllBytes(path, {1, 2, 3}));
        ASSERT_TRUE(files.WriteAllBytes(path, {4}));  // replaces the file
        EXPECT_EQ(files.ReadAllBytes(path), (std::vector<std::uint8_t>{4}));

        // From here on writes report failure and leave no file behind, yet they are still logged,
        // under a different name.
        files.failWrites = true;
        const std::string other = platform::PathCombine(folder, "other.png");
        EXPECT_FALSE(files.WriteAllBytes(other, {1}));
        EXPECT_FALSE(std::filesystem::exists(other));
        EXPECT_FALSE(files.ReadAllBytes(other).has_value());
        EXPECT_EQ(rec.All(), (std::vector<std::string>{"file.write shot.png", "file.write shot.png",
                                                       "file.write-failed other.png"}));

        // Both objects are alive at once, so their folders must differ or one would remove the
        // other's files.
        headless::HeadlessFiles second(rec);
        EXPECT_NE(second.PersistentDataPath(), folder);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(PathCombine, JoinsWithOneSeparator) {
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // A slash is added only where one is missing, an empty folder adds none, and an absolute name
    // replaces the folder altogether.
    const std::vector<Case> cases = {
        {"/data", "shot.png", "/data/shot.png"},
        {"/data/", "shot.png", "/data/shot.png"},
        {"", "shot.png", "shot.png"},
        {"/data", "/abs/shot.png", "/abs/shot.png"},
    };
    for (auto& c : cases)
        EXPECT_EQ(platform::PathCombine(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

}  // namespace
