/*
 * Turns the typed keys into calls on the preference store, with the key's type choosing the int or
 * string accessor. Nothing is cached here, so each read sees the latest write.
 */
#include "appstate/SavedState.h"

#include "platform/Prefs.h"

namespace saved {

namespace {
void Written(Flush flush) {
    // Keys marked Never stay pending until some later flush carries them.
    if (flush == Flush::OnWrite) platform::Prefs().Flush();
}
}  // namespace

int Get(const IntKey& key) {
    const int value = platform::Prefs().GetInt(key.name, key.defaultValue);
    // Both bounds are valid: lastChapter accepts 6, while a stored 7 reads as 0.
    return value < key.minValue || value > key.maxValue ? key.defaultValue : value;
}

std::string Get(const StringKey& key) {
    return platform::Prefs().GetString(key.name, key.defaultValue);
}

std::string Get(const StringKey& key, std::string_view defaultValue) {
    return platform::Prefs().GetString(key.name, defaultValue);
}

bool Has(const IntKey& key) {
    return platform::Prefs().HasKey(key.name);
}
bool Has(const StringKey& key) {
    return platform::Prefs().HasKey(key.name);
}

void Set(const IntKey& key, int value) {
    // The range is not checked on writing, only on reading.
    platform::Prefs().SetInt(key.name, value);
    Written(key.flush);
}

void Set(const StringKey& key, std::string_view value) {
    platform::Prefs().SetString(key.name, value);
    Written(key.flush);
}

void Delete(const IntKey& key) {
    platform::Prefs().DeleteKey(key.name);
}
void Delete(const StringKey& key) {
    platform::Prefs().DeleteKey(key.name);
}

}  // namespace saved
