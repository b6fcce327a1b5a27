/*
 * Carries out the platform's services on the desktop: resource files, permissions, a class bridge
 * with a simulated camera, notifications, the review flow, sharing and links, pixel reads and the
 * system language. Resource loads search a list of roots, and sprites and clips are remembered
 * through weak references. Permissions and notifications keep their state in INI files, so grants,
 * ids and intent data outlast the program. Requests that need a moment to finish are driven from
 * outside: permissions advance with Tick, notifications with Qt timers, which need a running event
 * loop, and a review launch completes from an overlay callback. Torch changes and review cards go
 * through an Overlay held by reference, which has to outlive the objects made here.
 */
#include "desktop/Services.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#ifdef MORV_DESKTOP_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#endif

#include "desktop/AudioDecode.h"
#include "desktop/Images.h"
#include "desktop/Log.h"

namespace desktop {

using platform::LogLevel;

namespace {
// The length is passed on because a string_view need not end in a zero byte.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

// --- Resources ---

std::string DesktopResources::Find(std::string_view path, std::initializer_list<const char*> exts) const {
    // Roots are the outer loop, so an earlier root beats a better extension: with roots A and B,
    // A/star.jpg is found before B/star.png. Within one root the order of the extensions decides.
    // An empty result means no match.
    for (const auto& root : roots_) {
        for (const char* ext : exts) {
            std::string file = root + "/" + std::string(path) + ext;
            if (QFileInfo::exists(QString::fromStdString(file))) return file;
        }
    }
    return {};
}

// The path comes without an extension, which Find adds. A null result means that the file is
// missing, which is silent, or unreadable, which is logged.
std::shared_ptr<platform::Sprite> DesktopResources::LoadSprite(std::string_view path) {
    // The map does not keep sprites alive. While someone holds the sprite, callers share that one
    // object; once it has expired, lock() gives null and the file is read again, replacing the
    // dead entry below.
    if (auto it = sprites_.find(path); it != sprites_.end())
        if (auto s = it->second.lock()) return s;
    const std::string file = Find(path, {".png", ".jpg", ".jpeg"});
    if (file.empty()) return nullptr;
    // The reader is kept in a variable so that its error text can still be asked for after a
    // failed read.
    QImageReader reader(QString::fromStdString(file));
    QImage image = reader.read();
    if (image.isNull()) {
        Log(LogLevel::Warning,
            "Could not read the picture " + file + ": " + reader.errorString().toStdString());
        return nullptr;
    }
    auto texture = std::make_shared<platform::Texture>(
        image.width(), image.height(),
        image.hasAlphaChannel() ? platform::TextureFormat::RGBA32 : platform::TextureFormat::RGB24);
    texture->sourcePath = file;
    // The image is moved away here, so its size and alpha have to be read before; the code below
    // takes the size from the texture instead.
    SetTextureImage(*texture, std::move(image));
    // The sprite covers the whole texture, with its pivot in the middle.
    auto sprite = platform::Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)},
        {0.5f, 0.5f});
    // The name is the part after the last slash: "ui/icons/star" gives "star", and a path without
    // a slash is kept whole.
    sprite->name =
        std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    sprites_[std::string(path)] = sprite;
    return sprite;
}

// Fills in a clip from the file's header data and its path; no decoded sound is stored here.
// Sharing and expiry work as for sprites.
std::shared_ptr<platform::AudioClip> DesktopResources::LoadAudioClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end())
        if (auto c = it->second.lock()) return c;
    const std::string file = Find(path, {".ogg", ".wav"});
    if (file.empty()) return nullptr;
    AudioInfo info;
    // The rate is a divisor further down, so a file that reports zero or less is refused along
    // with one that cannot be probed.
    if (!ProbeAudio(file, &info) || info.rate <= 0) {
        Log(LogLevel::Warning, "Could not read the sound " + file);
        return nullptr;
    }
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name =
        std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    clip->sourcePath = file;
    clip->frequency = info.rate;
    clip->channels = info.channels;
    // Counts frames, not frames times channels: 96000 frames at a rate of 48000 are 96000 samples
    // and a length of 2 seconds, in mono or stereo.
    clip->samples = static_cast<int>(info.frames);
    clip->length = static_cast<float>(info.frames) / static_cast<float>(info.rate);
    clips_[std::string(path)] = clip;
    return clip;
}

