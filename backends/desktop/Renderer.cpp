/*
 * Repaints a World's element tree into a QImage from scratch at each Render call. Render resets
 * the state of the frame, sorts the top-level elements and passes each to DrawElement, which draws
 * an element's own graphics and then its children, so later elements cover earlier ones. The
 * Target handed down holds the painter, the offset of its pixels on the screen and the visible
 * clip. Clipping elements pass on a narrower Target or one that draws into a layer. Tinted
 * pictures are cached across frames.
 */
#include "desktop/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "desktop/Images.h"
#include "platform/Element.h"
#include "platform/Layout.h"
#include "platform/Ui.h"

namespace desktop {

using platform::Element;

namespace {

constexpr std::size_t kMaxTints = 64;
constexpr double kCaretPeriod = 1.06;  // seconds of one caret blink

// Colour parts are clamped because products and settings can leave the 0 to 1 range that fromRgbF
// expects.
QColor ToQColor(platform::Color c, float alpha = 1) {
    return QColor::fromRgbF(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
                            std::clamp(c.a * alpha, 0.f, 1.f));
}

platform::Color Multiply(platform::Color a, platform::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// m12 and m21 carry turn and shear. With both near zero a rectangle stays parallel to the pixel
// rows; a quarter turn fails this test too. The tolerance absorbs rounding.
bool Upright(const QTransform& t) {
    return std::abs(t.m12()) < 1e-5 && std::abs(t.m21()) < 1e-5;
}

// Finds the component even when it is disabled or destroyed, unlike Enabled below.
template <class T>
T* First(const Element& e) {
    for (const auto& c : e.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T>
T* Enabled(const Element& e) {
    for (const auto& c : e.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled() && !t->IsDestroyed()) return t;
    return nullptr;
}

// The state tint of a button's target graphic, as the button's look shows it.
platform::Color ButtonTint(const platform::Button& b) {
    // The order decides: a button that is not interactable shows its disabled colour even while
    // pressed.
    if (!b.interactable) return b.disabledColor;
    if (b.IsPressed()) return b.pressedColor;
    return b.normalColor;
}

// Where a picture of `aspect` (width / height) goes inside `r` when its aspect is kept: as large as
// fits, placed by the rectangle's pivot.
QRectF Fit(const QRectF& r, float aspect, platform::Vector2 pivot) {
    // An unusable aspect or an empty rectangle leaves the rectangle as it is.
    if (aspect <= 0 || r.width() <= 0 || r.height() <= 0) return r;
    QRectF out = r;
    if (r.width() / r.height() > aspect) {
        const double w = r.height() * aspect;
        // setX moves the left edge and keeps the right one, which changes the width, so setWidth
        // has to follow. With r 200 by 100, aspect 1 and pivot.x 0.5, w is 100 and the picture
        // starts 50 in.
        out.setX(r.x() + (r.width() - w) * pivot.x);
        out.setWidth(w);
    } else {
        const double h = r.width() / aspect;
        // The pivot counts from the bottom and y runs down here, hence 1 - pivot.y.
        out.setY(r.y() + (r.height() - h) * (1 - pivot.y));
        out.setHeight(h);
    }
    return out;
}

float CornerRadius(const platform::Image& image, const QRectF& r) {
    // Half the shorter side is the limit: a 100 by 40 rectangle gets at most 20. A negative radius
    // becomes 0.
    return std::clamp(image.cornerRadius, 0.f, static_cast<float>(std::min(r.width(), r.height()) / 2));
}

}  // namespace

// Maps element space, with (0, 0) at the top left corner and y down, to the painter's pixels.
// World space has y up, so the terms that mix or flip y change sign and the height is taken from
// the screen's. With an identity world matrix, rect.x 10, yMax 90, a screen 800 high and origin
// (0, 0), the corner lands at (10, 710).
QTransform Renderer::ToDevice(const engine::Frame& f, const Target& t) const {
    const auto& w = f.world;
    const double rx = f.rect.x, ryMax = f.rect.yMax();
    return QTransform(w.a, -w.b, -w.c, w.d, w.a * rx + w.c * ryMax + w.tx - t.origin.x(),
                      screenHeight_ - (w.b * rx + w.d * ryMax + w.ty) - t.origin.y());
}

void Renderer::Render(engine::World& world, QImage& target) {
    const auto started = std::chrono::steady_clock::now();
    stats_ = {};
    now_ = world.Now();
    screenHeight_ = static_cast<float>(target.height());
    caretText_ = nullptr;
    // The caret shows for the first half of each blink: at 2.2 s the remainder is 0.08 and it
    // shows, at 2.0 s it is 0.94 and it does not. DrawText compares its component with this
    // pointer.
    if (auto focused = std::dynamic_pointer_cast<platform::InputField>(world.focusedField.lock());
        focused && !focused->IsDestroyed() && platform::Alive(focused->textComponent) &&
        std::fmod(now_, kCaretPeriod) < kCaretPeriod / 2)
        caretText_ = focused->textComponent.get();
    // These hold raw pointers gathered while drawing, so they are emptied before each frame; an
    // element may be gone by the next one.
    viewports_.clear();
    scrollContents_.clear();
    buttonTints_.clear();

    QPainter painter(&target);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    painter.fillRect(target.rect(), Qt::black);

    // Top-level elements by their canvas's sort order (0 without one), in creation order among
    // equals, as the input dispatch orders them; an element with no canvas lies on the screen's pixels.
    roots_.clear();
    for (const auto& root : world.Roots()) {
        if (root->IsDestroyed() || !root->ActiveSelf()) continue;
        // First is used rather than Enabled, so a disabled canvas still sets the order.
        auto* canvas = First<platform::Canvas>(*root);
        roots_.emplace_back(canvas ? canvas->sortOrder : 0, root);
    }
    // The comparison looks at the sort order alone, so equals keep their place only because the
    // sort is stable: orders 0, 5, 0 draw as first, third, second.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    Target t{&painter, QPointF(0, 0), QRectF(target.rect())};
    const engine::Frame screen = engine::ScreenFrame();
    for (auto& entry : roots_) DrawElement(*entry.second, engine::ChildFrame(*entry.second, screen), t);
    roots_.clear();
    painter.end();
    stats_.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Draws one element and everything under it. The frame is in world space and does not depend on
// the painter, so children can be drawn into a layer with the same frame.
void Renderer::DrawElement(Element& e, const engine::Frame& frame, Target& t) {
    ++stats_.elements;
    const QTransform toDevice = ToDevice(frame, t);
    const QRectF size(0, 0, frame.rect.width, frame.rect.height);

    // Runs before any drawing of this element, so a button's tint reaches a target graphic on the
    // element itself or below it, and scroll content is marked before DrawChildren gets to it. A
    // scroll view without a live viewport clips at its own element.
    for (const auto& c : e.Components()) {
        if (!c->Enabled() || c->IsDestroyed()) continue;
        if (auto* sv = dynamic_cast<platform::ScrollView*>(c.get())) {
            viewports_.insert(platform::Alive(sv->viewport) ? sv->viewport.get() : &e);
            if (platform::Alive(sv->content)) scrollContents_.insert(sv->content.get());
        } else if (auto* b = dynamic_cast<platform::Button*>(c.get())) {
            if (platform::Alive(b->targetGraphic)) buttonTints_[b->targetGraphic.get()] = ButtonTint(*b);
        }
    }

    auto* mask = Enabled<platform::Mask>(e);
    const bool clips = mask || viewports_.count(&e) > 0;
    if (!clips) {
        DrawGraphics(e, toDevice, size, t);
        DrawChildren(e, frame, t);
        return;
    }

    // The clip of this element: its rectangle, rounded when its image is.
    const bool showGraphic = !mask || mask->showMaskGraphic;
    auto* image = Enabled<platform::Image>(e);
    const float radius = image ? CornerRadius(*image, size) : 0;
    // A sharp, upright rectangle can use the painter's clip, which costs no layer. Rounded or
    // turned shapes go through the layer below.
    if (Upright(toDevice) && radius <= 0) {
        // Cutting with the outer clip makes nested clips only ever shrink. An empty result skips
        // the whole subtree.
        const QRectF clip = toDevice.mapRect(size).intersected(t.clip);
        if (clip.isEmpty()) return;
        t.painter->save();
        t.painter->resetTransform();  // the clip is in device pixels, not in the last element's space
        t.painter->setClipRect(clip, Qt::IntersectClip);
        Target inner{t.painter, t.origin, clip};
        if (showGraphic) DrawGraphics(e, toDevice, size, inner);
        DrawChildren(e, frame, inner);
        t.painter->restore();
        return;
    }

    // A layer over the clip's bounds, drawn into and then cut out along the (anti-aliased) outline.
    QPainterPath outline;
    if (radius > 0)
        outline.addRoundedRect(size, radius, radius);
    else
        outline.addRect(size);
    outline = toDevice.map(outline);
    // toAlignedRect grows to whole pixels so that partly covered edges fit, and the cut with the
    // clip keeps the layer no larger than what can be seen.
    const QRect bounds =
        outline.boundingRect().intersected(t.clip).toAlignedRect().intersected(t.clip.toAlignedRect());
    if (bounds.isEmpty()) return;
    ++stats_.layers;
    QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn onto the outer one.
        QPainter lp(&layer);
        lp.setRenderHints(t.painter->renderHints());
        // The origin moves by the layer's corner, so ToDevice gives layer pixels for the children.
        // With bounds at (40, 100), a point at (50, 120) outside lands at (10, 20) inside.
        Target inner{&lp, t.origin + QPointF(bounds.topLeft()), QRectF(QPointF(0, 0), QSizeF(bounds.size()))};
        // toDevice was made with the outer origin, so the element's own graphics need the same
        // shift applied by hand.
        const QTransform innerDevice = toDevice * QTransform::fromTranslate(-bounds.x(), -bounds.y());
        if (showGraphic) DrawGraphics(e, innerDevice, size, inner);
        DrawChildren(e, frame, inner);
        // Keeps the layer where the outline covers it, in proportion to the coverage of its edge pixels.
        QImage cover(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        cover.fill(Qt::transparent);
        {
            QPainter cp(&cover);
            cp.setRenderHint(QPainter::Antialiasing);
            cp.setPen(Qt::NoPen);
            cp.setBrush(Qt::black);
            cp.drawPath(outline.translated(-bounds.x(), -bounds.y()));
        }
        // The graphics drawn above leave their transform and opacity on the painter; the cover has
        // to land pixel for pixel at full strength.
        lp.resetTransform();
        lp.setOpacity(1);
        lp.setClipping(false);
        // DestinationIn multiplies the layer by the cover's alpha: 1 keeps a pixel, 0 clears it
        // and an edge pixel half covered keeps half.
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp.drawImage(0, 0, cover);
    }
    t.painter->save();
    // bounds is in the outer painter's pixels, so the transform of the last graphic must not
    // apply. The outer clip still does.
    t.painter->resetTransform();
    t.painter->setOpacity(1);
    t.painter->drawImage(bounds.topLeft(), layer);
    t.painter->restore();
}

void Renderer::DrawChildren(Element& e, const engine::Frame& frame, Target& t) {
    const bool cullWhole = scrollContents_.count(&e) > 0;
    // A child of scroll content is skipped with everything under it once its rectangle is this far
    // out of view; what it holds rarely reaches further out.
    const double margin = t.clip.height() / 4;
    // A clip 800 high gives a margin of 200 on all four sides.
    const QRectF reach = t.clip.adjusted(-margin, -margin, margin, margin);
    const auto& children = e.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Element& child = *children[i];
        if (child.IsDestroyed() || !child.ActiveSelf()) continue;
        const engine::Frame childFrame = engine::ChildFrame(child, frame);
        // Other elements are not skipped as a whole, since their children may lie outside the
        // parent's rectangle.
        if (cullWhole) {
            const QRectF box =
                ToDevice(childFrame, t).mapRect(QRectF(0, 0, childFrame.rect.width, childFrame.rect.height));
            if (!box.intersects(reach)) continue;
        }
        DrawElement(child, childFrame, t);
    }
}

void Renderer::DrawGraphics(Element& e, const QTransform& toDevice, const QRectF& size, Target& t) {
    // An empty rectangle draws no text either, but DrawChildren still visits the element's
    // children.
    if (size.width() <= 0 || size.height() <= 0) return;
    // Graphics entirely outside the clip are not drawn (text may reach past its rectangle: it is
    // tested against its laid-out extent below).
    const QRectF box = toDevice.mapRect(size);
    const bool inView = box.intersects(t.clip);
    for (const auto& c : e.Components()) {
        if (!c->Enabled() || c->IsDestroyed()) continue;
        if (auto* text = dynamic_cast<platform::Text*>(c.get())) {
            DrawText(*text, toDevice, size, t);
        } else if (!inView) {
            continue;
        } else if (auto* image = dynamic_cast<platform::Image*>(c.get())) {
            DrawImage(*image, toDevice, size, t);
        } else if (auto* raw = dynamic_cast<platform::RawImage*>(c.get())) {
            DrawRawImage(*raw, toDevice, size, t);
        }
    }
}

// Multiplies red, green and blue only; callers apply the alpha through the painter's opacity. The
// result may refer to the cache, so it must be used before the next call, which can empty the
// cache.
const QImage& Renderer::Tinted(const QImage& image, platform::Color tint) {
    const auto to8 = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    const std::uint32_t r = to8(tint.r), g = to8(tint.g), b = to8(tint.b);
    if (r == 255 && g == 255 && b == 255) return image;
    // cacheKey changes with the image's contents, so an updated picture never meets an old copy. A
    // tint of (1, 0.5, 0) gives 255, 128, 0 and the key part 0xFF8000.
    const TintKey key{image.cacheKey(), (r << 16) | (g << 8) | b};
    if (auto it = tints_.find(key); it != tints_.end()) return it->second;
    // A full cache is dropped whole, which also clears copies of pictures no longer in use.
    if (tints_.size() >= kMaxTints) tints_.clear();
    // Premultiplied pixels times the tint stay premultiplied.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        // scanLine detaches the copy from the shared pixels first, so the picture passed in stays
        // unchanged.
        auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = px[x];
            px[x] = qRgba(static_cast<int>(qRed(p) * r / 255), static_cast<int>(qGreen(p) * g / 255),
                          static_cast<int>(qBlue(p) * b / 255), qAlpha(p));
        }
    }
    return tints_.emplace(key, std::move(out)).first->second;
}

void Renderer::DrawImage(platform::Image& image, const QTransform& toDevice, const QRectF& size, Target& t) {
    platform::Color color = image.color;
    if (auto it = buttonTints_.find(&image); it != buttonTints_.end()) color = Multiply(color, it->second);
    if (color.a <= 0) return;
    QPainter& p = *t.painter;
    p.setTransform(toDevice);
    QRectF dest = size;

    // Without a sprite the image is a flat shape. Its alpha sits in the brush, so the opacity left
    // by an earlier graphic is set back to 1.
    if (!image.sprite || !image.sprite->texture) {
        const float radius = CornerRadius(image, dest);
        p.setOpacity(1);
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(color));
        if (radius > 0)
            p.drawRoundedRect(dest, radius, radius);
        else
            p.drawRect(dest);
        ++stats_.graphics;
        return;
    }

