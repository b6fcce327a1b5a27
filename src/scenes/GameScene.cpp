// Scene data of "Game": the chat screen, its bubble templates, overlays and end menus.
#include "scenes/GameScene.h"

#include "chat/Bttn_Control.h"
#include "chat/Test.h"
#include "chat/bubbles/DialPic.h"
#include "chat/bubbles/DialTxt.h"
#include "chat/bubbles/MusicPlayer.h"
#include "chat/devices/CameraDevice.h"
#include "chat/devices/Milk.h"
#include "chat/devices/Screenshot.h"
#include "chat/sound/SoundBar.h"
#include "localization/LocalizedText.h"
#include "scenes/SceneKit.h"

using namespace platform;

namespace scenes {

namespace {

// Used as the top inset of both the chat and the milk and as the header's own height, so the three
// stay aligned when it changes.
constexpr float kHeaderHeight = 120;  // the glass of milk fills the chat below it
constexpr float kBubbleMaxTextWidth = 470;

const Color kIncoming = Rgb(234, 236, 241);  // light grey: stands out on the white chapters too
const Color kOutgoing = Rgb(43, 82, 120);
const Color kIncomingText = Rgb(27, 27, 31);
const Color kOutgoingText = Rgb(244, 247, 250);

// A full-width row of the chat that holds one bubble, on the left or the right.
std::shared_ptr<Element> MakeRow(const std::string& name, bool left) {
    auto row = Make(name, nullptr);
    auto layout = row->AddComponent<VerticalLayout>();
    // The wide padding is on the side opposite the bubble: a left row keeps 18 units at the left
    // and 110 at the right. On a canvas 720 units wide that leaves 720 - 128 = 592 units for the
    // bubble.
    layout->padding = {left ? 18.0f : 110.0f, left ? 110.0f : 18.0f, 7, 7};
    layout->childAlignment = left ? TextAnchor::UpperLeft : TextAnchor::UpperRight;
    // Without this the bubble would be stretched across the row and its left or right alignment
    // would no longer show.
    layout->childForceExpandWidth = false;
    return row;
}

// The rounded bubble inside a row; its content lies inside the paddings.
std::shared_ptr<Element> MakeBubble(Element& row, Color color, Padding padding) {
    auto bubble = Make("Bubble", &row);
    auto img = AddImage(*bubble, color, "", 26);
    img->raycastTarget = true;
    auto layout = bubble->AddComponent<VerticalLayout>();
    layout->padding = padding;
    layout->childForceExpandWidth = false;
    return bubble;
}

// The builder captures its argument by value because it is kept and run after this function has
// returned. The row itself carries DialTxt, with the label as its text field, so code holding the
// row can reach the text without searching its children.
Template TextBubble(bool left) {
    return Template([left] {
        auto row = MakeRow(left ? "MsgLeft" : "MsgRight", left);
        auto bubble = MakeBubble(*row, left ? kIncoming : kOutgoing, {24, 24, 14, 14});
        auto label = Make("Text", bubble.get());
        auto text =
            AddText(*label, "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2", 28, left ? kIncomingText : kOutgoingText,
                    TextAnchor::UpperLeft);  // a typing sign until the text is filled in
        auto limit = label->AddComponent<LayoutElement>();
        // With the 24-unit paddings on both sides, a text bubble grows to at most 470 + 48 = 518
        // units.
        limit->maxWidth = kBubbleMaxTextWidth;
        row->AddComponent<DialTxt>()->txtField = text;
        return row;
    });
}

// Builds a centred pill instead of a left or right bubble, but puts DialTxt on the row in the same
// way as TextBubble, so both kinds are filled through the same component.
Template TimeLine() {
    return Template([] {
        auto row = Make("MsgTime", nullptr);
        auto layout = row->AddComponent<VerticalLayout>();
        layout->padding = {0, 0, 12, 12};
        layout->childAlignment = TextAnchor::UpperCenter;
        layout->childForceExpandWidth = false;
        auto pill = Make("Pill", row.get());
        AddImage(*pill, Rgb(0, 0, 0, 0.32f), "", 18);
        auto pillLayout = pill->AddComponent<VerticalLayout>();
        pillLayout->padding = {20, 20, 6, 6};
        pillLayout->childForceExpandWidth = false;
        auto label = Make("Text", pill.get());
        auto text = AddText(*label, "", 22, Rgb(255, 255, 255), TextAnchor::MiddleCenter);
        row->AddComponent<DialTxt>()->txtField = text;
        return row;
    });
}

// The name is copied into the builder: callers pass a literal, whose temporary string is gone by
// the time the builder runs. The size is the side of the picture's square box; with 8-unit
// paddings a size of 560 gives a bubble 576 units wide.
Template PictureBubble(bool left, float size, const std::string& name) {
    return Template([left, size, name] {
        auto row = MakeRow(name, left);
        auto bubble = MakeBubble(*row, left ? kIncoming : kOutgoing, {8, 8, 8, 8});
        auto picture = Make("Picture", bubble.get());
        auto img = AddImage(*picture, Rgb(255, 255, 255), "", 20);
        // The box is square whatever the picture's proportions, so this keeps other shapes from
        // being distorted.
        img->preserveAspect = true;
        auto box = picture->AddComponent<LayoutElement>();
        box->preferredWidth = size;
        box->preferredHeight = size;
        auto dial = row->AddComponent<DialPic>();
        dial->imgField = img;
        auto zoom = picture->AddComponent<Button>();
        zoom->targetGraphic = img;
        // The click goes to the DialPic on the row, which therefore has to exist before the button
        // is wired.
        zoom->onClick.AddListener(Bind(dial, &DialPic::ZoomIn));
        return row;
    });
}

// The controls are placed by anchors inside a body of fixed size, not by the bubble's layout, so
// the bubble has no paddings of its own. The player is added to the row before the buttons because
// their click handlers are bound to it.
Template VoiceBubble(bool left) {
    return Template([left] {
        auto row = MakeRow(left ? "MsgLeftAudio" : "MsgRightAudio", left);
        auto bubble = MakeBubble(*row, left ? kIncoming : kOutgoing, {0, 0, 0, 0});
        auto body = Make("Body", bubble.get());
        // Gives the layout a size to work with, since the anchored children below do not take part
        // in it.
        auto size = body->AddComponent<LayoutElement>();
        size->preferredWidth = 440;
        size->preferredHeight = 104;
        const Color ink = left ? kIncomingText : kOutgoingText;
        // The accent has to stand out from the bubble: dark blue on the light incoming one, white
        // on the dark outgoing one.
        const Color accent = left ? Rgb(43, 82, 120) : Rgb(255, 255, 255);

        auto player = row->AddComponent<MusicPlayer>();
        player->audioSource = AddSound(*row, "");

        auto start = Make("StartButton", body.get());
        Place(*start, {0, 0.5f}, {0, 0.5f}, {18, 0}, {72, 72});
        AddButton(*start, accent, "UI/icon_play")
            ->onClick.AddListener(Bind(player, &MusicPlayer::StartAudio));
        auto pause = Make("PauseButton", body.get());
        // Pause takes exactly the place of the play button. It starts inactive, so only one of the
        // two is shown at first.
        Place(*pause, {0, 0.5f}, {0, 0.5f}, {18, 0}, {72, 72});
        AddButton(*pause, accent, "UI/icon_pause")
            ->onClick.AddListener(Bind(player, &MusicPlayer::StopAudio));
        pause->SetActive(false);

        auto track = Make("Slider", body.get());
        track->Rect().anchorMin = {0, 0.5f};
        track->Rect().anchorMax = {1, 0.5f};
        // The play button ends at 18 + 72 = 90, so the track starts 18 units after it. In the
        // 440-unit body it runs from 108 to 412, which is 304 units long, and it is 10 units tall,
        // so the corner radius of 5 rounds its ends fully.
        track->Rect().SetOffsetMin({108, -5});
        track->Rect().SetOffsetMax({-28, 5});
        // Rgb takes components in 0..255 while Color stores them in 0..1, hence the factor; alpha
        // is passed in 0..1 unchanged.
        auto trackImg = AddImage(*track, Rgb(ink.r * 255, ink.g * 255, ink.b * 255, 0.25f), "", 5);
        trackImg->raycastTarget = false;
        auto fill = Make("Fill", track.get());
        fill->Rect().anchorMin = {0, 0};
        // Both anchors lie on the left edge, so the fill starts with no width; the slider then
        // stretches it by moving with the value.
        fill->Rect().anchorMax = {0, 1};
        fill->Rect().SetOffsetMin({0, 0});
        fill->Rect().SetOffsetMax({0, 0});
        AddImage(*fill, accent, "", 5)->raycastTarget = false;
        auto slider = track->AddComponent<Slider>();
        slider->fillRect = fill;
        // The player receives these only now because they are built after it.
        player->musicLenght = slider;
        player->StartButton = start;
        player->PauseButton = pause;
        return row;
    });
}

// The camera view lies outside the chat's content, over everything, in a canvas of its own.
Template CameraView() {
    return Template([] {
        auto root = Make("CameraMsg", nullptr);
        auto canvas = root->AddComponent<Canvas>();
        // The chat's canvas keeps the default order 0, so this one draws over it.
        canvas->sortOrder = 20;
        auto shade = Make("Shade", root.get());
        Fill(*shade);
        AddImage(*shade, Rgb(0, 0, 0, 0.85f));
        auto frame = Make("Live", root.get());
        Place(*frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 800});
        auto live = frame->AddComponent<RawImage>();
        live->color = Rgb(255, 255, 255);
        auto device = root->AddComponent<CameraDevice>();
        // The component gets the RawImage to show its picture in; no texture is set here.
        device->BackgroundTexture = live;
        return root;
    });
}

// Makes a cover over the whole parent that starts inactive. When takesTaps is set, the cover
// receives pointer events itself while it is active.
std::shared_ptr<Element> Overlay(const std::string& name, Element* parent, Color color, bool takesTaps) {
    auto e = Make(name, parent);
    Fill(*e);
    auto img = AddImage(*e, color);
    img->raycastTarget = takesTaps;
    e->SetActive(false);
    return e;
}

// Builds a dimmed full-screen menu with a question and two buttons. The caller chooses the
// question's text key and the two handlers, so both end menus share one layout and the same Yes
// and No captions. The control must already exist, since the buttons are bound to it here.
std::shared_ptr<Element> EndMenu(const std::string& name, Element* parent, const std::string& questionKey,
                                 const std::shared_ptr<Bttn_Control>& control, void (Bttn_Control::*yes)(),
                                 void (Bttn_Control::*no)()) {
    auto menu = Make(name, parent);
    Fill(*menu);
    AddImage(*menu, Rgb(0, 0, 0, 0.55f));
    auto card = Make("Card", menu.get());
    Place(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 420});
    AddImage(*card, Rgb(24, 26, 32), "", 28);
    auto question = Make("Question", card.get());
    // The bottom inset of 150 keeps the question clear of the buttons, which reach from 40 to 40 +
    // 84 = 124 units above the card's lower edge.
    Fill(*question, 36, 150, 36, 40);
    AddText(*question, "", 32, Rgb(236, 238, 242));
    question->AddComponent<LocalizedText>()->key = questionKey;
    // Captures by reference, which is fine because it is called only inside this function; the
    // click binding gets the control and the handler, not the lambda.
    auto makeButton = [&](const std::string& n, const std::string& key, float x, Color color,
                          void (Bttn_Control::*handler)()) {
        auto b = Make(n, card.get());
        Place(*b, {0.5f, 0}, {0.5f, 0}, {x, 40}, {230, 84});
        AddButton(*b, color, "", 22)->onClick.AddListener(Bind(control, handler));
        AddCaption(*b, "", 28, Rgb(255, 255, 255))->GetElement().AddComponent<LocalizedText>()->key = key;
    };
    // The offsets are measured to the buttons' centres: at 230 units wide they span -245..-15 and
    // 15..245, leaving a gap of 30 between them.
    makeButton("YesButton", "Yes", -130, Rgb(164, 38, 44), yes);
    makeButton("NoButton", "No", 130, Rgb(70, 74, 84), no);
    menu->SetActive(false);
    return menu;
}

}  // namespace