std::shared_ptr<platform::Font> DesktopResources::LoadFont(std::string_view path) {
    return fonts_.Load(path);
}

// --- Permissions ---

DesktopPermissions::DesktopPermissions(std::string file, std::function<void(bool)> focus)
    : file_(std::move(file)), focus_(std::move(focus)) {
    // Restores earlier grants. Keys are percent-encoded because QSettings takes a slash in a key
    // as a group separator, and childKeys() lists just the keys of the current group. Values other
    // than "granted" are ignored.
    QSettings s(QString::fromStdString(file_), QSettings::IniFormat);
    for (const QString& key : s.childKeys())
        if (s.value(key).toString() == QLatin1String("granted"))
            granted_.insert(QUrl::fromPercentEncoding(key.toUtf8()).toStdString());
}

bool DesktopPermissions::HasPermission(std::string_view permission) {
    return granted_.count(permission) > 0;
}

// Queues the permission and returns at once; the grant comes from Tick. A permission that is
// already queued or being asked for is not added twice.
void DesktopPermissions::Request(std::string_view permission) {
    if (granted_.count(permission)) return;  // no dialog for what is granted
    for (const auto& list : {&asking_, &requested_})
        for (const auto& p : *list)
            if (p == permission) return;
    requested_.emplace_back(permission);
}

// Plays a permission dialog over two ticks. The first moves the queued requests to asking_ and
// reports lost focus; the next grants them and reports focus regained. The granting block has to
// come first, or a request would be granted in the tick that opened its dialog.
void DesktopPermissions::Tick() {
    if (!asking_.empty()) {
        QSettings s(QString::fromStdString(file_), QSettings::IniFormat);
        for (const auto& p : asking_) {
            granted_.insert(p);
            s.setValue(QString::fromLatin1(QUrl::toPercentEncoding(Q(p))), QStringLiteral("granted"));
            LogOnce("permission-" + p, "Permission " + p + " granted");
        }
        s.sync();
        // By the time the focus callback runs, the grants are in memory and on disk and the list
        // is empty, so a HasPermission call made from it sees them. A request made from it joins
        // requested_ and is taken up by the block below in this same tick.
        asking_.clear();
        if (focus_) focus_(true);
    }
    if (!requested_.empty()) {
        asking_ = std::move(requested_);
        // A moved-from vector has no guaranteed contents, so it is emptied explicitly before new
        // requests are added.
        requested_.clear();
        if (focus_) focus_(false);
    }
}

// --- Bridge ---

