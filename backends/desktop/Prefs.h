#pragma once

#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/Prefs.h"

class QSettings;

namespace desktop {

// Preferences in an INI file of the data folder. An INI file keeps no types, so ints and strings
// live in their own sections: a read of the other type finds nothing and gives the default.
class SettingsPrefs final : public platform::IPrefs {
public:
    explicit SettingsPrefs(const std::string& file);
    ~SettingsPrefs() override;
    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    bool HasKey(std::string_view key) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Flush() override;

private:
    std::unique_ptr<QSettings> settings_;
};

// Files of the app's data folder.
class DesktopFiles final : public platform::IFiles {
public:
    explicit DesktopFiles(std::string dataDir) : dataDir_(std::move(dataDir)) {}
    std::string PersistentDataPath() override;
    bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) override;

private:
    std::string dataDir_;
};

// The data folder: `requested` when given, else the user's data folder for the app. Created when missing.
std::string ResolveDataDir(const std::string& requested);

}  // namespace desktop
