#pragma once

#include <memory>

#include "platform/Math.h"

namespace engine {
struct LayoutMemo;
struct MemoAccess;
}  // namespace engine

namespace platform {

class Element;

// The rectangle of a scene element inside its parent's rectangle. Anchors and pivot are normalised;
// anchoredPosition is the pivot's offset from the anchor reference point; sizeDelta is the size beyond
// the anchors' span. Rotation is in degrees about the axis out of the screen. World space is screen
// pixels with the origin at the lower left, y up.
class RectTransform {
public:
    explicit RectTransform(Element& owner) : owner_(owner) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    float localRotation = 0;
    Vector2 localScale{1, 1};

    // Size of the rectangle in its own units.
    Vector2 Size() const;
    // The rectangle in its own local space, relative to the pivot.
    Rect LocalRect() const;
    void SetSize(Vector2 size);  // keeps anchors, sets sizeDelta so that Size() == size
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Corners relative to their anchors (lower left from anchorMin, upper right from anchorMax).
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void Stretch();  // anchors 0..1 and offsets 0: fill the parent

    // Local position of the pivot in the parent's local space.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 p);
    float WorldRotation() const;
    void SetWorldRotation(float degrees);
    Vector2 LossyScale() const;
    // Corners in world space: lower left, upper left, upper right, lower right.
    void WorldCorners(Vector2 out[4]) const;
    Vector2 WorldToLocal(Vector2 world) const;  // into LocalRect's space
    Vector2 LocalToWorld(Vector2 local) const;

    Element& GetElement() const { return owner_; }

private:
    friend struct engine::MemoAccess;
    Element& owner_;
    // The engine's memo of the element's components and of its sizes in the current layout pass.
    mutable std::shared_ptr<engine::LayoutMemo> memo_;
};

}  // namespace platform