namespace {
// Camera settings reduced to the flash mode. The mode is stored as given, without a check against
// known names; LegacyCamera reacts to "torch".
class CameraParameters final : public platform::BridgeObject {
public:
    std::shared_ptr<platform::BridgeObject> Call(std::string_view method,
                                                 const std::vector<platform::BoxedValue>& args) override {
        if (method == "setFlashMode" && args.size() == 1 && std::holds_alternative<std::string>(args[0])) {
            flashMode = std::get<std::string>(args[0]);
            return nullptr;
        }
        Log(LogLevel::Warning,
            "android.hardware.Camera.Parameters has no method " + std::string(method) + " here");
        return nullptr;
    }
    std::string flashMode = "off";
};

// Stands in for an opened camera and shows the torch as a flash of the overlay. Parameters are
// copied both on the way out and on the way in, so changing a parameters object has no effect
// until it is passed to setParameters.
class LegacyCamera final : public platform::BridgeObject {
public:
    explicit LegacyCamera(Overlay& overlay) : overlay_(overlay) {}
    std::shared_ptr<platform::BridgeObject> Call(std::string_view method,
                                                 const std::vector<platform::BoxedValue>& args) override {
        // Release is final: later calls, a second release included, are logged and return null.
        if (released_) {
            Log(LogLevel::Warning, "android.hardware.Camera." + std::string(method) + " after release");
            return nullptr;
        }
        if (method == "getParameters") {
            if (!parameters_) parameters_ = std::make_shared<CameraParameters>();
            auto copy = std::make_shared<CameraParameters>(*parameters_);
            return copy;
        }
        if (method == "setParameters") {
            auto p =
                args.size() == 1 && std::holds_alternative<std::shared_ptr<platform::BridgeObject>>(args[0])
                    ? std::dynamic_pointer_cast<CameraParameters>(
                          std::get<std::shared_ptr<platform::BridgeObject>>(args[0]))
                    : nullptr;
            if (!p) {
                Log(LogLevel::Warning, "android.hardware.Camera.setParameters needs camera parameters");
                return nullptr;
            }
            // Compared before parameters_ is replaced, so the overlay flashes on the change to
            // "torch" and not on each call: off, torch, torch, off, torch flashes twice. Before
            // any parameters exist, the torch counts as off.
            const bool wasOn = parameters_ && parameters_->flashMode == "torch";
            parameters_ = std::make_shared<CameraParameters>(*p);
            if (parameters_->flashMode == "torch" && !wasOn) overlay_.Flash();
            return nullptr;
        }
        // Accepted without effect, so that callers that run a preview for the torch get no
        // warning.
        if (method == "startPreview" || method == "stopPreview") return nullptr;
        if (method == "release") {
            released_ = true;
            return nullptr;
        }
        Log(LogLevel::Warning, "android.hardware.Camera has no method " + std::string(method) + " here");
        return nullptr;
    }

private:
    Overlay& overlay_;
    std::shared_ptr<CameraParameters> parameters_;
    bool released_ = false;
};
}  // namespace

// Knows one static call, opening the camera with no argument or with the int 0, and makes a new
// camera object each time. Anything else is logged and gives null.
std::shared_ptr<platform::BridgeObject> DesktopBridge::CallStatic(
    std::string_view className, std::string_view method, const std::vector<platform::BoxedValue>& args) {
    if (className == "android.hardware.Camera" && method == "open") {
        const bool first = args.empty() || (args.size() == 1 && std::holds_alternative<int>(args[0]) &&
                                            std::get<int>(args[0]) == 0);
        if (first) return std::make_shared<LegacyCamera>(overlay_);
        Log(LogLevel::Warning, "android.hardware.Camera.open: only camera 0 has a torch here");
        return nullptr;
    }
    Log(LogLevel::Warning,
        "No class bridge for " + std::string(className) + "." + std::string(method) + " on the desktop");
    return nullptr;
}

// --- Notifications ---

DesktopNotifications::DesktopNotifications(std::string file, std::optional<int> openedId)
    : file_(std::move(file)), openedId_(openedId) {}

DesktopNotifications::~DesktopNotifications() = default;

// Channels are unique by id: registering a known id replaces its data in place and is not logged
// again.
void DesktopNotifications::RegisterChannel(const platform::NotificationChannel& channel) {
    for (auto& c : channels_) {
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    }
    channels_.push_back(channel);
    Log(LogLevel::Info, "Notification channel " + channel.id + " (" + channel.name + ") registered");
}

