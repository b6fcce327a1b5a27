/*
 * Writes messages at three levels to a log service; the free functions spare callers from passing
 * a level.
 */
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class ILog {
public:
    virtual ~ILog() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

}  // namespace platform
