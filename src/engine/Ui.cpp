/*
 * Implements the state changes of the UI controls: toggles, a single-line text field, sliders and
 * scroll views. Setters store the new value and update the dependent elements before they raise an
 * event, so listeners see a consistent control. Text is UTF-8 cut only at code point boundaries,
 * and focus is one weak reference held by the current world. Scrolling measures world extents in
 * pixels and converts back to the content's parent units when it moves the content.
 */
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "platform/Element.h"

namespace platform {

namespace {

// Null when there is no current world or it has no display; the screen size then falls back to
// 1080 by 1920.
IDisplay* Display() {
    auto* w = engine::World::CurrentOrNull();
    return w ? w->Svc().display : nullptr;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

// Byte length of the first `n` code points of s.
std::size_t PrefixBytes(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < s.size(); ++i) {
        // Stops at the lead byte of code point n, counted from 0. For "éa" and n = 1 that is byte
        // 2; a shorter string gives its full size.
        if (!IsContinuation(static_cast<unsigned char>(s[i])) && seen++ == n) break;
    }
    return i;
}

}  // namespace

int ScreenWidth() {
    auto* d = Display();
    return d ? d->Width() : 1080;
}

int ScreenHeight() {
    auto* d = Display();
    return d ? d->Height() : 1920;
}

float Canvas::ScaleFactor() const {
    // A reference height of 960 on a 1920 pixel screen gives 2. Without a positive reference
    // height, units are pixels.
    return referenceHeight > 0 ? static_cast<float>(ScreenHeight()) / referenceHeight : 1.0f;
}

// --- Toggle ---

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (Alive(checkmark) && checkmark->ActiveSelf() != on) checkmark->SetActive(on);
}

// --- InputField ---

namespace {
void ShowText(InputField& f, const std::string& text) {
    if (Alive(f.textComponent)) f.textComponent->text = text;
    if (Alive(f.placeholder) && f.placeholder->ActiveSelf() != text.empty())
        f.placeholder->SetActive(text.empty());
}
}  // namespace

void InputField::SetText(std::string text) {
    // The limit counts code points, and zero or less means none. PrefixBytes never exceeds the
    // size, so this only shortens.
    if (characterLimit > 0) text.resize(PrefixBytes(text, static_cast<std::size_t>(characterLimit)));
    const bool changed = text != text_;
    text_ = std::move(text);
    ShowText(*this, text_);
    if (changed) onValueChanged.Invoke(text_);
}

void InputField::Select() {
    auto* w = engine::World::CurrentOrNull();
    if (!w || IsDestroyed()) return;
    // The reference is weak, so focus does not keep the field alive.
    w->focusedField = weak_from_this();
}

bool InputField::IsFocused() const {
    auto* w = engine::World::CurrentOrNull();
    return w && w->focusedField.lock().get() == this;
}

void InputField::InsertText(std::string_view utf8) {
    // One line: line breaks and other control characters are not text (Enter arrives as a key).
    std::string add;
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above pass, which keeps multi-byte characters whole.
        if (u >= 0x20 && u != 0x7F) add.push_back(c);
    }
    if (characterLimit > 0) {
        const std::size_t have = CodePoints(text_);
        const auto limit = static_cast<std::size_t>(characterLimit);
        // With a limit of 5 and 4 present, one code point is taken. The comparison comes first
        // because the unsigned subtraction would wrap for a text already over the limit.
        add.resize(have >= limit ? 0 : PrefixBytes(add, limit - have));
    }
    if (add.empty()) return;
    text_ += add;
    ShowText(*this, text_);
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::size_t end = text_.size();
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end - 1]))) --end;
    // The loop has stepped over the continuation bytes, so `end` is just past the lead byte, which
    // goes too. This removes one code point, not a whole combined character.
    text_.resize(end > 0 ? end - 1 : 0);
    ShowText(*this, text_);
    onValueChanged.Invoke(text_);
}

void InputField::Submit() {
    onSubmit.Invoke(text_);
}

void InputField::OnDisabled() {
    // Only this field's own focus is cleared; another field that holds it keeps it.
    if (IsFocused()) engine::World::Current().focusedField.reset();
}

// --- Slider ---

