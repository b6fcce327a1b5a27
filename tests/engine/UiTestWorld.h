#pragma once

// A World with just a display and a text measurer, for tests of rectangles, layout and input.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "engine/World.h"
#include "platform/Element.h"
#include "platform/Layout.h"
#include "platform/Ui.h"

namespace uitest {

using platform::Element;
using platform::Vector2;

// Every code point is 10 units wide and every line 20 units tall; wrapping breaks between any two
// characters, so sizes are easy to work out by hand.
class GridMeasurer : public platform::ITextMeasurer {
public:
    int calls = 0;
    Vector2 Measure(std::string_view text, const platform::TextStyle&, float wrapWidth) override {
        ++calls;
        const int perLine = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth / 10)) : 1 << 30;
        int lines = 0, widest = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            int n = 0;
            for (std::size_t i = start; i < end; ++i)
                if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
            lines += std::max(1, (n + perLine - 1) / perLine);
            widest = std::max(widest, std::min(n, perLine));
            if (end >= text.size()) break;
            start = end + 1;
        }
        return {static_cast<float>(widest * 10), static_cast<float>(lines * 20)};
    }
};

class FixedDisplay : public platform::IDisplay {
public:
    int width = 1080, height = 1920;
    int Width() override { return width; }
    int Height() override { return height; }
};

inline void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// A 1080 x 1920 screen and a canvas 1280 units tall on it: 720 x 1280 units, 1.5 pixels per unit.
class UiTest : public ::testing::Test {
protected:
    FixedDisplay display;
    GridMeasurer measurer;
    engine::World world{Services()};
    std::shared_ptr<Element> canvas;

    UiTest() {
        engine::ResetLayoutCaches();
        canvas = Element::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
    }

    platform::Services Services() {
        platform::Services s;
        s.textMeasurer = &measurer;
        s.display = &display;
        return s;
    }

    // A child rectangle of `size` units with its lower-left corner at `lowerLeft` in its parent's rect.
    static std::shared_ptr<Element> Box(Element& parent, std::string name, Vector2 lowerLeft, Vector2 size) {
        auto e = Element::Create(std::move(name), &parent);
        auto& r = e->Rect();
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.anchoredPosition = lowerLeft;
        r.sizeDelta = size;
        return e;
    }

    static std::shared_ptr<platform::Text> AddText(Element& e, std::string text) {
        auto t = e.AddComponent<platform::Text>();
        t->text = std::move(text);
        return t;
    }

    // Screen pixels of a canvas point given in units from the canvas's lower-left corner.
    static Vector2 Px(Vector2 units) { return units * 1.5f; }

    void Frame() { world.Frame(1.0f / 60); }
    void Tap(Vector2 px) {
        world.QueuePointer({engine::PointerPhase::Down, px});
        world.QueuePointer({engine::PointerPhase::Up, px});
        Frame();
    }
};

}  // namespace uitest