// Stores the intent data under a new id and starts a timer that shows the notification. The
// returned id is the key by which LastOpened finds the intent data, possibly in a later run.
int DesktopNotifications::Schedule(const platform::Notification& n, const std::string& channelId) {
    QSettings s(QString::fromStdString(file_), QSettings::IniFormat);
    const int id = s.value(QStringLiteral("nextId"), 1).toString().toInt();
    // The counter is kept in the file, so ids go on across runs: a missing entry gives id 1 and
    // stores "2" for the next call.
    s.setValue(QStringLiteral("nextId"), QString::number(id + 1));
    s.setValue(QStringLiteral("intent/") + QString::number(id), Q(n.intentData));
    s.setValue(QStringLiteral("channel/") + QString::number(id), Q(channelId));
    s.sync();

    // Shown while the program runs; one due later than that is not shown (there is no system
    // scheduler on the desktop).
    const std::int64_t wait = n.fireTimeMs - LocalTimeNowMs();
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(!n.repeatIntervalMs);
    timer->setTimerType(Qt::CoarseTimer);
    QTimer* raw = timer.get();
    // The notification is copied into the callback, since the caller's object may be gone when the
    // timer fires. The first timeout follows the wait, later ones the repeat interval: due in 10
    // seconds and repeating hourly, the timer starts with 10000 ms and changes to 3600000 ms after
    // the first showing.
    QObject::connect(raw, &QTimer::timeout, raw, [this, n, raw] {
        Show(n);
        if (n.repeatIntervalMs && *n.repeatIntervalMs > 0)
            raw->setInterval(static_cast<int>(std::min<std::int64_t>(*n.repeatIntervalMs, INT32_MAX)));
    });
    // A time already past gives a negative wait, which becomes 0, so the notification shows on the
    // next pass of the event loop instead of inside this call.
    raw->start(static_cast<int>(std::clamp<std::int64_t>(wait, 0, INT32_MAX)));
    timers_.push_back(std::move(timer));
    return id;
}

void DesktopNotifications::Show(const platform::Notification& n) {
#ifdef MORV_DESKTOP_DBUS
    // A session bus only where one is announced: asking for one otherwise may start a helper.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        LogOnce("no-session-bus", "No session bus: notifications are not shown");
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        LogOnce("no-session-bus", "No session bus: notifications are not shown");
        return;
    }
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The order and types follow the Notify signature: program name, id to replace (0 for none,
    // and unsigned), icon, title, body, actions, hints, and a timeout of -1, which leaves the
    // duration to the notification server.
    m << QStringLiteral("Morvelina 2") << 0u << QString() << Q(n.title) << Q(n.text) << QStringList()
      << QVariantMap() << -1;
    // Sent without waiting for the reply, so a slow server does not hold up the caller; the reply,
    // and with it an error, is dropped.
    bus.asyncCall(m);
#else
    (void)n;
    LogOnce("no-session-bus", "Built without D-Bus: notifications are not shown");
#endif
}

// Gives nothing unless the program was handed an opened id. An id without a stored entry still
// gives a result, with empty intent data.
std::optional<platform::OpenedNotification> DesktopNotifications::LastOpened() {
    if (!openedId_) return std::nullopt;
    QSettings s(QString::fromStdString(file_), QSettings::IniFormat);
    return platform::OpenedNotification{
        *openedId_,
        s.value(QStringLiteral("intent/") + QString::number(*openedId_)).toString().toStdString()};
}

// Milliseconds since the epoch shifted by the zone's offset, so the value reads as local wall
// time: at UTC+2 it is 7200000 above the UTC value. Schedule subtracts it from fireTimeMs, which
// therefore has to be on the same local scale.
std::int64_t DesktopNotifications::LocalTimeNowMs() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.toMSecsSinceEpoch() + static_cast<std::int64_t>(now.offsetFromUtc()) * 1000;
}

// --- Review ---

