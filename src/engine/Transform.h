#pragma once

#include "platform/Element.h"
#include "platform/Math.h"

namespace engine {

// An element's placement in world space (screen pixels, origin lower left).
struct WorldPlacement {
    platform::Vector3 position;
    float rotation = 0;
    platform::Vector2 scale{1, 1};
};

WorldPlacement GetWorldPlacement(const platform::Element& e);
// With the element already under its new parent: adjusts anchoredPosition, localRotation and
// localScale so that the element keeps `p`.
void SetWorldPlacement(platform::Element& e, const WorldPlacement& p);

}  // namespace engine
