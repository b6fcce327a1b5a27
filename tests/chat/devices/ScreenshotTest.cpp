// The screenshot component: a rectangle of the drawn frame as a PNG in the data folder, then the share sheet.
#include <gtest/gtest.h>

#include <functional>

#include "chat/devices/Screenshot.h"
#include "headless/HeadlessApp.h"
#include "platform/Files.h"
#include "platform/Time.h"

using platform::Color32;
using Lines = std::vector<std::string>;

namespace {

// Both sides stay below 256, so the coordinates of a pixel fit into its colour bytes.
constexpr int kW = 64, kH = 48;

// Asks for a capture from inside the chosen frame, as a control would.
class ShotTrigger : public platform::Component {
public:
    // No frame has the number -1, so the trigger stays quiet until a test sets one.
    long atFrame = -1;
    std::function<void()> action;
    void OnFrame() override {
        if (platform::FrameCount() == atFrame && action) action();
    }
};

// Red holds x and green holds y, so a shifted, flipped or wrongly cropped picture shows in its
// pixels; the tint tells one painted frame from the next.
Color32 ScreenPixel(int x, int y, std::uint8_t tint) {
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tint, 255};
}

struct ShotApp {
    headless::HeadlessApp app;
    std::shared_ptr<Screenshot> shot;
    std::shared_ptr<ShotTrigger> trigger;
    std::size_t mark = 0;

    ShotApp() {
        app.backend.display.width = kW;
        app.backend.display.height = kH;
        app.RegisterScene("Shot", [] {
            auto e = platform::Element::Create("Shot", nullptr);
            e->AddComponent<Screenshot>();
            e->AddComponent<ShotTrigger>();
        });
        app.Start();
        app.Step();
        shot = app.Get<Screenshot>("Shot");
        trigger = app.Get<ShotTrigger>("Shot");
        Paint(0);
        // Set last, so that Since leaves out what the start of the app logged.
        mark = app.Rec().Mark();
    }
    void Paint(std::uint8_t tint) {
        std::vector<Color32> fb;
        // Rows go in from y = 0, the bottom of the screen, and within a row x runs from the left.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) fb.push_back(ScreenPixel(x, y, tint));
        app.backend.screenCapture.SetFramebuffer(std::move(fb));
    }
    // Calls SaveScreenshot inside the next frame and runs that frame and one more.
    void Save(float x, float y, float w, float h, const std::string& name, std::optional<std::string> message,
              std::optional<std::string> title) {
        trigger->atFrame = app.FrameCount() + 1;
        // The arguments are copied, because the action runs later, inside Step. It stays set
        // afterwards but does not fire again, as its frame number has passed.
        trigger->action = [=, this] { shot->SaveScreenshot(x, y, w, h, name, message, title); };
        app.Step(2);
    }
    std::string DataPath(const std::string& file) {
        return platform::PathCombine(app.backend.files.PersistentDataPath(), file);
    }
    // Null when the file cannot be read, so a test checks it before looking at the picture.
    std::shared_ptr<platform::Texture> Written(const std::string& file) {
        auto bytes = app.backend.files.ReadAllBytes(DataPath(file));
        return bytes ? platform::DecodePng(*bytes) : nullptr;
    }
    Lines Since() const { return app.Rec().Since(mark); }
};

}  // namespace

TEST(Screenshot, WritesTheRectangleOfTheFrameAndSharesIt) {
    ShotApp s;
    s.trigger->atFrame = s.app.FrameCount() + 1;
    const long frame = s.trigger->atFrame;
    s.trigger->action = [&] {
        // The fractions are cut off, not rounded: 10.7, 5.9, 20.9 and 12.2 become 10, 5, 20 and
        // 12, which covers columns 10 to 29 and rows 5 to 16.
        s.shot->SaveScreenshot(10.7f, 5.9f, 20.9f, 12.2f, "shot", "Look", "Morvelina");
        EXPECT_TRUE(s.Since().empty());  // nothing before the frame has been drawn
    };
    s.app.Step(2);
    const std::string path = s.DataPath("shot.png");
    // The capture must carry the number of the frame that asked for it, and the order matters: the
    // file is written before it is shared.
    EXPECT_EQ(s.Since(), (Lines{"capture 10 5 20 12 frame=" + std::to_string(frame), "file.write shot.png",
                                "share " + path + " subject=Morvelina text=Look"}));
    EXPECT_EQ(Screenshot::LastFilePath(), path);

    auto png = s.Written("shot.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 20);
    EXPECT_EQ(png->height, 12);
    EXPECT_EQ(png->format, platform::TextureFormat::RGB24);  // three channels, no alpha
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 20; ++col)
            ASSERT_EQ(png->pixels[static_cast<std::size_t>(row * 20 + col)],
                      ScreenPixel(10 + col, 5 + row, 0))
                << row << "," << col;  // bottom row first, from the lower left corner
}

