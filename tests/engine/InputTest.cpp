/*
 * Drives pointer, wheel, text and key input through a UI world and checks which element is hit and
 * how scroll views, buttons, input fields, toggles and sliders react. Tests mostly think in canvas
 * units, which Px turns into screen pixels at 1.5 a unit, while the pointer queue takes pixels.
 * Queued input takes effect when a frame runs, so a test queues events, runs the frame and then
 * reads state or what the listeners recorded. Raycasts are asked for directly and need no frame.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/UiTestWorld.h"

namespace uitest {
namespace {

using engine::PointerPhase;
using platform::Button;
using platform::Image;
using platform::InputField;
using platform::PointerEvents;
using platform::ScrollView;

class InputTest : public UiTest {
protected:
    void Pointer(PointerPhase phase, Vector2 px) { world.QueuePointer({phase, px}); }
    std::string HitName(Vector2 px) {
        auto hit = engine::InputDispatcher::Raycast(world, px);
        return hit ? hit->Name() : "";
    }
};

TEST_F(InputTest, RaycastFindsTheTopmostTarget) {
    struct Case {
        const char* name;
        std::function<void(Element& root)> build;
        Vector2 point;  // canvas units
        const char* expected;
    };
    // The Image is what makes a box a target. With `target` false the box keeps its image but lets
    // the ray through to what lies beneath.
    auto box = [](Element& parent, const char* name, Vector2 at, Vector2 size, bool target = true) {
        auto e = Box(parent, name, at, size);
        e->AddComponent<Image>()->raycastTarget = target;
        return e;
    };
    // The second box mostly covers 100..400 on both axes, so {150, 150} lies in both boxes and
    // only order or flags decide. {301, 150} is one unit beyond the right edge at 300. In the last
    // case the child covers 200..250 while its parent ends at 100, so the hit at x 210 shows that
    // a plain parent does not clip.
    const std::vector<Case> cases = {
        {"the last child wins",
         [&](Element& r) {
             box(r, "first", {0, 0}, {300, 300});
             box(r, "second", {100, 100}, {300, 300});
         },
         {150, 150},
         "second"},
        {"a child over its parent",
         [&](Element& r) {
             box(*box(r, "parent", {0, 0}, {300, 300}), "child", {10, 10}, {50, 50});
         },
         {20, 20},
         "child"},
        {"no raycast target, no hit",
         [&](Element& r) {
             box(r, "first", {0, 0}, {300, 300});
             box(r, "second", {100, 100}, {300, 300}, false);
         },
         {150, 150},
         "first"},
        {"a text label takes no pointer by default",
         [&](Element& r) {
             box(r, "first", {0, 0}, {300, 300});
             AddText(*Box(r, "label", {0, 0}, {300, 300}), "words");
         },
         {150, 150},
         "first"},
        {"an inactive element is not hit",
         [&](Element& r) {
             box(r, "first", {0, 0}, {300, 300});
             box(r, "second", {0, 0}, {300, 300})->SetActive(false);
         },
         {150, 150},
         "first"},
        {"outside every rectangle",
         [&](Element& r) {
             box(r, "first", {0, 0}, {300, 300});
         },
         {301, 150},
         ""},
        {"a child outside its parent is still hit without a mask",
         [&](Element& r) {
             box(*box(r, "parent", {0, 0}, {100, 100}), "child", {200, 0}, {50, 50});
         },
         {210, 10},
         "child"},
    };
    for (const auto& c : cases) {
        auto root = Element::Create("root");
        root->AddComponent<platform::Canvas>();
        c.build(*root);
        EXPECT_EQ(HitName(Px(c.point)), c.expected) << c.name;
        // The ray is cast against the whole world, so this root is switched off to keep its boxes
        // out of the next case.
        root->SetActive(false);
    }
}

TEST_F(InputTest, RotatedMaskClipsWhatItHolds) {
    auto background = Box(*canvas, "background", {0, 0}, {720, 1280});
    background->AddComponent<Image>();
    auto mask = Element::Create("mask", canvas.get());
    mask->Rect().sizeDelta = {200, 200};
    mask->Rect().localRotation = 45;
    mask->AddComponent<platform::Mask>();
    auto inside = Element::Create("inside", mask.get());
    inside->Rect().sizeDelta = {600, 600};
    inside->AddComponent<Image>();
    // The held image reaches all the tested points, so only the mask can let the background
    // through. {120, 0} is outside the mask's unrotated square, whose half width is 100, but
    // inside the diamond. {90, 90} is the reverse: inside the square, but 90 + 90 = 180 is more
    // than 141. An axis-aligned test would get both wrong.
    struct Case {
        Vector2 fromCentre;
        const char* expected;
    };
    // The mask is a diamond reaching 141 units from its centre along the axes.
    for (auto [offset, expected] : std::vector<Case>{
             {{0, 0}, "inside"}, {{120, 0}, "inside"}, {{90, 90}, "background"}, {{0, -200}, "background"}}) {
        EXPECT_EQ(HitName(Px(Vector2{360, 640} + offset)), expected) << offset.x << "," << offset.y;
    }
}

// Both boxes cover the same area and `back` is created last, so creation order alone would give
// "under".
TEST_F(InputTest, CanvasSortOrderDecidesOverCreationOrder) {
    auto front = Element::Create("front");
    front->AddComponent<platform::Canvas>()->sortOrder = 1;
    Box(*front, "over", {0, 0}, {100, 100})->AddComponent<Image>();
    auto back = Element::Create("back");
    back->AddComponent<platform::Canvas>();
    Box(*back, "under", {0, 0}, {100, 100})->AddComponent<Image>();
    EXPECT_EQ(HitName(Px({50, 50})), "over");
}

// A chat-like view: a viewport 800 units tall with 2000 units of content and a button in view.
class ScrollTest : public InputTest {
protected:
    std::shared_ptr<Element> viewport, content, button;
    std::shared_ptr<ScrollView> scroll;
    std::vector<std::string> log;
    int clicks = 0;

    ScrollTest() {
        viewport = Box(*canvas, "viewport", {0, 200}, {720, 800});
        viewport->AddComponent<Image>();
        viewport->AddComponent<platform::Mask>();
        scroll = viewport->AddComponent<ScrollView>();
        content = Element::Create("content", viewport.get());
        auto& r = content->Rect();
        // Anchored along the viewport's top edge and hung from its own top, so anchoredPosition.y
        // is 0 at the top and grows with each unit scrolled towards the bottom. The scrollable
        // distance is 2000 - 800 = 1200 units.
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta = {0, 2000};
        scroll->content = content;
        scroll->onBeginDrag.AddListener([this] { log.push_back("scroll begins"); });
        // These listeners sit on an ancestor of the button, so the log shows which events get past
        // the button when it is the one hit.
        auto events = viewport->AddComponent<PointerEvents>();
        events->onPointerDown.AddListener([this] { log.push_back("down"); });
        events->onPointerUp.AddListener([this] { log.push_back("up"); });
        events->onClick.AddListener([this] { log.push_back("click"); });
        events->onBeginDrag.AddListener([this] { log.push_back("drag"); });
        // Content spans canvas y -1000..1000; the button sits at 700..800, inside the viewport.
        button = Box(*content, "button", {100, 1700}, {200, 100});
        button->AddComponent<Image>();
        button->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }

    // In canvas units this is {200, 750}, the centre of the button while the content is
    // unscrolled.
    static constexpr Vector2 kOnButton{300, 1125};  // pixels
    float ContentBottom() const {
        Vector2 c[4];
        content->Rect().WorldCorners(c);
        return c[0].y;
    }
};

TEST_F(ScrollTest, DragPastTheThresholdScrollsAndCancelsTheClick) {
    Pointer(PointerPhase::Down, kOnButton);
    // The press gets a frame of its own, so the pressed state can be seen before the drag takes it
    // away. The other events share one frame.
    Frame();
    EXPECT_TRUE(button->GetComponent<Button>()->IsPressed());
    // Six pixels stay within the threshold and 30 go beyond it. The content still moves by the
    // full 30, so the distance covered before the drag began is not lost.
    Pointer(PointerPhase::Move, kOnButton + Vector2{0, 6});
    Pointer(PointerPhase::Move, kOnButton + Vector2{0, 30});
    Pointer(PointerPhase::Up, kOnButton + Vector2{0, 30});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->GetComponent<Button>()->IsPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "scroll begins", "drag", "up"}));
    // 30 pixels up move the content 20 units up: towards its bottom.
    EXPECT_NEAR(content->Rect().anchoredPosition.y, 20, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 20.0f / 1200, 1e-4);
}

TEST_F(ScrollTest, SmallMovesStillClick) {
    Pointer(PointerPhase::Down, kOnButton);
    Pointer(PointerPhase::Move, kOnButton + Vector2{6, -6});
    Pointer(PointerPhase::Up, kOnButton + Vector2{6, -6});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));  // the button takes the click
    EXPECT_NEAR(content->Rect().anchoredPosition.y, 0, 1e-4);

    Tap(Px({600, 500}));  // beside the button, on the viewport
    EXPECT_EQ(log.back(), "click");
    EXPECT_EQ(clicks, 1);

    // A click needs the press and the release on the same button; here only the press lands on it.
    Pointer(PointerPhase::Down, kOnButton);
    Pointer(PointerPhase::Up, Px({600, 500}));  // released elsewhere
    Frame();
    EXPECT_EQ(clicks, 1);

    button->GetComponent<Button>()->interactable = false;
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.back(), "click");  // passed on to the viewport's pointer events
}

TEST_F(ScrollTest, NormalizedPositionAndWheel) {
    Vector2 vp[4];
    viewport->Rect().WorldCorners(vp);
    // -1 lies outside the 0..1 range, so it marks that no notification has come.
    float reported = -1;
    scroll->onValueChanged.AddListener([&](Vector2 v) { reported = v.y; });
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5);

    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentBottom(), vp[0].y, 1e-2);  // the bottom of the content is in view
    EXPECT_NEAR(reported, 0, 1e-5);

    struct Step {
        float notches, expected;
    };
    // Each step goes on from where the last one ended. From 0, two notches reach 0.1, which is 0.1
    // * 1200 = 120 units, or 60 a notch. Five notches back would be 300 units and stop at 0, and a
    // hundred forward stop at 1.
    for (auto [notches, expected] : std::vector<Step>{{2, 0.1f}, {-5, 0}, {100, 1}}) {
        world.QueueWheel({kOnButton, notches});
        Frame();
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), expected, 1e-4) << notches;
    }

    reported = -1;
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_EQ(reported, -1);  // no change, no notification
}

TEST_F(ScrollTest, ShortContentStaysAtTheTop) {
    // Content shorter than the 800-unit viewport leaves no distance to scroll; 300 - 800 would
    // even make the range negative. The position must then read 1 and the content's top stay on
    // the viewport's top, whatever is asked for.
    content->Rect().sizeDelta.y = 300;
    scroll->SetVerticalNormalizedPosition(0);
    scroll->ScrollBy(-100);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5);
    Vector2 vp[4], c[4];
    viewport->Rect().WorldCorners(vp);
    content->Rect().WorldCorners(c);
    EXPECT_NEAR(c[1].y, vp[1].y, 1e-2);
}

class FieldTest : public InputTest {
protected:
    std::shared_ptr<InputField> field;
    std::shared_ptr<platform::Text> label;
    std::shared_ptr<Element> placeholder;
    // One entry for each notification, so input that changes nothing shows up as a missing entry.
    std::vector<std::string> submitted, changes;

    FieldTest() {
        auto e = Box(*canvas, "field", {100, 100}, {400, 80});
        e->AddComponent<Image>();
        field = e->AddComponent<InputField>();
        label = AddText(*Element::Create("Text", e.get()), "");
        placeholder = Element::Create("Placeholder", e.get());
        field->textComponent = label;
        field->placeholder = placeholder;
        field->characterLimit = 5;
        field->onSubmit.AddListener([this](std::string s) { submitted.push_back(s); });
        field->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
    }
    void Type(std::string s) {
        world.QueueText({std::move(s)});
        Frame();
    }
    void Press(engine::Key k) {
        world.QueueKey({k, true});
        world.QueueKey({k, false});
        Frame();
    }
};

TEST_F(FieldTest, TypingBackspaceLimitAndSubmit) {
    Type("ignored: no focus");
    EXPECT_EQ(field->GetText(), "");

    Tap(Px({300, 140}));
    EXPECT_TRUE(field->IsFocused());
    // Eleven code points are typed; the excess is cut off and the rest kept, not the whole input
    // refused. The limit counts code points, not bytes: the kept text has 5 code points in 6
    // bytes.
    Type("h\xC3\xA9llo w\xC3\xB6rld");  // five code points fit
    EXPECT_EQ(field->GetText(), "h\xC3\xA9llo");
    EXPECT_EQ(label->text, "h\xC3\xA9llo");
    EXPECT_FALSE(placeholder->ActiveSelf());
    Type("!");
    EXPECT_EQ(field->GetText(), "h\xC3\xA9llo");

    for (int i = 0; i < 3; ++i) Press(engine::Key::Backspace);
    EXPECT_EQ(field->GetText(), "h\xC3\xA9");
    Press(engine::Key::Backspace);  // a two-byte code point goes at once
    EXPECT_EQ(field->GetText(), "h");
    Press(engine::Key::Enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"h"}));
    // Enter leaves both text and focus in place, so these still reach the field. The first removes
    // the h, and the second finds nothing to remove and reports no change.
    Press(engine::Key::Backspace);
    Press(engine::Key::Backspace);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(placeholder->ActiveSelf());
    EXPECT_EQ(changes,
              (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9ll", "h\xC3\xA9l", "h\xC3\xA9", "h", ""}));
}

TEST_F(FieldTest, FocusIsDroppedByAClickElsewhereAndByDeactivation) {
    Tap(Px({300, 140}));
    ASSERT_TRUE(field->IsFocused());
    Tap(Px({600, 1000}));  // on nothing
    EXPECT_FALSE(field->IsFocused());
    Type("x");
    EXPECT_EQ(field->GetText(), "");

    field->Select();
    // No frame runs before the check, so deactivation has to drop the focus at once.
    field->GetElement().SetActive(false);
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(FieldTest, SetTextShowsAndLimits) {
    // Text set from code passes through the same limit as typed text, and label and placeholder
    // follow without a frame.
    field->SetText("abcdefgh");
    EXPECT_EQ(field->GetText(), "abcde");
    EXPECT_EQ(label->text, "abcde");
    EXPECT_FALSE(placeholder->ActiveSelf());
    field->SetText("");
    EXPECT_TRUE(placeholder->ActiveSelf());
}

TEST_F(InputTest, ToggleFlipsOnTapWhenInteractable) {
    auto e = Box(*canvas, "toggle", {0, 0}, {100, 100});
    e->AddComponent<Image>();
    auto toggle = e->AddComponent<platform::Toggle>();
    toggle->checkmark = Element::Create("check", e.get());
    toggle->checkmark->SetActive(false);
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    Tap(Px({50, 50}));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(toggle->checkmark->ActiveSelf());
    toggle->interactable = false;
    Tap(Px({50, 50}));
    EXPECT_TRUE(toggle->IsOn());
    // Updates the state and the checkmark but calls no listener, so `values` keeps the single
    // entry from the first tap.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->checkmark->ActiveSelf());
    EXPECT_EQ(values, (std::vector<bool>{true}));
}

TEST_F(InputTest, SliderClampsAndFills) {
    auto e = Box(*canvas, "slider", {0, 0}, {400, 20});
    auto slider = e->AddComponent<platform::Slider>();
    slider->fillRect = Element::Create("fill", e.get());
    // Stretching puts the fill's anchors at the slider's corners. SetValue then moves anchorMax.x
    // to the value's share of the range, so the value 1 of 4 gives 0.25, while 9 is first held at
    // 4 and -3 at 0.
    slider->fillRect->Rect().Stretch();
    slider->maxValue = 4;
    struct Case {
        float set, value, fill;
    };
    for (auto [set, value, fill] : std::vector<Case>{{1, 1, 0.25f}, {9, 4, 1}, {-3, 0, 0}}) {
        slider->SetValue(set);
        EXPECT_FLOAT_EQ(slider->GetValue(), value);
        EXPECT_FLOAT_EQ(slider->fillRect->Rect().anchorMax.x, fill);
    }
}

}  // namespace
}  // namespace uitest
