/*
 * Runs the program's window and turns Qt's events into frames and input. A timer calls Tick, which
 * lets the backend produce one frame and asks for a repaint; paintEvent then only shows the
 * finished image with the overlay on top. Input handlers convert positions to canvas coordinates
 * and queue them in the world, apart from presses the overlay takes and tilting, which goes to the
 * backend. The ways to end a run meet in Finish, which does its work once. RunApp builds the
 * backend, the world and the window in that order, and the window keeps references to the other
 * two, so they must outlive it.
 */
#include "desktop/Window.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTouchEvent>
#include <QWheelEvent>

#include "platform/Ui.h"

namespace desktop {

namespace {
// Set by SIGINT and SIGTERM: the next frame ends the run as a closed window does.
volatile std::sig_atomic_t g_stopSignal = 0;
// Does no more than set the flag, since little else is allowed inside a signal handler. Tick reads
// it after its frame.
void OnStopSignal(int) {
    g_stopSignal = 1;
}

constexpr float kFixedStep = 1.0f / 60;  // frame time of runs with --frames: the same result every time
constexpr float kLongestFrame = 0.25f;   // a stall (a dragged window, a debugger) is not story time
}  // namespace

PhoneWindow::PhoneWindow(Backend& backend, engine::World& world, const LaunchOptions& options)
    : backend_(backend), world_(world), options_(options) {
    setTitle(QStringLiteral("Morvelina 2"));
    resize(options.windowWidth, options.windowHeight);
    setMinimumSize(QSize(90, 160));
    // Coarse timers may be off by some percent, which would make the frame times uneven.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    // Runs with a frame count draw as fast as they can; the window otherwise follows the display.
    double rate = screen() ? screen()->refreshRate() : 60.0;
    // Written as a negated range so that NaN falls back to 60 as well.
    if (!(rate >= 20 && rate <= 500)) rate = 60.0;
    // Rounded down so that the timer is not slower than the display: 60 Hz gives 16 ms. An
    // interval of 0 fires whenever the event loop has nothing else to do.
    timer_.start(options_.frames > 0 ? 0 : static_cast<int>(std::floor(1000.0 / rate)));
    // The first frame comes as soon as the event loop runs.
    QTimer::singleShot(0, this, [this] { Tick(); });
}

PhoneWindow::~PhoneWindow() = default;

// The largest rectangle of the phone's aspect that fits the window, centred, in Qt's logical
// units. If kAspect were 0.5, a window of 800 x 1000 would first give a height of 1600, which is
// too tall, and so end as 500 x 1000 at x = 150.
QRectF PhoneWindow::ScreenRect() const {
    const double w = width(), h = height();
    double sw = w, sh = w / kAspect;
    if (sh > h) {
        sh = h;
        sw = h * kAspect;
    }
    return {(w - sw) / 2, (h - sh) / 2, sw, sh};
}

// Gives the backend the size in device pixels, at least 1 x 1. Running it before every frame picks
// up a resize or a move to a display with another pixel ratio.
void PhoneWindow::UpdateScreenSize() {
    const QRectF r = ScreenRect();
    const double dpr = devicePixelRatio();
    backend_.SetScreenSize(std::max(1, static_cast<int>(std::lround(r.width() * dpr))),
                           std::max(1, static_cast<int>(std::lround(r.height() * dpr))));
}

// Canvas coordinates are device pixels counted from the bottom left with y upwards. With a screen
// of 360 x 640 at the origin and a ratio of 2, the point (90, 600) becomes (180, 80). Nothing is
// clamped, so points on the black bars fall outside the canvas.
platform::Vector2 PhoneWindow::ToCanvas(QPointF p) const {
    const QRectF r = ScreenRect();
    const double dpr = devicePixelRatio();
    return {static_cast<float>((p.x() - r.x()) * dpr), static_cast<float>((r.bottom() - p.y()) * dpr)};
}

void PhoneWindow::Tick() {
    // A timer call may still be waiting when the run ends, and the world must not run after
    // Shutdown.
    if (finished_) return;
    float dt = kFixedStep;
    if (options_.frames == 0) {
        dt =
            sinceLastFrame_.isValid() ? static_cast<float>(sinceLastFrame_.nsecsElapsed() / 1e9) : kFixedStep;
        // A stall of 2 seconds advances the world by 0.25 seconds only.
        dt = std::clamp(dt, 0.0f, kLongestFrame);
    }
    // Restarted before the frame is made, so the time spent on it counts in the next dt.
    sinceLastFrame_.start();
    UpdateScreenSize();
    backend_.RunFrame(world_, dt);
    ++frames_;

    // Text input goes to a field only while one has the focus.
    const bool focused = !world_.focusedField.expired();
    // The input method is told only of changes. It answers by querying the window, and event()
    // replies from fieldFocused_, so the field has to be set before the update call.
    if (focused != fieldFocused_) {
        fieldFocused_ = focused;
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    }
    update();

    // Tested after the frame, so a quit asked for during it takes effect at once, and a limit of
    // 10 lets the tenth frame be drawn. A count of 0 means no limit.
    const bool done = (options_.frames > 0 && frames_ >= options_.frames) || world_.QuitRequested() ||
                      backend_.App().QuitRequested() || g_stopSignal;
    if (done) Finish();
}

// Reached from Tick, from the close event and from the end of RunApp. The flag is set first, so
// later calls return at once. The screenshot is taken before Shutdown, while the backend is still
// up; a failed save is logged and does not change the exit code.
void PhoneWindow::Finish() {
    if (finished_) return;
    finished_ = true;
    timer_.stop();
    if (!options_.screenshot.empty()) {
        if (!backend_.Composite().save(QString::fromStdString(options_.screenshot), "PNG"))
            Log(platform::LogLevel::Error, "Could not save the screenshot " + options_.screenshot);
    }
    backend_.Shutdown(world_);
    QGuiApplication::quit();
}

void PhoneWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), height()), Qt::black);
    // Before the first Tick there is no frame to show, and the window stays black.
    if (frames_ == 0) return;
    const QRectF screen = ScreenRect();
    // Overlay sizes are given for a screen 1280 units high: at a height of 640 the scale is 0.5.
    const double scale = screen.height() / 1280.0;
    const QRectF at = screen.translated(backend_.GetOverlay().ShakeOffset(scale));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(at, backend_.Frame());
    // Set after the image is drawn: the shaken picture may run over onto the bars, while the
    // overlay is cut at the screen's edge.
    p.setClipRect(screen);
    backend_.GetOverlay().Paint(p, screen, scale);
    if (!firstShown_) {
        firstShown_ = true;
        if (onFirstFrame) onFirstFrame();
    }
}

