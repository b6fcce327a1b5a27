#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/TextMeasure.h"

namespace platform {

class Element;

// Root of a user interface drawn over the screen. Its rectangle is the screen in layout units:
// the canvas is `referenceHeight` units tall and as wide as the screen's proportions make it
// (scaleFactor = screen height in pixels / referenceHeight). Canvases draw in sortOrder.
class Canvas : public Component {
public:
    float referenceWidth = 720;
    float referenceHeight = 1280;
    int sortOrder = 0;
    float ScaleFactor() const;
    std::string_view TypeName() const override { return "Canvas"; }
};

// Anything drawn with a colour; raycastTarget decides whether it takes pointer events.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of `color`
    bool preserveAspect = false;
    float cornerRadius = 0;  // layout units; rounds the plain rectangle or the picture
    std::string_view TypeName() const override { return "Image"; }
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    std::string_view TypeName() const override { return "RawImage"; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label. With richText the tags <color=...>, <b> and <i> are drawn, not shown.
// Texts in display order (shaped right-to-left text) are drawn as they stand, line by line.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 28;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    TextStyle Style() const { return {font, fontSize, fontStyle, richText, lineSpacing}; }
    std::string_view TypeName() const override { return "Text"; }
};

// Takes a click on its element (or on anything drawn inside it that takes pointer events).
class Button : public Component {
public:
    bool interactable = true;
    std::shared_ptr<Image> targetGraphic;  // tinted by state
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Event<> onClick;
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool p) { pressed_ = p; }
    std::string_view TypeName() const override { return "Button"; }

private:
    bool pressed_ = false;
};

class Toggle : public Component {
public:
    bool interactable = true;
    std::shared_ptr<Element> checkmark;  // shown while on
    Event<bool> onValueChanged;
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);  // invokes onValueChanged when the value changes
    void SetIsOnWithoutNotify(bool on);
    std::string_view TypeName() const override { return "Toggle"; }

private:
    bool isOn_ = false;
};

// A one-line text input. Typed text goes to the focused field; Enter submits.
class InputField : public Component {
public:
    std::shared_ptr<Text> textComponent;
    std::shared_ptr<Element> placeholder;  // shown while the text is empty
    int characterLimit = 0;                // 0: no limit (counted in code points)
    Event<std::string> onSubmit;
    Event<std::string> onValueChanged;
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void Select();  // takes the keyboard focus
    bool IsFocused() const;
    // Called by input dispatch.
    void InsertText(std::string_view utf8);
    void Backspace();
    void Submit();
    std::string_view TypeName() const override { return "InputField"; }
    void OnDisabled() override;

private:
    std::string text_;
};

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    std::shared_ptr<Element> fillRect;  // stretched from the left to the value
    std::shared_ptr<Element> handleRect;
    Event<float> onValueChanged;
    float GetValue() const { return value_; }
    void SetValue(float v);  // clamped to min..max
    float NormalizedValue() const;
    std::string_view TypeName() const override { return "Slider"; }

private:
    float value_ = 0;
};

// A vertical scroll view: `content` moves inside `viewport` (the element itself when empty).
// A touch that moves past the drag threshold becomes a scroll, and no click follows it.
class ScrollView : public Component {
public:
    std::shared_ptr<Element> content;
    std::shared_ptr<Element> viewport;
    float wheelStep = 60;  // layout units per wheel notch
    Event<Vector2> onValueChanged;
    Event<> onBeginDrag;
    // 0 = bottom of the content in view, 1 = top. Setting it moves the content at once.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    void ScrollBy(float units);  // positive: towards the top of the content
    std::string_view TypeName() const override { return "ScrollView"; }
};

// Clips everything under its element to the element's (possibly rotated) rectangle.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
    std::string_view TypeName() const override { return "Mask"; }
};

// Pointer notifications of its element, for scene bindings (a chat that takes taps).
class PointerEvents : public Component {
public:
    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onClick;
    Event<> onBeginDrag;
    std::string_view TypeName() const override { return "PointerEvents"; }
};

// Screen size in pixels.
int ScreenWidth();
int ScreenHeight();

}  // namespace platform
