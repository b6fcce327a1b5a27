#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ui.h"

namespace platform {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Lays its active children out top to bottom. With childControlWidth/Height it sets their sizes to
// their preferred sizes (expanded to the inner width with childForceExpandWidth).
class VerticalLayout : public Component {
public:
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    std::string_view TypeName() const override { return "VerticalLayout"; }
};

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Places its active children in cells of cellSize. With the horizontal start axis a row fills before
// the next one begins.
class GridLayout : public Component {
public:
    Padding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    std::string_view TypeName() const override { return "GridLayout"; }
};

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its own element to the preferred size of what it holds (its layout or its text).
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    std::string_view TypeName() const override { return "ContentSizeFitter"; }
};

// Overrides of an element's preferred size for layouts; values below 0 are unset.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float minHeight = -1;
    float maxWidth = -1;  // caps the preferred width (a text bubble wraps at it)
    std::string_view TypeName() const override { return "LayoutElement"; }
};

// Preferred size of an element for its parent's layout, in layout units.
float PreferredWidth(Element& e);
float PreferredHeight(Element& e, float width);
// Brings the layout of `root` and everything under it up to date at once.
void RebuildLayoutNow(Element& root);

}  // namespace platform