void PhoneWindow::resizeEvent(QResizeEvent*) {
    update();
}

void PhoneWindow::mousePressEvent(QMouseEvent* e) {
    // A press that the overlay takes is not passed on to the world.
    if (backend_.GetOverlay().Press()) return;
    if (e->button() == Qt::RightButton) {
        // Dragging with the right button tilts the phone and queues no pointer events.
        rightDrag_ = true;
        rightDragStart_ = e->position();
        backend_.Tilt().SetDrag(true);
        return;
    }
    if (e->button() == Qt::LeftButton)
        world_.QueuePointer({engine::PointerPhase::Down, ToCanvas(e->position())});
}

void PhoneWindow::mouseMoveEvent(QMouseEvent* e) {
    if (rightDrag_) {
        const double w = std::max(1.0, ScreenRect().width());
        const QPointF d = e->position() - rightDragStart_;
        // Both axes are divided by the screen's width, so equal distances count the same: 90 units
        // on a screen 360 wide give 0.25. The lower bound of 1 above keeps the division defined.
        backend_.Tilt().SetDrag(true, static_cast<float>(d.x() / w), static_cast<float>(d.y() / w));
        return;
    }
    if (e->buttons() & Qt::LeftButton)
        world_.QueuePointer({engine::PointerPhase::Move, ToCanvas(e->position())});
}

void PhoneWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton && rightDrag_) {
        rightDrag_ = false;
        backend_.Tilt().SetDrag(false);
        return;
    }
    if (e->button() == Qt::LeftButton)
        world_.QueuePointer({engine::PointerPhase::Up, ToCanvas(e->position())});
}

void PhoneWindow::wheelEvent(QWheelEvent* e) {
    // Qt counts 120 for one notch of a common wheel; finer wheels give fractions, such as 30 for a
    // quarter. Devices that report only pixels get one notch for 40 of them.
    double notches = e->angleDelta().y() / 120.0;
    if (notches == 0 && !e->pixelDelta().isNull()) notches = e->pixelDelta().y() / 40.0;
    if (notches != 0) world_.QueueWheel({ToCanvas(e->position()), static_cast<float>(notches)});
}

void PhoneWindow::touchEvent(QTouchEvent* e) {
    // The first finger is the pointer; taken touches produce no mouse events of their own.
    if (e->points().isEmpty()) return;
    const QEventPoint& point = e->points().first();
    switch (e->type()) {
        case QEvent::TouchBegin:
            if (backend_.GetOverlay().Press()) break;
            world_.QueuePointer({engine::PointerPhase::Down, ToCanvas(point.position())});
            break;
        case QEvent::TouchUpdate:
            world_.QueuePointer({engine::PointerPhase::Move, ToCanvas(point.position())});
            break;
        case QEvent::TouchEnd:
        // A cancelled touch ends the press as a release does, so the world is not left with the
        // pointer down.
        case QEvent::TouchCancel:
            world_.QueuePointer({engine::PointerPhase::Up, ToCanvas(point.position())});
            break;
        default:
            break;
    }
    e->accept();
}