TEST(Screenshot, SecondCaptureOfTheSameNameOverwrites) {
    ShotApp s;
    s.Save(0, 0, 8, 8, "shot", "m", "t");
    s.Paint(77);
    // Smaller than the first picture and painted with another tint, so neither the old size nor
    // the old pixels can pass for the new file.
    s.Save(0, 0, 4, 2, "shot", "m", "t");
    EXPECT_EQ(s.app.Rec().Count("file.write shot.png"), 2);
    EXPECT_EQ(s.app.Rec().Count("share "), 2);
    auto png = s.Written("shot.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 4);
    EXPECT_EQ(png->pixels.front(), ScreenPixel(0, 0, 77));
}

TEST(Screenshot, AbsentAndEmptySubjectAndText) {
    using Opt = std::optional<std::string>;
    // An absent value and an empty string must reach the share request as they are, without one
    // turning into the other. Subject and text are tried in all nine pairs.
    const Opt cases[] = {std::nullopt, std::string(), std::string("Mine")};
    for (const Opt& title : cases) {
        for (const Opt& message : cases) {
            // A new app for each pair, so the list of requests holds just this one.
            ShotApp s;
            s.Save(0, 0, 4, 4, "shot", message, title);
            const auto& requests = s.app.backend.share.Requests();
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].files, (Lines{s.DataPath("shot.png")}));
            EXPECT_EQ(requests[0].subject, title);
            EXPECT_EQ(requests[0].text, message);
        }
    }
}

// The failed write is logged, and no share follows that would point to a file that was not
// written.
TEST(Screenshot, FailedWriteEndsBeforeTheShare) {
    ShotApp s;
    s.app.backend.files.failWrites = true;
    s.Save(0, 0, 4, 4, "shot", "m", "t");
    EXPECT_EQ(s.app.Rec().Count("file.write-failed shot.png"), 1);
    EXPECT_EQ(s.app.Rec().Count("share "), 0);
}

TEST(Screenshot, NameOutsideTheDataFolderIsRefused) {
    // Empty, parent, nested and absolute names, with either kind of slash. The single log line
    // must be the warning, which means that no capture, write or share took place.
    for (const std::string name : {"", "..", "../shot", "sub/shot", "/tmp/shot", "sub\\shot"}) {
        ShotApp s;
        s.Save(0, 0, 4, 4, name, "m", "t");
        const Lines lines = s.Since();
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_TRUE(lines[0].starts_with("log.warning ")) << lines[0];
    }
}

TEST(Screenshot, RectangleBeyondTheScreenOrBelowAPixelFailsNothing) {
    ShotApp s;
    // Columns 62 to 65 and rows 47 to 48 of a 64 x 48 screen: only the first two pixels of the
    // bottom row lie on it. Pixel 2 is column 64, and pixel 4 begins the row above the top.
    s.Save(kW - 2, kH - 1, 4, 2, "edge", std::nullopt, std::nullopt);
    auto png = s.Written("edge.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixels[0], ScreenPixel(kW - 2, kH - 1, 0));
    EXPECT_EQ(png->pixels[2], (Color32{0, 0, 0, 255}));  // beyond the right edge
    EXPECT_EQ(png->pixels[4], (Color32{0, 0, 0, 255}));  // above the top

    // 0.5 is cut to a width of 0, and -3 is negative; neither may leave a file or open the share
    // sheet.
    for (float w : {0.5f, -3.0f}) {
        // A mark of its own for each width, since the log already holds the write and the share of
        // the edge picture.
        const auto mark = s.app.Rec().Mark();
        s.Save(0, 0, w, 4, "thin", "m", "t");
        for (auto& line : s.app.Rec().Since(mark))
            EXPECT_FALSE(line.starts_with("share ") || line.starts_with("file.")) << line;
    }
}
