#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "headless/Recorder.h"
#include "platform/Prefs.h"

namespace headless {

// The preference store with its two states kept apart: what storage holds (it outlives runs) and the
// changes of this run that no flush has carried there yet. Reads see pending changes over storage.
class HeadlessPrefs : public platform::IPrefs {
public:
    using Value = std::variant<int, std::string>;

    explicit HeadlessPrefs(Recorder& recorder) : rec_(recorder) {}

    int GetInt(std::string_view key, int defaultValue = 0) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    bool HasKey(std::string_view key) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Flush() override;  // records "prefs.flush"

    // End of a run. A normal close writes what is pending (the app's own call, Flush, is what is
    // recorded); a crash loses it.
    void Close();
    void SimulateCrash() { pending_.clear(); }
    // While frozen nothing is written or flushed (the process is gone; its teardown must not persist).
    void SetFrozen(bool frozen) { frozen_ = frozen; }

    // Storage as it stands, for tests: an installation's state before a run, and what a run left behind.
    void Store(std::string key, Value value) { stored_[std::move(key)] = std::move(value); }
    std::optional<Value> Stored(std::string_view key) const;
    bool HasPending(std::string_view key) const { return pending_.find(key) != pending_.end(); }
    const std::map<std::string, Value, std::less<>>& StoredMap() const { return stored_; }
    void ClearAll() {
        stored_.clear();
        pending_.clear();
    }

private:
    // The value a read sees: the pending change (a deletion is an empty value), else storage.
    const Value* Lookup(std::string_view key) const;
    void Write(std::string_view key, std::optional<Value> value);

    Recorder& rec_;
    std::map<std::string, Value, std::less<>> stored_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool frozen_ = false;
};

}  // namespace headless