// Passes the keys known here to the world and returns whether the key was one of them;
// keyPressEvent then does not send it as text as well.
bool PhoneWindow::Key(QKeyEvent* e, bool pressed) {
    std::optional<engine::Key> key;
    // Index of the tilt direction: 0 left, 1 right, 2 up, 3 down, and -1 for keys that do not
    // tilt.
    int tilt = -1;
    switch (e->key()) {
        case Qt::Key_Backspace:
            key = engine::Key::Backspace;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = engine::Key::Enter;
            break;
        case Qt::Key_Escape:
            key = engine::Key::Escape;
            break;
        case Qt::Key_Left:
            key = engine::Key::Left;
            tilt = 0;
            break;
        case Qt::Key_Right:
            key = engine::Key::Right;
            tilt = 1;
            break;
        case Qt::Key_Up:
            key = engine::Key::Up;
            tilt = 2;
            break;
        case Qt::Key_Down:
            key = engine::Key::Down;
            tilt = 3;
            break;
        default:
            break;
    }
    // A held key can arrive as repeated releases and presses, which would make the tilt flicker,
    // so repeats are left out here. The world does receive them.
    if (tilt >= 0 && !e->isAutoRepeat()) backend_.Tilt().SetKey(tilt, pressed);
    if (key) world_.QueueKey({*key, pressed});
    return key.has_value();
}

void PhoneWindow::keyPressEvent(QKeyEvent* e) {
    if (Key(e, true)) return;
    // Typed characters (not control characters) go to the focused field.
    const QString text = e->text();
    // Tab is 0x09, Ctrl with a letter usually gives a code below 0x20, and Delete may come as
    // 0x7F; the first character decides for the whole text.
    if (!text.isEmpty() && !text.at(0).isNull() && text.at(0).unicode() >= 0x20 &&
        text.at(0).unicode() != 0x7F)
        world_.QueueText({text.toStdString()});
}

void PhoneWindow::keyReleaseEvent(QKeyEvent* e) {
    Key(e, false);
}

void PhoneWindow::focusInEvent(QFocusEvent*) {
    world_.QueueFocus({true});
}
void PhoneWindow::focusOutEvent(QFocusEvent*) {
    world_.QueueFocus({false});
}

bool PhoneWindow::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::InputMethodQuery: {
            auto* q = static_cast<QInputMethodQueryEvent*>(e);
            if (q->queries() & Qt::ImEnabled) q->setValue(Qt::ImEnabled, fieldFocused_);
            if (q->queries() & Qt::ImHints) q->setValue(Qt::ImHints, int(Qt::ImhNoPredictiveText));
            q->accept();
            return true;
        }
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(e);
            // Only committed text is passed on; text still being composed is not shown in the
            // field.
            if (!im->commitString().isEmpty()) world_.QueueText({im->commitString().toStdString()});
            im->accept();
            return true;
        }
        case QEvent::Close:
            // Closing the window is a normal end of the run.
            Finish();
            // Goes on to the base class instead of returning, so that Qt still closes the window.
            break;
        default:
            break;
    }
    return QRasterWindow::event(e);
}

// --- The program ---

int RunApp(int argc, char** argv, const std::function<void()>& registerScenes,
           const std::function<int()>& firstScene) {
    // Installed before the application object, so that messages from its construction go through
    // the handler too.
    InstallQtMessageHandler();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("morvelina2"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Morvelina 2"));

    std::vector<std::string> args;
    // Read from Qt and not from argv, since QGuiApplication takes out the options meant for
    // itself, such as -platform.
    for (const QString& a : QGuiApplication::arguments()) args.push_back(a.toStdString());
    std::string error;
    auto options = ParseOptions(args, &error);
    if (!options) {
        std::cerr << "morvelina2: " << error << "\n" << UsageText();
        return 2;
    }
    SetCurrentLaunch(*options);

    BackendConfig config;
    config.dataDir = options->dataDir;
    config.openedNotification = options->openedNotification;
    Backend backend(config);
    engine::World world(backend.Services());
    // The world is built from the backend's services, so the backend can learn of the world only
    // afterwards.
    backend.Attach(&world);

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    PhoneWindow window(backend, world, *options);
    // The first scene is loaded before any Tick, so the real screen size has to be set here.
    window.UpdateScreenSize();
    registerScenes();
    world.LoadFirstScene(firstScene ? firstScene() : 0);
    window.show();
    if (std::getenv("MORV_REPORT_FIRST_FRAME")) {
        window.onFirstFrame = [] {
            // The monotonic clock is shared by the whole system, so another process can compare
            // this number with its own reading.
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            std::printf("first-frame-monotonic-ns %lld\n",
                        static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
            // Output to a pipe is buffered, and the line would otherwise not show until much
            // later.
            std::fflush(stdout);
        };
    }
    const int code = QGuiApplication::exec();
    // The event loop can also end without Finish, for example when something else quits the
    // application. Shutdown must run while the backend and the world still exist.
    window.Finish();
    return code;
}

}  // namespace desktop
