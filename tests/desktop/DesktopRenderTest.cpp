// The painter renderer on the offscreen platform: a scene with texts in four scripts, an emoji, a
// picture, a rotated mask and a scrolled list, drawn and checked at known pixels.
#include <QDir>
#include <QImage>
#include <cstdlib>

#include "DesktopSupport.h"
#include "platform/Resources.h"

namespace desktop_test {
namespace {

using platform::Color;
using platform::Element;

// "Hello dear friend, today the weather is very cold and it is raining" in Persian, as the shaper
// gives it: presentation forms in display order, so the sentence starts at the right. Its first word
// is tagged red and its last word (at the left end) green.
const char* const kPersian =
    "<color=#00FF00>\uFEA9\uFEAD\uFE8E\uFE91\u200C\uFBFD\uFEE3</color> \uFEE5\uFE8D\uFEAD\uFE8E\uFE91 \uFEED "
    "\uFE96\uFEB3\uFE8D \uFEA9\uFEAE\uFEB3 \uFBFD\uFEE0\uFBFF\uFEA7 \uFE8D\uFEEE\uFEEB "
    "\uFEAF\uFEED\uFEAE\uFEE3\uFE8D "
    "\uFEE6\uFEE3 \uFE96\uFEB3\uFEED\uFEA9 <color=#FF0000>\uFEE1\uFEFC\uFEB3</color>";

bool IsRed(const QColor& c) {
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}
bool IsGreen(const QColor& c) {
    return c.green() > 150 && c.red() < 90 && c.blue() < 90;
}

// Whether any pixel of the rectangle passes `test`.
template <class F>
bool Any(const QImage& img, int x0, int y0, int x1, int y1, F test) {
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x)
            if (test(QColor(img.pixel(x, y)))) return true;
    return false;
}

// A 2 x 2 picture: red, green on the top row; blue, white below.
std::string WriteQuadPicture(const QString& root) {
    QDir().mkpath(root + "/Pics");
    QImage img(2, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 255, 0));
    img.setPixel(0, 1, qRgb(0, 0, 255));
    img.setPixel(1, 1, qRgb(255, 255, 255));
    img.save(root + "/Pics/quad.png");
    return root.toStdString();
}

class DesktopRender : public ::testing::Test {
protected:
    QTemporaryDir resources;
    Stage stage{{WriteQuadPicture(resources.path())}};
    std::shared_ptr<Element> canvas = stage.MakeCanvas();

    void SetUp() override {
        auto bg = Stage::Box(*canvas, 0, 0, 720, 1280, "Background");
        Stage::Fill(*bg, kBackground);
    }
    const QImage& Frame() {
        stage.Frame();
        // MORV_TEST_FRAMES=<folder> keeps the frames to look at.
        if (const char* dir = std::getenv("MORV_TEST_FRAMES")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            stage.backend->Frame().save(QString("%1/%2-%3.png").arg(dir, info->name()).arg(++frames_));
        }
        return stage.backend->Frame();
    }
    int frames_ = 0;
};

TEST_F(DesktopRender, DrawsLatinCyrillicGreekAndEmojiInTheirRectangles) {
    auto& res = *stage.world->Svc().resources;
    auto cyrillicFont = res.LoadFont("Fonts/Cyrilic");
    ASSERT_NE(cyrillicFont, nullptr);

    struct Case {
        const char* text;
        std::shared_ptr<platform::Font> font;
        float y;
    } cases[] = {
        {"Morvelina", nullptr, 40}, {"Привет, Морвелина", cyrillicFont, 120}, {"Καλημέρα", nullptr, 200}};
    for (auto& c : cases) Stage::Label(*Stage::Box(*canvas, 20, c.y, 680, 60), c.text, 40)->font = c.font;
    Stage::Label(*Stage::Box(*canvas, 20, 280, 200, 100), "\xF0\x9F\x98\x80", 64);

    Frame();
    // Checked as saved: the PNG that a screenshot run writes.
    const QString file = resources.filePath("scripts.png");
    ASSERT_TRUE(stage.backend->Composite().save(file, "PNG"));
    const QImage img(file);
    ASSERT_EQ(img.size(), QSize(720, 1280));
    auto bright = [](const QColor& c) { return c.lightness() > 180; };
    for (auto& c : cases) {
        const int y = static_cast<int>(c.y);
        EXPECT_TRUE(Any(img, 20, y, 700, y + 60, bright)) << c.text;
        EXPECT_FALSE(Any(img, 20, y + 62, 700, y + 78, bright)) << c.text << " spills below its rectangle";
    }
    // The emoji comes from the colour font: strongly saturated pixels, not a white outline.
    EXPECT_TRUE(Any(img, 20, 280, 220, 380,
                    [](const QColor& c) { return c.hsvSaturation() > 150 && c.value() > 150; }));
}