// Builds the scene in order of dependence: the sounds, then the canvas with its visible parts,
// then the button control and the menus bound to it, and last the Test component, which receives
// references to nearly everything made before. Handlers that call Test are attached after it
// exists.
void BuildGameScene() {
    // The sound holder comes first: the chat stops its music while it is being created.
    auto soundRoot = Make("SoundBar", nullptr);
    auto sounds = soundRoot->AddComponent<SoundBar>();
    sounds->Click = AddSound(*soundRoot, "Sounds/click", 0.6f);
    sounds->BG_Music = AddSound(*soundRoot, "Sounds/bg_music", 0.45f, true);
    sounds->Knock = AddSound(*soundRoot, "Sounds/knock");
    sounds->Lock = AddSound(*soundRoot, "Sounds/lock");
    sounds->Police = AddSound(*soundRoot, "Sounds/police", 0.8f);
    sounds->Rustle = AddSound(*soundRoot, "Sounds/rustle");
    sounds->Milk = AddSound(*soundRoot, "Sounds/milk");
    sounds->GoodGirl = AddSound(*soundRoot, "");
    sounds->Glass = AddSound(*soundRoot, "Sounds/glass");
    sounds->Locked = AddSound(*soundRoot, "Sounds/locked");

    auto canvasRoot = Make("ChatCanvas", nullptr);
    canvasRoot->AddComponent<Canvas>();
    Element* canvas = canvasRoot.get();

    auto bg = Make("BG", canvas);
    Fill(*bg);
    auto bgImage = AddImage(*bg, Rgb(255, 255, 255));
    bgImage->raycastTarget = false;

    // The chat: a scroll view over the bubbles, taking the reader's taps.
    auto chat = Make("Chat", canvas);
    // The top inset keeps the chat below the header.
    Fill(*chat, 0, 0, 0, kHeaderHeight);
    auto viewportImage = AddImage(*chat, Rgb(0, 0, 0, 0));
    // The image is fully transparent, but it gives the chat a surface that takes pointer events in
    // the gaps between bubbles too.
    viewportImage->raycastTarget = true;
    chat->AddComponent<Mask>()->showMaskGraphic = false;
    auto content = Make("Content", chat.get());
    // The content hangs from the top edge at full width with its pivot at the top, so added rows
    // make it grow downwards: going from 500 to 800 units moves the lower edge by 300 and leaves
    // the upper one in place.
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().SetOffsetMin({0, 0});
    content->Rect().SetOffsetMax({0, 0});
    auto column = content->AddComponent<VerticalLayout>();
    column->padding = {0, 0, 16, 28};
    // Rows must span the full width, because each one aligns its bubble to the left or right
    // within itself.
    column->childForceExpandWidth = true;
    // The height starts at 0 and follows the rows from here on, giving the scroll view its
    // scrollable length.
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    auto scroll = chat->AddComponent<ScrollView>();
    scroll->content = content;
    scroll->viewport = chat;

    // The header: who the chat is with, the share control and the torch.
    auto header = Make("Header", canvas);
    Place(*header, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kHeaderHeight});
    // Place set a single anchor point; these lines stretch the header from edge to edge instead.
    // As sizeDelta counts only what exceeds the anchors' span, its x of 0 means the full width.
    header->Rect().anchorMin = {0, 1};
    header->Rect().anchorMax = {1, 1};
    header->Rect().sizeDelta = {0, kHeaderHeight};
    AddImage(*header, Rgb(23, 26, 33));
    auto avatar = Make("Avatar", header.get());
    Place(*avatar, {0, 0.5f}, {0, 0.5f}, {24, 0}, {80, 80});
    AddImage(*avatar, Rgb(255, 255, 255), "UI/avatar")->raycastTarget = false;
    auto title = Make("Name", header.get());
    // The name and the status line share their left edge, 20 units after the avatar ends at 24 +
    // 80 = 104. Vertically the name covers -8..36 and the status -40..-8 around the header's
    // middle, so they meet without overlapping.
    Place(*title, {0, 0.5f}, {0, 0.5f}, {124, 14}, {360, 44});
    AddText(*title, "Morvelina", 32, Rgb(240, 242, 246), TextAnchor::MiddleLeft)->fontStyle = FontStyle::Bold;
    auto status = Make("Status", header.get());
    Place(*status, {0, 0.5f}, {0, 0.5f}, {124, -24}, {360, 32});
    AddText(*status, "\xE2\x97\x8F", 20, Rgb(92, 200, 120), TextAnchor::MiddleLeft);  // online dot, no words
    auto shareButton = Make("ShareButton", header.get());
    Place(*shareButton, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {64, 64});
    auto share = AddButton(*shareButton, Rgb(255, 255, 255), "UI/icon_share");
    auto torchButton = Make("TorchButton", header.get());
    // Measured from the right edge, share covers 24..88 and the torch 108..172. On a 720-unit
    // canvas the torch begins at 548, clear of the name box, which ends at 484.
    Place(*torchButton, {1, 0.5f}, {1, 0.5f}, {-108, 0}, {64, 64});
    auto torch = AddButton(*torchButton, Rgb(255, 255, 255), "UI/icon_torch");

    auto hint = Make("Hint", canvas);
    Place(*hint, {0.5f, 0}, {0.5f, 0}, {0, 60}, {440, 76});
    auto hintImage = AddImage(*hint, Rgb(0, 0, 0, 0.6f), "", 38);
    // The hint lies over the chat area, so it must not take the taps it asks for.
    hintImage->raycastTarget = false;
    auto hintLabel = Make("Text", hint.get());
    Fill(*hintLabel);
    AddText(*hintLabel, "", 28, Rgb(255, 255, 255));
    hintLabel->AddComponent<LocalizedText>()->key = "TouchScreen";

    // The glass of milk fills the chat below the header; taps pass through it to the chat.
    auto milkRoot = Make("Milk", canvas);
    Fill(*milkRoot, 0, 0, 0, kHeaderHeight);
    auto milk = milkRoot->AddComponent<Milk>();
    auto maskElement = Make("Mask", milkRoot.get());
    // The mask starts at zero size on the middle of the lower edge, so it shows no liquid until it
    // is given a size.
    Place(*maskElement, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto maskImage = AddImage(*maskElement, Rgb(255, 255, 255), "UI/milk_mask");
    maskImage->raycastTarget = false;
    // Clips the liquid, its child, without being drawn itself.
    maskElement->AddComponent<Mask>()->showMaskGraphic = false;
    auto liquidElement = Make("Liquid", maskElement.get());
    Place(*liquidElement, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto liquid = AddImage(*liquidElement, Rgb(255, 255, 255, 0.93f), "UI/milk_liquid");
    liquid->raycastTarget = false;
    auto glass = Make("Glass", milkRoot.get());
    Fill(*glass);
    AddImage(*glass, Rgb(255, 255, 255, 0.9f), "UI/glass")->raycastTarget = false;
    milk->Liquid = liquid;
    milk->Mask = maskImage;
    milkRoot->SetActive(false);

    auto broken = Make("BrokenScreen", canvas);
    Fill(*broken);
    // Takes no pointer events, so the chat stays usable while the broken screen is shown.
    AddImage(*broken, Rgb(255, 255, 255), "UI/broken_screen")->raycastTarget = false;
    broken->SetActive(false);

    // The checkpoint cover, with its loading sign.
    auto cover = Overlay("BlackScreen", canvas, Rgb(0, 0, 0, 1), true);
    auto loading = Make("Text", cover.get());
    Place(*loading, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 80});
    AddText(*loading, "\xE2\x80\xA2  \xE2\x80\xA2  \xE2\x80\xA2", 40, Rgb(200, 200, 210));
    // The sign has its own active state: activating the cover alone shows plain black, and the
    // sign must be switched on separately.
    loading->SetActive(false);

    // These two also start with alpha 0. Activating one changes nothing visible until its alpha is
    // raised, yet it already takes pointer events.
    auto blackInverse = Overlay("BlackScreenInverse", canvas, Rgb(0, 0, 0, 0), true);
    auto whiteInverse = Overlay("WhiteScreenInverse", canvas, Rgb(255, 255, 255, 0), true);

    // The screen capture is offered to the scene but started by nothing: no control is bound to it.
    canvasRoot->AddComponent<Screenshot>();

    // Lives on the canvas root, not in a menu, so it stays active while the menus are inactive. It
    // must come before them because their buttons bind to it.
    auto controls = canvasRoot->AddComponent<Bttn_Control>();
    auto reviewMenu = EndMenu("ReviewMenu", canvas, "Finalmenu", controls, &Bttn_Control::OnClickYes,
                              &Bttn_Control::OnClickNo);
    auto finalMenu = EndMenu("FinalMenu", canvas, "NewStory", controls, &Bttn_Control::OnClickNext,
                             &Bttn_Control::OnClickBackToMenuButton);

    // The fields are set after AddComponent has returned, so code that runs while Test is being
    // created cannot rely on them.
    auto test = canvasRoot->AddComponent<Test>();
    test->BrokenScreen = broken;
    test->BlackScreen = cover;
    test->BlackScreenInverse = blackInverse;
    test->WhiteScreenInverse = whiteInverse;
    // This is the element, not the Milk component on it, so it can be switched on and off as a
    // whole.
    test->Milk = milkRoot;
    test->Hint = hint;
    test->FinalMenu = finalMenu;
    test->ReviewMenu = reviewMenu;
    test->Canvas = canvasRoot;
    test->BG = bgImage;
    // Test is given the button's image, not the button, while the click is bound separately below.
    test->shareBtn = share->targetGraphic;
    test->instSprite = Resources().LoadSprite("UI/icon_profile");
    // From here to CameraMsg the fields receive templates, not elements of the scene; true selects
    // the incoming side and its colours.
    test->MsgLeft = TextBubble(true);
    test->MsgRight = TextBubble(false);
    test->MsgTime = TimeLine();
    test->MsgLeftPic = PictureBubble(true, 440, "MsgLeftPic");
    test->MsgRightPic = PictureBubble(false, 440, "MsgRightPic");
    test->MsgPicLeftBig = PictureBubble(true, 560, "MsgPicLeftBig");
    test->MsgLeftAudio = VoiceBubble(true);
    test->MsgRightAudio = VoiceBubble(false);
    test->CameraMsg = CameraView();
    test->transformScroll = content;
    test->scrollView = scroll;

    // A plain tap calls PointerDown and then OnTap. A touch that turns into a scroll calls
    // PointerDown and then Scrolled, with no OnTap, because the scroll view suppresses the click.
    auto taps = chat->AddComponent<PointerEvents>();
    taps->onPointerDown.AddListener(Bind(test, &Test::PointerDown));
    taps->onClick.AddListener(Bind(test, &Test::OnTap));
    scroll->onBeginDrag.AddListener(Bind(test, &Test::Scrolled));
    share->onClick.AddListener(Bind(test, &Test::OnCLickShare));
    torch->onClick.AddListener(Bind(test, &Test::toggleFLashlight));
}

}  // namespace scenes
