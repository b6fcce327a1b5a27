#pragma once

#include <functional>
#include <memory>

namespace platform {

class Image;
class Element;

// A running tween. It stops quietly, without its completion, when its target is destroyed.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<std::function<void()>> onComplete)
        : onComplete_(std::move(onComplete)) {}
    TweenHandle& SetOnComplete(std::function<void()> f) {
        if (onComplete_) *onComplete_ = std::move(f);
        return *this;
    }

private:
    std::shared_ptr<std::function<void()>> onComplete_;
};

// Fades an image's alpha from its current value to `to` over `seconds` (linear, the service's default).
// A duration of 0 or less applies the end value at once. The completion runs when the end is reached.
TweenHandle FadeAlpha(const std::shared_ptr<Image>& image, float to, float seconds);
// Slides an element's local x position to `x` over `seconds`.
TweenHandle MoveLocalX(const std::shared_ptr<Element>& element, float x, float seconds);

}  // namespace platform
