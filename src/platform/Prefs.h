#pragma once

#include <string>
#include <string_view>

namespace platform {

// Persistent key-value store of ints and strings. Reads of a missing key, or of a key that holds the
// other type, give the default. Writes are seen at once by later reads; Flush writes every pending
// change to storage.
class IPrefs {
public:
    virtual ~IPrefs() = default;
    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void Flush() = 0;
};

IPrefs& Prefs();

}  // namespace platform