TEST_F(DesktopRender, LongPersianTextReadsFromTheTopLineDownRightAligned) {
    auto box = Stage::Box(*canvas, 100, 400, 320, 400);
    auto text = Stage::Label(*box, kPersian, 32);
    const auto laid = stage.backend->Text().Layout(text->text, text->Style(), 320);
    ASSERT_GE(laid->lines.size(), 3u);
    const int pitch = static_cast<int>(laid->pitch);
    const int last = static_cast<int>(laid->lines.size()) - 1;

    const QImage& img = Frame();
    // The sentence's first word ends the top line at the right edge; its last word is on the last line.
    EXPECT_TRUE(Any(img, 100 + 220, 400, 420, 400 + pitch, IsRed));
    // (Descenders of one line reach into the next line's band; a third of a line keeps clear of them.)
    EXPECT_FALSE(Any(img, 100, 400 + pitch + pitch / 3, 420, 800, IsRed));
    EXPECT_FALSE(Any(img, 100, 400, 420, 400 + pitch * last - pitch / 3, IsGreen));
    EXPECT_TRUE(Any(img, 100, 400 + pitch * last, 420, 400 + pitch * (last + 1), IsGreen));
    // Right-aligned: every line ends at the right edge, so the right edge of each band has ink.
    for (int i = 0; i <= last; ++i)
        EXPECT_TRUE(Any(img, 400, 400 + pitch * i, 421, 400 + pitch * (i + 1),
                        [](const QColor& c) { return !IsBackground(c); }))
            << "line " << i;
}

TEST_F(DesktopRender, PicturesKeepOrientationAspectAndTint) {
    auto& res = *stage.world->Svc().resources;
    auto sprite = res.LoadSprite("Pics/quad");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->width, 2);
    auto plain =
        Stage::Box(*canvas, 100, 100, 200, 100);  // wide: the square picture goes to the pivot's side
    auto image = plain->AddComponent<platform::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    auto tinted = Stage::Box(*canvas, 400, 100, 100, 100);
    auto green = tinted->AddComponent<platform::Image>();
    green->sprite = sprite;
    green->color = {0, 1, 0, 1};

    const QImage& img = Frame();
    // Pivot at the left: the square picture fills 100..200 and leaves the rest empty.
    EXPECT_TRUE(IsRed(img.pixel(105, 105)));                 // the picture's top left
    EXPECT_TRUE(IsGreen(img.pixel(195, 105)));               // top right
    EXPECT_EQ(img.pixel(105, 195), qRgb(0, 0, 255));         // bottom left
    EXPECT_EQ(img.pixel(195, 195), qRgb(255, 255, 255));     // bottom right
    EXPECT_TRUE(IsBackground(img.pixel(250, 150)));          // beyond the kept aspect
    EXPECT_TRUE(IsGreen(img.pixel(495, 195)));               // white tinted green
    EXPECT_LT(QColor(img.pixel(405, 105)).lightness(), 20);  // red tinted green: black
}

TEST_F(DesktopRender, ARotatedMaskClipsWhatItHoldsWithSoftEdges) {
    auto mask = Stage::Box(*canvas, 260, 540, 200, 200);  // centred on (360, 640)
    mask->Rect().pivot = {0.5f, 0.5f};
    mask->Rect().anchoredPosition = {360, -640};
    mask->Rect().localRotation = 45;
    Stage::Fill(*mask, {1, 1, 1, 1});
    mask->AddComponent<platform::Mask>()->showMaskGraphic = false;
    auto inside = Stage::Box(*mask, -100, -100, 400, 400);
    Stage::Fill(*inside, {1, 0, 0, 1});

    const QImage& img = Frame();
    EXPECT_TRUE(IsRed(img.pixel(360, 640)));
    EXPECT_TRUE(IsRed(img.pixel(360 + 125, 640)));             // towards a tip of the diamond
    EXPECT_TRUE(IsBackground(img.pixel(360 + 95, 640 + 95)));  // a corner of the unrotated square
    EXPECT_TRUE(IsBackground(img.pixel(360 + 190, 640)));      // inside the child, outside the mask
    // Anti-aliased: pixels along the edge are partly covered.
    EXPECT_TRUE(Any(img, 360 + 100, 640 - 40, 360 + 150, 640 - 39,
                    [](const QColor& c) { return c.red() > 20 && c.red() < 235 && c.green() < 40; }));
}

// A list of rows in a scroll view: a red or blue bar with a label each, 100 units apart.
std::shared_ptr<Element> MakeList(Element& canvas, int rows, float scrolled) {
    auto list = Stage::Box(canvas, 100, 300, 400, 500, "List");
    auto content = Stage::Box(*list, 0, 0, 400, 100.0f * rows, "Content");
    content->Rect().anchoredPosition.y += scrolled;
    for (int i = 0; i < rows; ++i) {
        auto row = Stage::Box(*content, 0, 100.0f * i, 400, 90);
        Stage::Fill(*row, i % 2 ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1});
        Stage::Label(*Stage::Box(*row, 10, 10, 380, 70), "Row " + std::to_string(i), 30);
    }
    auto sv = list->AddComponent<platform::ScrollView>();
    sv->content = content;
    return list;
}