    const QImage& picture = ImageOf(*image.sprite->texture);
    // A texture with no picture draws nothing, rather than the flat shape of an image without a
    // sprite.
    if (picture.isNull()) return;
    const auto& sr = image.sprite->rect;
    // The sprite's rectangle counts y from the bottom and the picture from the top: in a picture
    // 256 high, y 0 with height 64 starts at row 192.
    const QRectF source(sr.x, picture.height() - sr.y - sr.height, sr.width, sr.height);
    if (source.width() <= 0 || source.height() <= 0) return;
    if (image.preserveAspect)
        dest =
            Fit(dest, static_cast<float>(source.width() / source.height()), image.GetElement().Rect().pivot);
    const QImage& tinted = Tinted(picture, color);
    p.setOpacity(std::clamp(color.a, 0.f, 1.f));
    // Taken again from dest, since keeping the aspect may have made it smaller than the element.
    const float radius = CornerRadius(image, dest);
    if (radius > 0) {
        QBrush brush(tinted);
        const double sx = dest.width() / source.width(), sy = dest.height() / source.height();
        // Scales and shifts the brush so that the source rectangle falls on dest. A source at x
        // 64, 64 wide, on a dest at x 0, 128 wide, gives sx 2 and a shift of -128, so 64 maps to 0
        // and 128 to 128.
        brush.setTransform(QTransform(sx, 0, 0, sy, dest.x() - source.x() * sx, dest.y() - source.y() * sy));
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawRoundedRect(dest, radius, radius);
    } else {
        p.drawImage(dest, tinted, source);
    }
    ++stats_.graphics;
}

void Renderer::DrawRawImage(platform::RawImage& raw, const QTransform& toDevice, const QRectF& size,
                            Target& t) {
    if (raw.color.a <= 0) return;
    QPainter& p = *t.painter;
    p.setTransform(toDevice);
    if (!raw.texture) {
        // No texture: a plain rectangle of the colour, as an empty raw image shows.
        p.setOpacity(1);
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(raw.color));
        p.drawRect(size);
        ++stats_.graphics;
        return;
    }
    const QImage& picture = ImageOf(*raw.texture);
    if (picture.isNull()) return;
    p.setOpacity(std::clamp(raw.color.a, 0.f, 1.f));
    // The whole texture is stretched over the rectangle, with neither aspect nor corner radius
    // applied.
    p.drawImage(size, Tinted(picture, raw.color));
    ++stats_.graphics;
}

