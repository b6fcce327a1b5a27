#pragma once

#include <climits>
#include <string>
#include <string_view>

// Everything that outlives a run: the keys of the preference store, each with its type, the default
// of its reads, the values that count as valid and whether a write flushes the store at once. Every
// user of the store goes through this table.
//
// Rules that hold for every key:
// - A read gives the stored value, or the key's default when the key has no value, holds the other
//   type, or holds an int outside the key's valid range. Bad stored data never reaches the caller.
// - A write flushes the store when the key says so; a flush writes every pending change, so it also
//   carries earlier unflushed writes (a name, a checkpoint, the music setting) to storage.
// - Deleting never flushes. Nothing clears the whole store; there is no version key.
namespace saved {

enum class Flush { Never, OnWrite };

struct IntKey {
    std::string_view name;
    int defaultValue;
    int minValue;
    int maxValue;
    Flush flush;
};

struct StringKey {
    std::string_view name;
    std::string_view defaultValue;
    Flush flush;
};

// The reader's language code ("eng", "rus", ...). Absent until a language is chosen: presence tells
// the start screen that this is not the first launch. The app-state object reads it with "" and then
// leaves the text language as it is; the voice clips and the voice line read it with
// kVoiceLanguageDefault as the suffix of their resource names.
inline constexpr StringKey selectedLanguage{"selectedLanguage", "", Flush::OnWrite};
inline constexpr std::string_view kVoiceLanguageDefault = "eng";

// The music setting: on exactly when it is 1 (the menu writes only 1 and 0; any other int reads as
// itself, so it is off).
inline constexpr IntKey music{"music", 1, INT_MIN, INT_MAX, Flush::Never};

// Checkpoint: the chapter last opened in the chat (0 to 6) and the index of the first entry not yet
// shown. Both are deleted once a chapter was read to its end; presence decides. A stored entry index
// beyond the chapter's script is the chat's to compare with the script length.
inline constexpr IntKey lastChapter{"lastChapter", 0, 0, 6, Flush::Never};
inline constexpr IntKey lastStop{"lastStop", 0, 0, INT_MAX, Flush::Never};

// Whether the reader has learnt to tap: only kHelpLearnt counts.
inline constexpr StringKey help{"help", "need", Flush::Never};
inline constexpr std::string_view kHelpLearnt = "recieved";

// The reader's name for "{0}" in chat texts; presence decides, "" when absent.
inline constexpr StringKey playerName{"playerName", "", Flush::Never};

// Consent: only 1 counts. The acceptance is flushed at once; a confirmed decline deletes it.
inline constexpr IntKey privacyPolicyAppear{"PrivacyPolicyApplyWindow.Appear", 0, INT_MIN, INT_MAX,
                                            Flush::OnWrite};
inline constexpr IntKey privacyPolicyCancel{"PrivacyPolicyApplyWindow.Cancel", 0, INT_MIN, INT_MAX,
                                            Flush::Never};

// Once-per-installation flags of the launch sequence, stored as 1; only presence is ever tested.
inline constexpr IntKey permissionAsked{"permissionAsked", 0, INT_MIN, INT_MAX, Flush::Never};
inline constexpr IntKey menuHelpRecieved{"menuHelpRecieved", 0, INT_MIN, INT_MAX, Flush::OnWrite};

// The id of the scheduled new-game notification: -1 (or absent, or any negative value) never
// scheduled; 0 or more scheduled before, 0 once the app was opened from it. Both writes flush.
inline constexpr IntKey newGameNotificationID{"newGameNotificationID", -1, INT_MIN, INT_MAX, Flush::OnWrite};

int Get(const IntKey& key);
std::string Get(const StringKey& key);
// For the readers whose default differs from the key's (the voice suffix of "selectedLanguage").
std::string Get(const StringKey& key, std::string_view defaultValue);

bool Has(const IntKey& key);
bool Has(const StringKey& key);

void Set(const IntKey& key, int value);
void Set(const StringKey& key, std::string_view value);

void Delete(const IntKey& key);
void Delete(const StringKey& key);

}  // namespace saved
