#pragma once

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QRasterWindow>
#include <QTimer>

#include "desktop/Backend.h"
#include "desktop/Options.h"
#include "engine/World.h"

namespace desktop {

// The program's window: the phone's screen as a portrait canvas of fixed proportions, letterboxed in
// whatever size the window has. Frames run at the display's rate with the real time between them;
// input goes to the engine in canvas pixels (origin at the lower left).
class PhoneWindow final : public QRasterWindow {
public:
    PhoneWindow(Backend& backend, engine::World& world, const LaunchOptions& options);
    ~PhoneWindow() override;

    // Called once, when the first frame has been drawn and shown.
    std::function<void()> onFirstFrame;
    // Ends the run: the last frame saved when asked, elements destroyed, preferences flushed, the
    // event loop left.
    void Finish();

    // The phone's screen inside the window, in logical pixels.
    QRectF ScreenRect() const;
    static constexpr double kAspect = 9.0 / 16.0;
    // Gives the backend the screen size that the window's size makes.
    void UpdateScreenSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Tick();
    platform::Vector2 ToCanvas(QPointF logical) const;
    bool Key(QKeyEvent* event, bool pressed);

    Backend& backend_;
    engine::World& world_;
    LaunchOptions options_;
    QTimer timer_;
    QElapsedTimer sinceLastFrame_;
    long frames_ = 0;
    bool finished_ = false;
    bool firstShown_ = false;
    bool rightDrag_ = false;
    QPointF rightDragStart_;
    bool fieldFocused_ = false;
};

// Runs the desktop program: options from the command line, the backend, the World with the scenes
// that `registerScenes` registers (the first one is loaded), and the window. Returns the exit code.
// `registerScenes` registers the scenes; `firstScene` gives the build index to start with (run after it).
int RunApp(int argc, char** argv, const std::function<void()>& registerScenes,
           const std::function<int()>& firstScene = {});

}  // namespace desktop
