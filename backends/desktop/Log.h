#pragma once

#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace desktop {

// The platform log: one line per message on standard error, with its level.
class StderrLog final : public platform::ILog {
public:
    void Write(platform::LogLevel level, std::string_view message) override;
};

// Writes to standard error directly, for the backend's own lines (also before a World exists).
void Log(platform::LogLevel level, std::string_view message);
// An info line that is written once per run, however often its case comes up (missing hardware).
void LogOnce(std::string_view key, std::string_view message);
// Routes Qt's own messages into this log. Qt's complaints about hardware or services that are
// simply missing (no sound server, no runtime folder) are the quiet path: info, once each.
void InstallQtMessageHandler();

}  // namespace desktop