namespace {
class DesktopReviewClient final : public platform::ReviewClient {
public:
    explicit DesktopReviewClient(Overlay& overlay) : overlay_(overlay) {}
    std::shared_ptr<platform::ReviewInfoRequest> RequestReviewFlow() override {
        auto op = std::make_shared<platform::ReviewInfoRequest>();
        auto info = std::make_shared<platform::ReviewInfo>();
        info->token = ++tokens_;
        // Completed before it is returned, so the caller gets a finished request and need not wait
        // for a callback.
        op->Complete(platform::ReviewErrorCode::NoError, info);
        return op;
    }
    std::shared_ptr<platform::ReviewLaunch> LaunchReviewFlow(
        const std::shared_ptr<platform::ReviewInfo>& info) override {
        auto op = std::make_shared<platform::ReviewLaunch>();
        // Without info from a review request no card is shown, and the launch is returned already
        // failed.
        if (!info) {
            op->Complete(platform::ReviewErrorCode::InternalError, false);
            return op;
        }
        // The flow ends when the reader closes the card; what they chose is not told.
        std::weak_ptr<platform::ReviewLaunch> weak = op;
        // The overlay's callback holds the launch weakly, so a waiting card does not keep it
        // alive. If the caller has dropped it, closing the card does nothing.
        overlay_.ShowReviewCard([weak] {
            if (auto o = weak.lock()) o->Complete(platform::ReviewErrorCode::NoError, true);
        });
        return op;
    }

private:
    Overlay& overlay_;
    int tokens_ = 0;
};
}  // namespace

std::shared_ptr<platform::ReviewClient> DesktopReview::CreateClient() {
    return std::make_shared<DesktopReviewClient>(overlay_);
}

// --- Share and links ---

namespace {
// True means that the link was handed over or the opener was started, not that a program managed
// to show it.
bool OpenWithDesktop(const QUrl& url) {
    if (QDesktopServices::openUrl(url)) return true;
    // Platforms without desktop services (offscreen) still have the desktop's opener.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && QProcess::startDetached(opener, {url.toString(QUrl::FullyEncoded)});
}
}  // namespace

// Opens the first listed file that exists and stops there; missing ones are logged and passed
// over. Subject and text go to the log, which is all that happens when no file is found.
void DesktopShare::Share(const platform::ShareRequest& request) {
    std::string note;
    if (request.subject) note += " subject \"" + *request.subject + "\"";
    if (request.text) note += " text \"" + *request.text + "\"";
    for (const auto& f : request.files) {
        if (!QFileInfo::exists(QString::fromStdString(f))) {
            Log(LogLevel::Warning, "Share: no file " + f);
            continue;
        }
        Log(LogLevel::Info, "Share " + f + note);
        if (!OpenWithDesktop(QUrl::fromLocalFile(QString::fromStdString(f))))
            LogOnce("no-opener", "No desktop program opens shared files");
        return;
    }
    Log(LogLevel::Info, "Share" + note);
}

void DesktopLinks::OpenURL(std::string_view url) {
    const QUrl u(Q(url));
    // A bare word such as "page" parses as a valid relative URL, so validity is not enough and a
    // scheme is required as well.
    if (!u.isValid() || u.scheme().isEmpty()) {
        Log(LogLevel::Warning, "Not a link: " + std::string(url));
        return;
    }
    Log(LogLevel::Info, "Open link " + std::string(url));
    if (!OpenWithDesktop(u)) LogOnce("no-url-opener", "No desktop program opens links");
}

// --- Screen capture ---

std::vector<platform::Color32> FrameCapture::ReadPixels(int x, int y, int width, int height) {
    // Starts out as opaque black, and pixels outside the frame stay that way, so the result has
    // width times height entries even when the area lies partly or wholly off the frame or there
    // is no frame. A negative size counts as 0 and gives an empty result.
    std::vector<platform::Color32> out(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height),
                                       platform::Color32{0, 0, 0, 255});
    if (!frame_ || frame_->isNull() || width <= 0 || height <= 0) return out;
    const QImage& f = *frame_;
    const int H = f.height(), W = f.width();
    for (int row = 0; row < height; ++row) {
        const int sy = y + row;  // screen row from the bottom
        if (sy < 0 || sy >= H) continue;
        const auto* line = reinterpret_cast<const QRgb*>(f.constScanLine(H - 1 - sy));
        for (int col = 0; col < width; ++col) {
            const int sx = x + col;
            if (sx < 0 || sx >= W) continue;
            // The frame's colours are taken as premultiplied and are divided by alpha again: red
            // 64 at alpha 128 becomes about 128. The alpha itself is then dropped and written as
            // 255.
            const QRgb p = qUnpremultiply(line[sx]);
            out[static_cast<std::size_t>(row) * width + col] = {static_cast<std::uint8_t>(qRed(p)),
                                                                static_cast<std::uint8_t>(qGreen(p)),
                                                                static_cast<std::uint8_t>(qBlue(p)), 255};
        }
    }
    return out;
}

