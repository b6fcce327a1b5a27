#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QImage>
#include <QRectF>
#include <QTransform>

#include "desktop/TextEngine.h"
#include "engine/Transform.h"
#include "engine/World.h"

class QPainter;

namespace desktop {

// Draws the UI model of a World with QPainter into an image as large as the screen.
//
// Canvases are drawn by sort order, each element after its parent and before its children. Masks
// and scroll viewports clip what they hold: a rectangle that is upright on the screen clips directly;
// a rotated or rounded one draws its subtree into a layer that is cut out with an anti-aliased path.
// Graphics outside the current clip are skipped, and so are whole children of a scroll view's content
// whose rectangle lies out of view, so a long chat costs about what a screenful costs.
class Renderer {
public:
    explicit Renderer(TextEngine& text) : text_(text) {}

    void Render(engine::World& world, QImage& target);

    struct Stats {
        int elements = 0;  // elements visited
        int graphics = 0;  // images, raw images and texts drawn
        int layers = 0;    // rotated or rounded clips drawn through a layer
        double ms = 0;     // time the frame took to draw
    };
    const Stats& LastStats() const { return stats_; }

private:
    struct Target {
        QPainter* painter;
        QPointF origin;  // screen position of the target's top left corner, in device pixels
        QRectF clip;     // in the target's coordinates
    };
    void DrawElement(platform::Element& e, const engine::Frame& frame, Target& t);
    void DrawChildren(platform::Element& e, const engine::Frame& frame, Target& t);
    void DrawGraphics(platform::Element& e, const QTransform& toDevice, const QRectF& size, Target& t);
    void DrawImage(platform::Image& image, const QTransform& toDevice, const QRectF& size, Target& t);
    void DrawRawImage(platform::RawImage& raw, const QTransform& toDevice, const QRectF& size, Target& t);
    void DrawText(platform::Text& text, const QTransform& toDevice, const QRectF& size, Target& t);
    // Transform from an element's drawing space (origin at its rect's upper left, y down, own units)
    // to the target's device pixels.
    QTransform ToDevice(const engine::Frame& frame, const Target& t) const;
    const QImage& Tinted(const QImage& image, platform::Color tint);

    TextEngine& text_;
    Stats stats_;
    double now_ = 0;
    float screenHeight_ = 0;
    const platform::Text* caretText_ = nullptr;                    // text of the focused input field
    std::unordered_set<const platform::Element*> viewports_;       // scroll views' viewports: they clip
    std::unordered_set<const platform::Element*> scrollContents_;  // their children are culled whole
    std::unordered_map<const platform::Image*, platform::Color> buttonTints_;
    std::vector<std::pair<int, std::shared_ptr<platform::Element>>> roots_;
    struct TintKey {
        qint64 image;
        std::uint32_t rgb;
        bool operator==(const TintKey&) const = default;
    };
    struct TintHash {
        std::size_t operator()(const TintKey& k) const {
            return std::hash<qint64>()(k.image) ^ (k.rgb * 0x9E3779B1u);
        }
    };
    std::unordered_map<TintKey, QImage, TintHash> tints_;
};

}  // namespace desktop
