/*
 * Stores preferences through QSettings and reads and writes files in the data folder. Each
 * preference lives under "int/" or "string/" plus its escaped key, and a setter removes the key
 * from the other section, so a key holds one type at a time. ResolveDataDir picks and creates the
 * folder, and DesktopFiles creates its folder again on request.
 */
#include "desktop/Prefs.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include "desktop/Log.h"

namespace desktop {

namespace {
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// QSettings takes '/' as a section separator; keys are stored with '%' and '/' escaped.
QString Escaped(std::string_view key) {
    QString k = Q(key);
    // '%' has to go first, or the '%' signs added by the next lines would be escaped again: "a/b"
    // becomes "a%2Fb", not "a%252Fb".
    k.replace(QLatin1Char('%'), QLatin1String("%25"));
    k.replace(QLatin1Char('/'), QLatin1String("%2F"));
    k.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return k;
}
QString IntKey(std::string_view key) {
    return QLatin1String("int/") + Escaped(key);
}
QString StringKey(std::string_view key) {
    return QLatin1String("string/") + Escaped(key);
}
}  // namespace

SettingsPrefs::SettingsPrefs(const std::string& file)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(file), QSettings::IniFormat)) {}

SettingsPrefs::~SettingsPrefs() = default;

int SettingsPrefs::GetInt(std::string_view key, int defaultValue) {
    const QVariant v = settings_->value(IntKey(key));
    if (!v.isValid()) return defaultValue;
    bool ok = false;
    // The value goes through a string, the form SetInt stores. Text that is not a whole number in
    // int range, as after an edit by hand, gives the default.
    const int n = v.toString().toInt(&ok);
    return ok ? n : defaultValue;
}

std::string SettingsPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const QVariant v = settings_->value(StringKey(key));
    if (!v.isValid()) return std::string(defaultValue);
    return v.toString().toStdString();
}

bool SettingsPrefs::HasKey(std::string_view key) {
    return settings_->contains(IntKey(key)) || settings_->contains(StringKey(key));
}

void SettingsPrefs::SetInt(std::string_view key, int value) {
    // Without this, GetString would still find the old text after the key became a number.
    settings_->remove(StringKey(key));
    settings_->setValue(IntKey(key), QString::number(value));
}

void SettingsPrefs::SetString(std::string_view key, std::string_view value) {
    settings_->remove(IntKey(key));
    settings_->setValue(StringKey(key), Q(value));
}

void SettingsPrefs::DeleteKey(std::string_view key) {
    settings_->remove(IntKey(key));
    settings_->remove(StringKey(key));
}

void SettingsPrefs::Flush() {
    // sync writes pending changes and also picks up changes other programs made to the file. A
    // failure is logged, not returned.
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        Log(platform::LogLevel::Error,
            "Could not write preferences to " + settings_->fileName().toStdString());
}

std::string DesktopFiles::PersistentDataPath() {
    // mkpath succeeds when the folder exists, so calling this repeatedly does no harm and brings
    // back a folder deleted meanwhile.
    QDir().mkpath(QString::fromStdString(dataDir_));
    return dataDir_;
}

bool DesktopFiles::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // QSaveFile writes to a temporary file and replaces the target in commit. Returning before
    // that drops the temporary file and leaves the old contents in place.
    QSaveFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (!bytes.empty() && f.write(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return false;
    return f.commit();
}

std::optional<std::vector<std::uint8_t>> DesktopFiles::ReadAllBytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    // A file that cannot be opened gives nothing, while an empty file gives an empty vector.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = f.readAll();
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

std::string ResolveDataDir(const std::string& requested) {
    QString dir = QString::fromStdString(requested);
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (dir.isEmpty()) dir = QDir::homePath() + QLatin1String("/.local/share");
        dir += QLatin1String("/morvelina2");
    }
    // A relative folder is fixed against the current directory now, so a later change of directory
    // does not move it.
    dir = QDir(dir).absolutePath();
    // The path is returned even when the folder could not be created; the caller learns of it only
    // through the log.
    if (!QDir().mkpath(dir))
        Log(platform::LogLevel::Error, "Could not create the data folder " + dir.toStdString());
    return dir.toStdString();
}

}  // namespace desktop
