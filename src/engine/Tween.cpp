/*
 * Builds linear tweens that read their start value once, at the call, and write from + (to - from)
 * * t on each step. The callbacks hold weak pointers, so they do not keep the target alive and do
 * nothing once it is gone.
 */
#include "platform/Tween.h"

#include "engine/World.h"
#include "platform/Element.h"
#include "platform/Ui.h"

namespace platform {

TweenHandle FadeAlpha(const std::shared_ptr<Image>& image, float to, float seconds) {
    if (!image) return {};
    const float from = image->color.a;
    std::weak_ptr<Image> weak = image;
    return engine::World::Current().AddTween(image, seconds, [weak, from, to](float t) {
        if (auto img = weak.lock()) img->color.a = from + (to - from) * t;
    });
}

TweenHandle MoveLocalX(const std::shared_ptr<Element>& element, float x, float seconds) {
    if (!element) return {};
    const float from = element->Rect().LocalPosition().x;
    std::weak_ptr<Element> weak = element;
    return engine::World::Current().AddTween(element, seconds, [weak, from, x](float t) {
        if (auto e = weak.lock()) {
            // The position is read again on each step and only x is replaced, so changes made
            // elsewhere to the other coordinates survive.
            auto p = e->Rect().LocalPosition();
            p.x = from + (x - from) * t;
            e->Rect().SetLocalPosition(p);
        }
    });
}

}  // namespace platform
