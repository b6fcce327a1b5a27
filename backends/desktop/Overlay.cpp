/*
 * Times the shake and the flash from their start stamps and paints the flash and the review card.
 * Shake and Flash only store the current time; ShakeOffset, Paint and Animating work out the rest
 * from the time passed, so no per-frame update is needed. The card has no timer: it shows as long
 * as dismissed_ holds a callback, and Press ends it.
 */
#include "desktop/Overlay.h"

#include <cmath>
#include <numbers>

#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>

#include "desktop/Fonts.h"

namespace desktop {

namespace {
constexpr qint64 kShakeMs = 400;
constexpr qint64 kFlashMs = 250;
}  // namespace

Overlay::Overlay(const FontRegistry* fonts, std::function<qint64()> nowMs)
    : fonts_(fonts), nowMs_(std::move(nowMs)) {
    if (!nowMs_) {
        // std::function needs a copyable callable, so the lambda shares the timer by pointer and
        // copies of it count from the same start.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        nowMs_ = [timer] { return timer->elapsed(); };
    }
}

void Overlay::Shake() {
    shakeStart_ = nowMs_();
}
void Overlay::Flash() {
    flashStart_ = nowMs_();
}

void Overlay::ShowReviewCard(std::function<void()> dismissed) {
    // An empty callback would read as "no card", so a do-nothing one takes its place.
    if (!dismissed) dismissed = [] {};
    dismissed_ = std::move(dismissed);
}

bool Overlay::Press() {
    if (!dismissed_) return false;
    // The callback is moved out and the member cleared before the call, so a callback that shows
    // another card does not have it wiped here.
    auto done = std::move(dismissed_);
    dismissed_ = nullptr;
    done();
    return true;
}

bool Overlay::Animating() const {
    // Since gives -1 before the first start, hence the tests against 0. The card does not count,
    // as it stands still.
    const qint64 shake = Since(shakeStart_), flash = Since(flashStart_);
    return (shake >= 0 && shake < kShakeMs) || (flash >= 0 && flash < kFlashMs);
}

QPointF Overlay::ShakeOffset(double scale) const {
    const qint64 ms = Since(shakeStart_);
    if (ms < 0 || ms >= kShakeMs) return {};
    const double t = static_cast<double>(ms) / 1000.0;
    // The swing fades in a straight line: at 200 ms fade is 0.5 and the amplitude 4.5 times scale.
    // Sideways it runs at 28 swings a second, vertically at 21 and half as far.
    const double fade = 1.0 - static_cast<double>(ms) / kShakeMs;
    const double amplitude = 9.0 * scale * fade;
    return {amplitude * std::sin(2 * std::numbers::pi * 28 * t),
            amplitude * 0.5 * std::sin(2 * std::numbers::pi * 21 * t)};
}

void Overlay::Paint(QPainter& p, const QRectF& screen, double scale) const {
    if (const qint64 ms = Since(flashStart_); ms >= 0 && ms < kFlashMs) {
        const double a = 1.0 - static_cast<double>(ms) / kFlashMs;
        p.fillRect(screen, QColor::fromRgbF(1, 1, 1, static_cast<float>(a)));
    }
    if (!dismissed_) return;

    // The review card: a dimmed screen, a card with a question, five stars and a way out.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(screen, QColor(0, 0, 0, 110));
    // The card's parts are sized from the screen's width: a screen 450 wide gives a card of 360 by
    // 198 and a title of 25 pixels.
    const double w = screen.width() * 0.8, h = w * 0.55;
    const QRectF card(screen.center().x() - w / 2, screen.center().y() - h / 2, w, h);
    QPainterPath path;
    path.addRoundedRect(card, 18 * scale, 18 * scale);
    p.fillPath(path, QColor(250, 250, 252));
    QFont font;
    if (fonts_) font.setFamilies(fonts_->Families(nullptr));
    font.setPixelSize(std::max(8, static_cast<int>(h * 0.13)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 30, 36));
    p.drawText(QRectF(card.x(), card.y() + h * 0.08, w, h * 0.25), Qt::AlignCenter,
               QStringLiteral("Enjoying Morvelina 2?"));
    font.setBold(false);
    font.setPixelSize(std::max(8, static_cast<int>(h * 0.2)));
    p.setFont(font);
    p.setPen(QColor(245, 180, 20));
    p.drawText(QRectF(card.x(), card.y() + h * 0.34, w, h * 0.3), Qt::AlignCenter, QString(5, QChar(0x2605)));
    font.setPixelSize(std::max(8, static_cast<int>(h * 0.1)));
    p.setFont(font);
    p.setPen(QColor(40, 110, 220));
    p.drawText(QRectF(card.x(), card.y() + h * 0.7, w, h * 0.22), Qt::AlignCenter, QStringLiteral("Not now"));
    p.restore();
}

}  // namespace desktop