// --- System language ---

namespace {
// Maps by language and ignores the country, so de_AT and de_DE both give German. Languages without
// a case, the "C" locale among them, give Unknown.
platform::SystemLanguage LanguageOf(const QLocale& locale) {
    using L = platform::SystemLanguage;
    switch (locale.language()) {
        case QLocale::Afrikaans:
            return L::Afrikaans;
        case QLocale::Arabic:
            return L::Arabic;
        case QLocale::Basque:
            return L::Basque;
        case QLocale::Belarusian:
            return L::Belarusian;
        case QLocale::Bulgarian:
            return L::Bulgarian;
        case QLocale::Catalan:
            return L::Catalan;
        case QLocale::Chinese:
            // Chinese is split by script, which QLocale derives from the country when the name has
            // none: zh_TW is Traditional and zh_CN Simplified.
            switch (locale.script()) {
                case QLocale::SimplifiedHanScript:
                    return L::ChineseSimplified;
                case QLocale::TraditionalHanScript:
                    return L::ChineseTraditional;
                default:
                    return L::Chinese;
            }
        case QLocale::Czech:
            return L::Czech;
        case QLocale::Danish:
            return L::Danish;
        case QLocale::Dutch:
            return L::Dutch;
        case QLocale::English:
            return L::English;
        case QLocale::Estonian:
            return L::Estonian;
        case QLocale::Faroese:
            return L::Faroese;
        case QLocale::Finnish:
            return L::Finnish;
        case QLocale::French:
            return L::French;
        case QLocale::German:
            return L::German;
        case QLocale::Greek:
            return L::Greek;
        case QLocale::Hebrew:
            return L::Hebrew;
        case QLocale::Hungarian:
            return L::Hungarian;
        case QLocale::Icelandic:
            return L::Icelandic;
        case QLocale::Indonesian:
            return L::Indonesian;
        case QLocale::Italian:
            return L::Italian;
        case QLocale::Japanese:
            return L::Japanese;
        case QLocale::Korean:
            return L::Korean;
        case QLocale::Latvian:
            return L::Latvian;
        case QLocale::Lithuanian:
            return L::Lithuanian;
        // Both written forms share the platform's single Norwegian value.
        case QLocale::NorwegianBokmal:
        case QLocale::NorwegianNynorsk:
            return L::Norwegian;
        case QLocale::Polish:
            return L::Polish;
        case QLocale::Portuguese:
            return L::Portuguese;
        case QLocale::Romanian:
            return L::Romanian;
        case QLocale::Russian:
            return L::Russian;
        // Three Qt languages fold into one platform value, so the result cannot be turned back
        // into the exact locale.
        case QLocale::Serbian:
        case QLocale::Croatian:
        case QLocale::Bosnian:
            return L::SerboCroatian;
        case QLocale::Slovak:
            return L::Slovak;
        case QLocale::Slovenian:
            return L::Slovenian;
        case QLocale::Spanish:
            return L::Spanish;
        case QLocale::Swedish:
            return L::Swedish;
        case QLocale::Thai:
            return L::Thai;
        case QLocale::Turkish:
            return L::Turkish;
        case QLocale::Ukrainian:
            return L::Ukrainian;
        case QLocale::Vietnamese:
            return L::Vietnamese;
        default:
            return L::Unknown;
    }
}
}  // namespace

// A name that QLocale cannot parse becomes the "C" locale and so gives Unknown instead of failing.
platform::SystemLanguage LanguageOfLocale(const std::string& name) {
    return LanguageOf(QLocale(QString::fromStdString(name)));
}

platform::SystemLanguage LocaleLanguage::Get() {
    return LanguageOf(QLocale::system());
}

}  // namespace desktop