void Renderer::DrawText(platform::Text& text, const QTransform& toDevice, const QRectF& size, Target& t) {
    const bool caret = &text == caretText_;
    // An empty text is skipped unless the caret stands in it, so an empty focused field still
    // shows one.
    if ((text.text.empty() && !caret) || text.color.a <= 0) return;
    const auto laid = text_.Layout(text.text, text.Style(), text.wrap ? static_cast<float>(size.width()) : 0);

    const double w = size.width(), h = size.height();
    double down = 0;  // 0 upper, 0.5 middle, 1 lower
    int column = 0;   // 0 left, 1 centre, 2 right
    switch (text.alignment) {
        case platform::TextAnchor::UpperLeft:
            break;
        case platform::TextAnchor::UpperCenter:
            column = 1;
            break;
        case platform::TextAnchor::UpperRight:
            column = 2;
            break;
        case platform::TextAnchor::MiddleLeft:
            down = 0.5;
            break;
        case platform::TextAnchor::MiddleCenter:
            down = 0.5;
            column = 1;
            break;
        case platform::TextAnchor::MiddleRight:
            down = 0.5;
            column = 2;
            break;
        case platform::TextAnchor::LowerLeft:
            down = 1;
            break;
        case platform::TextAnchor::LowerCenter:
            down = 1;
            column = 1;
            break;
        case platform::TextAnchor::LowerRight:
            down = 1;
            column = 2;
            break;
    }
    // A text taller than its box gets a negative top: height 60 in a box of 40 gives -10 for
    // middle, so it sticks out evenly, and -20 for lower.
    const double top = (h - laid->height) * down;
    auto lineX = [&](const LaidLine& line) {
        // Right-to-left lines start at the right: a left-aligned label aligns them right.
        const int c = line.displayOrder && column == 0 ? 2 : column;
        // For a box 200 wide and a line of 80 this gives 0, 60 or 120.
        return c == 0 ? 0.0 : c == 1 ? (w - line.width) / 2 : w - line.width;
    };

    // Covers the columns at once: a text 260 wide in a box of 200 gives -60 to 260. The height of
    // at least 1 matters for an empty text with a caret, as an empty rectangle intersects nothing.
    const double left = std::min(0.0, w - laid->width), right = std::max<double>(w, laid->width);
    const QRectF extent(left, top, right - left, std::max<double>(laid->height, 1));
    if (!toDevice.mapRect(extent).intersects(t.clip)) return;

    QPainter& p = *t.painter;
    p.setTransform(toDevice);
    p.setOpacity(std::clamp(text.color.a, 0.f, 1.f));
    // The pen is opaque because the opacity already carries the alpha; using it in both places
    // would fade the text twice.
    p.setPen(ToQColor({text.color.r, text.color.g, text.color.b, 1}));
    for (std::size_t i = 0; i < laid->lines.size(); ++i) {
        const LaidLine& line = laid->lines[i];
        // A line without a layout draws nothing but still counts in i, so the lines after it keep
        // their distance.
        if (!line.layout) continue;
        const QTextLine tl = line.layout->lineAt(line.index);
        const double baseline = top + static_cast<double>(i) * laid->pitch + laid->ascent;
        // draw adds the line's own position within its layout, so that and the ascent are taken
        // off to put the baseline where pitch says. With top 0, pitch 20 and ascent 15, the third
        // line's baseline is at 55.
        tl.draw(&p, QPointF(lineX(line) - tl.x(), baseline - tl.y() - tl.ascent()));
    }
    if (caret) {
        // After the last character; in an empty field where its first character would go.
        double x = 0, lineTop = 0, lineHeight = 0;
        if (laid->lines.empty()) {
            // An empty text has no line to measure, so a "|" in the same style supplies the
            // height.
            const auto one = text_.Layout("|", text.Style(), 0);
            lineHeight = one->height;
            lineTop = (h - lineHeight) * down;
            x = column == 0 ? 0 : column == 1 ? w / 2 : w;
        } else {
            const LaidLine& last = laid->lines.back();
            const double before = static_cast<double>(laid->lines.size() - 1) * laid->pitch;
            // The last line gets what the earlier ones leave: three lines at pitch 20 in a height
            // of 58 give 18.
            lineHeight = laid->height - before;
            lineTop = top + before;
            // Text that runs right to left ends at the left edge of its line, so the caret goes
            // there.
            x = lineX(last) + (last.displayOrder ? 0 : last.width);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor({text.color.r, text.color.g, text.color.b, 1}));
        // The caret is a fourteenth of the font size wide and at least 2: size 42 gives 3.
        p.drawRect(QRectF(x, lineTop, std::max(2.0, text.fontSize / 14.0), lineHeight));
    }
    ++stats_.graphics;
}

}  // namespace desktop