TEST(DesktopRenderScaled, ScrollViewShowsItsContentOnlyInsideTheViewportAtEveryScale) {
    // Rows start 250 units up: row 2 covers 250..340 of the canvas, row 3 350..440; the list 300..800.
    for (float scale : {1.0f, 0.5f, 0.75f}) {
        Stage stage({}, static_cast<int>(720 * scale), static_cast<int>(1280 * scale));
        auto canvas = stage.MakeCanvas();
        Stage::Fill(*Stage::Box(*canvas, 0, 0, 720, 1280), kBackground);
        MakeList(*canvas, 20, 250);
        stage.Frame();
        const QImage& img = stage.backend->Frame();
        auto at = [&](float x, float y) {
            return img.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
        };
        EXPECT_TRUE(IsBackground(at(480, 294))) << scale;   // row 2 above the list's top edge is clipped
        EXPECT_TRUE(IsRed(at(480, 320))) << scale;          // row 2 inside the list
        EXPECT_TRUE(IsRed(at(495, 320))) << scale;          // ... across the list's whole width
        EXPECT_TRUE(IsBackground(at(480, 345))) << scale;   // the gap between rows
        EXPECT_EQ(at(480, 400), qRgb(0, 0, 255)) << scale;  // row 3
        EXPECT_TRUE(IsBackground(at(480, 806))) << scale;   // below the list
        EXPECT_TRUE(IsBackground(at(505, 400))) << scale;   // right of the list
    }
}

TEST_F(DesktopRender, AThousandRowsDrawNoMoreThanAScreenful) {
    int drawn[2] = {};
    const int rows[2] = {10, 1000};
    for (int k = 0; k < 2; ++k) {
        auto list = MakeList(*canvas, rows[k], 0);
        stage.Frame();
        drawn[k] = stage.backend->GetRenderer().LastStats().graphics;
        list->Destroy();
        stage.Frame();
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

TEST_F(DesktopRender, ButtonsShowTheirStateOnTheirTargetGraphic) {
    struct Case {
        bool interactable, pressed;
        int grey;
    } cases[] = {{true, false, 255},
                 {true, true, 199},
                 {false, false, 106}};  // disabled: half alpha over the background
    for (auto& c : cases) {
        auto e = Stage::Box(*canvas, 100, 100, 100, 100);
        auto image = Stage::Fill(*e, {1, 1, 1, 1});
        auto button = e->AddComponent<platform::Button>();
        button->targetGraphic = image;
        button->interactable = c.interactable;
        button->SetPressed(c.pressed);
        const QImage& img = Frame();
        EXPECT_NEAR(QColor(img.pixel(150, 150)).green(), c.grey, 4) << c.interactable << c.pressed;
        e->SetActive(false);
        e->Destroy();
    }
}

TEST_F(DesktopRender, FocusedInputFieldShowsACaretAfterItsText) {
    auto field = Stage::Box(*canvas, 100, 100, 400, 60);
    auto input = field->AddComponent<platform::InputField>();
    auto label = Stage::Box(*field, 0, 0, 400, 60);
    input->textComponent = Stage::Label(*label, "", 40);
    input->Select();
    input->InsertText("Mor");
    const QImage& img = Frame();
    const float textWidth = stage.backend->Text().Measure("Mor", input->textComponent->Style(), 0).x;
    const int caretX = 100 + static_cast<int>(textWidth);
    // The caret is as tall as the line: above the lower-case "r" it is the only ink.
    EXPECT_TRUE(Any(img, caretX, 102, caretX + 3, 108, [](const QColor& c) { return c.lightness() > 200; }));
    EXPECT_FALSE(Any(img, caretX + 8, 100, 500, 160, [](const QColor& c) { return c.lightness() > 100; }));
}

TEST_F(DesktopRender, ScreenCaptureReadsTheDrawnFrameFromTheLowerLeft) {
    auto marker = platform::Element::Create("Marker", canvas.get());
    marker->Rect().anchorMin = marker->Rect().anchorMax = marker->Rect().pivot = {0, 0};
    marker->Rect().sizeDelta = {20, 20};
    Stage::Fill(*marker, {1, 0, 1, 1});
    stage.Frame();
    auto& capture = *stage.world->Svc().screenCapture;
    const auto column = capture.ReadPixels(5, 0, 1, 30);
    ASSERT_EQ(column.size(), 30u);
    EXPECT_EQ(column[0], (platform::Color32{255, 0, 255, 255}));
    EXPECT_EQ(column[19], (platform::Color32{255, 0, 255, 255}));
    EXPECT_NE(column[25], (platform::Color32{255, 0, 255, 255}));
    EXPECT_EQ(capture.ReadPixels(-3, 5, 1, 1)[0], (platform::Color32{0, 0, 0, 255}));  // off the screen
}

}  // namespace
}  // namespace desktop_test
