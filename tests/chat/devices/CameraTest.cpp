// The camera view of chapter 5's CAMERA entry (156): a second of preview, then the photo in the chat.
#include <gtest/gtest.h>

#include "chat/ChatReader.h"
#include "chat/bubbles/DialPic.h"
#include "chat/devices/CameraDevice.h"
#include "chat/devices/CaseName.h"
#include "platform/Ui.h"

using chattest::ChatApp;
using platform::Color32;
using platform::Sprite;

namespace {

// The position at which the next tap opens the camera. That tap moves the chat to 157 at once,
// while the photo bubble follows only when the preview ends; the tap after that draws 157 and
// moves on to 158.
constexpr int kCameraEntry = 156;

// A frame with a distinct colour per pixel, so that a turned or mirrored copy cannot pass.
headless::CameraFrame Pattern(int width, int height, std::uint8_t tint) {
    // Pixel i is (i, tint, 255 - i, 255), so pixel 5 of a frame with tint 10 is (5, 10, 250, 255).
    // The index is cut to a byte, so colours would repeat beyond 256 pixels; the largest frame
    // here has 20 or fewer.
    headless::CameraFrame f{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        f.pixels.push_back({static_cast<std::uint8_t>(i), tint, static_cast<std::uint8_t>(255 - i), 255});
    return f;
}

// A chapter-5 chat at the CAMERA entry, the cover faded.
struct CameraChat {
    ChatApp chat;
    // Refers into `chat`, so it has to be declared after it.
    headless::HeadlessCamera& camera = chat.app.backend.camera;

    // Kept apart from construction: a test sets up devices, frames and idle size first, then opens
    // the chat.
    void Open(int position = kCameraEntry) {
        chat.Resume(5, position);
    }
    std::shared_ptr<CameraDevice> View() const { return chat.app.Get<CameraDevice>("CameraMsg"); }
    // Looks at the newest bubble only, so it must be asked before a further tap adds another one.
    // Null means that no photo has been posted yet, or that the last bubble is of another kind.
    std::shared_ptr<Sprite> Photo() const {
        auto bubbles = chat.Bubbles();
        if (bubbles.empty() || bubbles.back()->Name() != "MsgPicLeftBig") return nullptr;
        auto dial = bubbles.back()->GetComponent<DialPic>();
        return dial && dial->imgField ? dial->imgField->sprite : nullptr;
    }
};

}  // namespace

namespace {
struct ChoiceCase {
    const char* name;
    std::vector<platform::CameraDeviceInfo> devices;
    std::string opened;  // "" : no camera at all
};
class CameraChoice : public ::testing::TestWithParam<ChoiceCase> {};
}  // namespace

// The camera expected to open delivers tint 1 and the others tint 2, so the pixels of the photo
// tell which one took it. With Back, Front A and Front B the photo must carry Front B's tint.
TEST_P(CameraChoice, LastFrontCameraOrTheDefaultTakesThePhoto) {
    const ChoiceCase& c = GetParam();
    CameraChat cc;
    cc.camera.devices = c.devices;
    for (auto& d : c.devices) cc.camera.SetFrame(d.name, Pattern(5, 3, d.name == c.opened ? 1 : 2));
    cc.Open();
    cc.chat.TapChat();
    ASSERT_TRUE(cc.View());
    EXPECT_TRUE(cc.chat.app.Rec().Contains(c.opened.empty() ? "camera.open" : "camera.open " + c.opened));
    // Slightly more than the one-second preview, so that the photo is there whatever the rounding
    // of the frame times.
    cc.chat.app.RunFor(1.05f);
    auto photo = cc.Photo();
    ASSERT_TRUE(photo);
    if (c.opened.empty()) {
        // No camera: a dark frame of the idle source's reported size.
        EXPECT_EQ(photo->texture->width, cc.camera.idleWidth);
        EXPECT_EQ(photo->texture->pixels.front(), (Color32{0, 0, 0, 255}));
    } else {
        EXPECT_EQ(photo->texture->pixels, Pattern(5, 3, 1).pixels);
    }
    // The leading :: is needed: inside a test body plain `Test` names GoogleTest's own base class,
    // not the chat's global one.
    EXPECT_FALSE(::Test::wait);
}

INSTANTIATE_TEST_SUITE_P(
    Phones, CameraChoice,
    ::testing::Values(
        ChoiceCase{
            "back, front A, front B", {{"Back", false}, {"Front A", true}, {"Front B", true}}, "Front B"},
        ChoiceCase{"front A, back", {{"Front A", true}, {"Back", false}}, "Front A"},
        ChoiceCase{"all back", {{"Back A", false}, {"Back B", false}}, "Back A"},  // the default camera
        ChoiceCase{"none", {}, ""}),
    [](const auto& info) { return devicetest::CaseName(info.param.name); });

// The source changes from a 4 x 3 to a 3 x 5 picture halfway through the preview. The photo must
// be the second one, which shows that it is taken at the end of the second and not when the view
// opens.
TEST(CameraDevice, PreviewsForOneSecondThenPostsThePhotoAsDelivered) {
    CameraChat cc;
    cc.camera.SetFrame("Front Camera", Pattern(4, 3, 10));
    cc.Open();
    const auto bubblesBefore = cc.chat.Bubbles().size();
    cc.chat.TapChat();
    auto view = cc.View();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetElement().Parent(), nullptr);  // outside the chat's content
    EXPECT_EQ(view->BackgroundTexture->texture->pixels, Pattern(4, 3, 10).pixels);  // the live picture
    EXPECT_TRUE(::Test::wait);
    EXPECT_EQ(cc.chat.Position(), kCameraEntry + 1);

