/*
 * Writes lines with a level to standard error; StderrLog, LogOnce and the Qt message handler all
 * end in Log. LogOnce keeps a process-wide set of the keys it has seen, behind a mutex. The Qt
 * handler picks the level from the message type and sends warnings that match a word list through
 * LogOnce.
 */
#include "desktop/Log.h"

#include <cstdio>

#include <QString>
#include <QtGlobal>

namespace desktop {

namespace {
const char* LevelName(platform::LogLevel level) {
    switch (level) {
        case platform::LogLevel::Info:
            return "info";
        case platform::LogLevel::Warning:
            return "warning";
        case platform::LogLevel::Error:
            return "error";
    }
    // A value outside the named levels leaves the switch and is written as info.
    return "info";
}
}  // namespace

void Log(platform::LogLevel level, std::string_view message) {
    // One write per line, so that lines of other threads (audio) never interleave inside a line.
    std::string line = "[";
    line += LevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void StderrLog::Write(platform::LogLevel level, std::string_view message) {
    Log(level, message);
}

void LogOnce(std::string_view key, std::string_view message) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    {
        std::lock_guard lock(mutex);
        // emplace reports false for a key already in the set. The lock covers just this test, not
        // the write that follows.
        if (!seen.emplace(key).second) return;
    }
    Log(platform::LogLevel::Info, message);
}

void InstallQtMessageHandler() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        static const char* const kQuiet[] = {"pa_context_connect", "XDG_RUNTIME_DIR", "PulseAudio", "sensor",
                                             "org.freedesktop",    "D-Bus",           "DBus"};
        const std::string message = text.toStdString();
        switch (type) {
            case QtDebugMsg:
                return;
            case QtInfoMsg:
                Log(platform::LogLevel::Info, message);
                return;
            case QtWarningMsg:
                // The whole message is the key, so two quiet warnings that differ in one character
                // are each written.
                for (const char* q : kQuiet)
                    if (text.contains(QLatin1String(q), Qt::CaseInsensitive))
                        return LogOnce(message, message);
                Log(platform::LogLevel::Warning, message);
                return;
            case QtCriticalMsg:
            // Qt ends the program itself once the handler returns from a fatal message.
            case QtFatalMsg:
                Log(platform::LogLevel::Error, message);
                return;
        }
    });
}

}  // namespace desktop