void Slider::SetValue(float v) {
    // The bounds may be given in reverse, whereas std::clamp needs them in order.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    const bool changed = v != value_;
    value_ = v;
    // Reads value_, so it must follow the assignment. The visuals are refreshed even when the
    // value is unchanged; only the event is conditional.
    const float n = NormalizedValue();
    if (Alive(fillRect)) fillRect->Rect().anchorMax.x = n;
    if (Alive(handleRect)) {
        handleRect->Rect().anchorMin.x = n;
        handleRect->Rect().anchorMax.x = n;
    }
    if (changed) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed bounds work here too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// --- ScrollView ---

namespace {

// A snapshot that goes stale as soon as the content moves, so it is measured again after a move.
struct ScrollState {
    Element* content = nullptr;
    float viewMin = 0, viewMax = 0;        // viewport's world extent in y (pixels)
    float contentMin = 0, contentMax = 0;  // content's world extent in y
    float unitsToPixels = 1;               // content's parent units to pixels, along y
};

void YExtent(const Element& e, float& lo, float& hi) {
    Vector2 c[4];
    e.Rect().WorldCorners(c);
    // Taken over all four corners, because a rotated or flipped element has no fixed lowest
    // corner.
    lo = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    hi = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
}

bool Measure(const ScrollView& sv, ScrollState& s) {
    if (!Alive(sv.content) || sv.IsDestroyed() || !sv.ElementRef()) return false;
    const Element& viewport = Alive(sv.viewport) ? *sv.viewport : sv.GetElement();
    s.content = sv.content.get();
    YExtent(viewport, s.viewMin, s.viewMax);
    YExtent(*s.content, s.contentMin, s.contentMax);
    s.unitsToPixels = s.content->Parent() ? s.content->Parent()->Rect().LossyScale().y : 1.0f;
    // A zero scale counts as not measurable, since MoveContentTo divides by it.
    return s.unitsToPixels != 0;
}

// The hidden height in pixels; zero or less means that the content fits in the view.
float Range(const ScrollState& s) {
    return (s.contentMax - s.contentMin) - (s.viewMax - s.viewMin);
}

float Normalized(const ScrollState& s) {
    const float range = Range(s);
    if (range <= 0) return 1;
    // 1 is the top and 0 the bottom. With the view at 0 to 100 and the content at -200 to 100, the
    // range is 200 and the result is 200 / 200 = 1.
    return std::clamp((s.viewMin - s.contentMin) / range, 0.0f, 1.0f);
}

// Moves the content so that its lower edge is at `contentMin` (world y), and reports a change.
void MoveContentTo(const ScrollView& sv, const ScrollState& s, float contentMin) {
    // Far from the origin (a long chat) float steps grow: moves below what they can resolve are none.
    const float px = contentMin - s.contentMin;
    if (std::abs(px) <= std::max(1e-3f, 1e-6f * std::abs(contentMin))) return;
    s.content->Rect().anchoredPosition.y += px / s.unitsToPixels;
    ScrollState after;
    // Measured again so that the event carries the position after the move.
    Measure(sv, after);
    sv.onValueChanged.Invoke({0, Normalized(after)});
}

// Lower content edge (world y) for a normalized position; a short content keeps its top at the top.
float ContentMinFor(const ScrollState& s, float v) {
    const float range = Range(s);
    if (range <= 0) return s.viewMax - (s.contentMax - s.contentMin);
    return s.viewMin - std::clamp(v, 0.0f, 1.0f) * range;
}

}  // namespace

float ScrollView::VerticalNormalizedPosition() const {
    ScrollState s;
    return Measure(*this, s) ? Normalized(s) : 0;
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
    ScrollState s;
    if (Measure(*this, s)) MoveContentTo(*this, s, ContentMinFor(s, v));
}

void ScrollView::ScrollBy(float units) {
    ScrollState s;
    if (!Measure(*this, s)) return;
    const float range = Range(s);
    if (range <= 0) {
        // Content that fits cannot scroll, so it is only aligned with the top of the view.
        MoveContentTo(*this, s, ContentMinFor(s, 1));
        return;
    }
    // Towards the top of the content: the content moves down.
    const float target = std::clamp(s.contentMin - units * s.unitsToPixels, s.viewMin - range, s.viewMin);
    MoveContentTo(*this, s, target);
}

}  // namespace platform
