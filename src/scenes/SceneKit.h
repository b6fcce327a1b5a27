#pragma once

// Small builders for scene data: elements with a rectangle and the usual UI components.
#include <memory>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Element.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "platform/Ui.h"

namespace scenes {

using platform::Color;
using platform::Element;
using platform::Vector2;

inline Color Rgb(int r, int g, int b, float a = 1) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            a};
}

inline std::shared_ptr<Element> Make(const std::string& name, Element* parent) {
    return Element::Create(name, parent);
}

// Fills the parent, with insets (left, bottom, right, top) in layout units.
inline void Fill(Element& e, float left = 0, float bottom = 0, float right = 0, float top = 0) {
    auto& r = e.Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    r.SetOffsetMin({left, bottom});
    r.SetOffsetMax({-right, -top});
}

// A fixed-size rectangle at an anchor point of the parent.
inline void Place(Element& e, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    auto& r = e.Rect();
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
}

inline std::shared_ptr<platform::Image> AddImage(Element& e, Color color, const std::string& sprite = "",
                                                 float cornerRadius = 0) {
    auto img = e.AddComponent<platform::Image>();
    img->color = color;
    img->cornerRadius = cornerRadius;
    if (!sprite.empty()) img->sprite = platform::Resources().LoadSprite(sprite);
    return img;
}

inline std::shared_ptr<platform::Text> AddText(
    Element& e, const std::string& text, int size, Color color,
    platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
    auto t = e.AddComponent<platform::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    return t;
}

// A button with a picture or a plain rounded rectangle, and an optional caption child named "Text".
inline std::shared_ptr<platform::Button> AddButton(Element& e, Color color, const std::string& sprite = "",
                                                   float cornerRadius = 0) {
    auto img = AddImage(e, color, sprite, cornerRadius);
    auto b = e.AddComponent<platform::Button>();
    b->targetGraphic = img;  // state tints multiply the image's own colour
    return b;
}

inline std::shared_ptr<platform::Text> AddCaption(Element& button, const std::string& text, int size,
                                                  Color color) {
    auto label = Make("Text", &button);
    Fill(*label, 8, 4, 8, 4);
    return AddText(*label, text, size, color);
}

inline std::shared_ptr<platform::AudioSource> AddSound(Element& e, const std::string& clip, float volume = 1,
                                                       bool loop = false) {
    auto s = e.AddComponent<platform::AudioSource>();
    s->clip = clip.empty() ? nullptr : platform::Resources().LoadAudioClip(clip);
    s->volume = volume;
    s->loop = loop;
    return s;
}

}  // namespace scenes
