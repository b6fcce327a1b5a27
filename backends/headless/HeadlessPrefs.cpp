/*
 * Keeps preferences in two layers, with writes gathering in pending_ until Flush or Close moves
 * them into stored_. Reads go through Lookup, which lets a pending entry hide the stored one. A
 * deletion is itself a pending entry without a value, so it can hide a stored key before storage
 * changes.
 */
#include "headless/HeadlessPrefs.h"

namespace headless {

const HeadlessPrefs::Value* HeadlessPrefs::Lookup(std::string_view key) const {
    // A pending deletion must end the search here; falling through would bring the stored value
    // back.
    if (auto p = pending_.find(key); p != pending_.end()) return p->second ? &*p->second : nullptr;
    if (auto s = stored_.find(key); s != stored_.end()) return &s->second;
    return nullptr;
}

void HeadlessPrefs::Write(std::string_view key, std::optional<Value> value) {
    if (frozen_) return;
    if (auto p = pending_.find(key); p != pending_.end())
        p->second = std::move(value);
    else
        pending_.emplace(std::string(key), std::move(value));
}

int HeadlessPrefs::GetInt(std::string_view key, int defaultValue) {
    const Value* v = Lookup(key);
    // A key that holds a string yields the default here, although HasKey reports it as present.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

std::string HeadlessPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* v = Lookup(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool HeadlessPrefs::HasKey(std::string_view key) {
    return Lookup(key) != nullptr;
}

void HeadlessPrefs::SetInt(std::string_view key, int value) {
    Write(key, Value(value));
}

void HeadlessPrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, Value(std::string(value)));
}

void HeadlessPrefs::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

void HeadlessPrefs::Flush() {
    if (frozen_) return;
    rec_.Add("prefs.flush");
    Close();
}

void HeadlessPrefs::Close() {
    // Close can be called without Flush, so it needs its own check; pending changes stay in place
    // while frozen.
    if (frozen_) return;
    for (auto& [key, value] : pending_) {
        if (value)
            stored_[key] = std::move(*value);
        else if (auto s = stored_.find(key); s != stored_.end())
            stored_.erase(s);
    }
    pending_.clear();
}

std::optional<HeadlessPrefs::Value> HeadlessPrefs::Stored(std::string_view key) const {
    if (auto s = stored_.find(key); s != stored_.end()) return s->second;
    return std::nullopt;
}

}  // namespace headless
