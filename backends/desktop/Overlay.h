#pragma once

#include <functional>
#include <memory>

#include <QPointF>
#include <QRectF>
#include <QtGlobal>

class QPainter;

namespace desktop {

class FontRegistry;

// What the desktop draws over the phone's screen, outside the engine's frame: the shake that stands
// for vibration, the white flash of the torch and the in-app review card. Timed by the wall clock,
// since they are looks of the window, not of the story.
class Overlay {
public:
    // `nowMs` is a monotonic clock in milliseconds; the default is the wall clock's.
    explicit Overlay(const FontRegistry* fonts = nullptr, std::function<qint64()> nowMs = {});
    void SetFonts(const FontRegistry* fonts) { fonts_ = fonts; }

    void Shake();
    void Flash();
    // Shows the review card until the reader dismisses it; `dismissed` runs then.
    void ShowReviewCard(std::function<void()> dismissed);
    bool CardShown() const { return static_cast<bool>(dismissed_); }
    // A press on the window while the card shows dismisses it; true when the press was taken.
    bool Press();

    // Offset of the phone's screen in the window, in device pixels, while it shakes.
    QPointF ShakeOffset(double scale) const;
    // Draws the flash and the card over the screen rectangle `screen`.
    void Paint(QPainter& p, const QRectF& screen, double scale) const;
    // True while something animates, so the window keeps painting.
    bool Animating() const;

private:
    qint64 Since(qint64 start) const { return start < 0 ? -1 : nowMs_() - start; }
    const FontRegistry* fonts_;
    std::function<qint64()> nowMs_;
    qint64 shakeStart_ = -1;
    qint64 flashStart_ = -1;
    std::function<void()> dismissed_;
};

}  // namespace desktop
