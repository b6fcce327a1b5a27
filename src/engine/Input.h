#pragma once

#include <memory>
#include <vector>

#include "engine/World.h"

namespace engine {

// Routes pointer, wheel, key and text input to the topmost element that takes pointer events.
// A press that moves past the drag threshold becomes a drag of the nearest scroll view, and no click follows.
class InputDispatcher {
public:
    float dragThresholdPixels = 10;
    void Pointer(World& world, const PointerInput& in);
    void Wheel(World& world, const WheelInput& in);
    void KeyPress(World& world, const KeyInput& in);
    void Text(World& world, const TextInput& in);

    // Topmost element under a screen point that takes pointer events (inside every mask that holds it).
    static std::shared_ptr<platform::Element> Raycast(World& world, platform::Vector2 screen);

private:
    void BeginDrag();

    std::weak_ptr<platform::Element> pressed_;
    std::weak_ptr<platform::Component> dragging_;       // the scroll view being dragged
    std::weak_ptr<platform::Component> pressedButton_;  // shown pressed until the pointer is up or drags
    bool down_ = false;
    platform::Vector2 pressPos_{};
    platform::Vector2 lastPos_{};
    bool dragged_ = false;
};

InputDispatcher& Dispatcher();

// Brings the layout of every canvas up to date (step 6 of the frame).
void UpdateLayouts(World& world);
// Forgets measured text sizes (a new World may measure with another measurer).
void ResetLayoutCaches();

// Elements in drawing order (canvases by sort order, then depth first, children after parents),
// skipping inactive ones. Used by renderers and raycasts.
void ForEachDrawn(World& world, const std::function<void(platform::Element&)>& visit);

}  // namespace engine