    // The waits add up to the preview: 0.5 + 0.4 = 0.9 s still shows no photo and a running
    // camera, and the last 0.1 s completes the second.
    cc.chat.app.RunFor(0.5f);
    cc.camera.SetFrame("Front Camera", Pattern(3, 5, 20));  // the camera turns its frames
    cc.chat.TapChat();                                      // ignored during the preview
    cc.chat.app.RunFor(0.4f);
    EXPECT_EQ(cc.chat.Position(), kCameraEntry + 1);
    EXPECT_EQ(cc.chat.Bubbles().size(), bubblesBefore);
    EXPECT_FALSE(cc.chat.app.Rec().Contains("camera.stop Front Camera"));

    cc.chat.app.RunFor(0.1f);
    auto photo = cc.Photo();
    ASSERT_TRUE(photo);
    EXPECT_EQ(cc.chat.Bubbles().size(), bubblesBefore + 1);
    EXPECT_EQ(photo->texture->width, 3);
    EXPECT_EQ(photo->texture->height, 5);
    EXPECT_EQ(photo->texture->pixels, Pattern(3, 5, 20).pixels);  // no rotation, no mirroring
    EXPECT_EQ(photo->rect, (platform::Rect{0, 0, 3, 5}));
    EXPECT_EQ(photo->pivot, (platform::Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(cc.chat.Bubbles().back()->GetComponent<DialPic>()->imgField->preserveAspect);
    EXPECT_TRUE(cc.chat.app.Rec().Contains("camera.stop Front Camera"));
    EXPECT_FALSE(::Test::wait);
    // The view goes one frame after the photo. `view` still holds the component, so it can be
    // asked whether it was destroyed.
    cc.chat.app.Step();
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_EQ(cc.chat.app.Find("CameraMsg"), nullptr);

    cc.chat.TapAndSettle();
    EXPECT_EQ(cc.chat.Position(), kCameraEntry + 2);
    EXPECT_EQ(cc.chat.Bubbles().size(), bubblesBefore + 2);
}

// A camera that never starts gives a dark frame of its reported size, or 640 x 480 below 16 x 16.
namespace {
// The size the idle source reports, then the size the photo must have.
struct IdleCase {
    int idleWidth, idleHeight, width, height;
};
class IdleCamera : public ::testing::TestWithParam<IdleCase> {};
}  // namespace

TEST_P(IdleCamera, CameraThatDoesNotStartStillPostsADarkFrame) {
    const IdleCase& c = GetParam();
    CameraChat cc;
    cc.camera.opensPlaying = false;
    cc.camera.idleWidth = c.idleWidth;
    cc.camera.idleHeight = c.idleHeight;
    cc.Open();
    cc.chat.TapChat();
    EXPECT_EQ(cc.View()->BackgroundTexture->texture, nullptr);  // the template's picture stays
    cc.chat.app.RunFor(1.05f);
    auto photo = cc.Photo();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->texture->width, c.width);
    EXPECT_EQ(photo->texture->height, c.height);
    EXPECT_EQ(photo->rect, (platform::Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
    // Checked before the loop, which would pass without comparing anything if the list were empty.
    ASSERT_EQ(photo->texture->pixels.size(), static_cast<std::size_t>(c.width * c.height));
    for (auto p : photo->texture->pixels) ASSERT_EQ(p, (Color32{0, 0, 0, 255}));
    cc.chat.TapAndSettle();
    EXPECT_EQ(cc.chat.Position(), kCameraEntry + 2) << "the chat goes on";
}

// One short side is enough for the fallback: 15 x 16 and 16 x 8 both become 640 x 480, while 16 x
// 16 is still taken as it is.
INSTANTIATE_TEST_SUITE_P(Sizes, IdleCamera,
                         ::testing::Values(IdleCase{16, 16, 16, 16}, IdleCase{320, 240, 320, 240},
                                           IdleCase{15, 16, 640, 480}, IdleCase{16, 8, 640, 480},
                                           IdleCase{0, 0, 640, 480}),
                         [](const auto& info) {
                             return std::to_string(info.param.idleWidth) + "x" +
                                    std::to_string(info.param.idleHeight);
                         });

TEST(CameraDevice, PauseAndStopControlTheSource) {
    CameraChat cc;
    cc.camera.SetFrame("Front Camera", Pattern(4, 3, 30));
    cc.Open();
    cc.chat.TapChat();
    auto view = cc.View();
    view->PauseCamera();
    view->PauseCamera();  // no longer playing: nothing to pause
    EXPECT_EQ(cc.chat.app.Rec().Count("camera.pause Front Camera"), 1);
    // Arrives after the pause, so tint 31 must not reach the photo. Stopping the source early does
    // not cancel the preview either: the photo is posted at its usual time.
    cc.camera.SetFrame("Front Camera", Pattern(4, 3, 31));
    view->StopCamera();
    cc.chat.app.RunFor(1.05f);
    auto photo = cc.Photo();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->texture->pixels, Pattern(4, 3, 30).pixels);  // the frame it held when paused
}

TEST(CameraDevice, ReplayPastTheCameraEntryTakesANewPhoto) {
    CameraChat cc;
    cc.camera.SetFrame("Front Camera", Pattern(4, 3, 40));
    // A last stop of 157 means that entry 156 was already drawn, so the camera view comes from the
    // replay, without a tap. Its preview runs the same second: nothing after 0.9 s, the photo by
    // 1.1 s.
    cc.chat.app.Prefs().SetInt("lastChapter", 5);
    cc.chat.app.Prefs().SetInt("lastStop", kCameraEntry + 1);
    cc.chat.Open(5);
    ASSERT_TRUE(cc.View());
    cc.chat.app.RunFor(0.9f);
    EXPECT_FALSE(cc.Photo());
    cc.chat.app.RunFor(0.2f);
    auto photo = cc.Photo();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->texture->pixels, Pattern(4, 3, 40).pixels);
}
