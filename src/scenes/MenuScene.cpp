// Scene data of "Menu" (first scene of the build): the app-state object, the sound holder, the start
// screen with its title and chapter screens, the name prompt, the language panel, the permission
// window and the consent canvas. A portrait canvas of 720 x 1280 units.
#include "scenes/MenuScene.h"

#include <array>
#include <string_view>

#include "appstate/ADS.h"
#include "chat/sound/SoundBar.h"
#include "consent/PrivacyLocalizedText.h"
#include "consent/PrivacyPolicyApplyWindow.h"
#include "consent/PrivacyPolicyLookWindow.h"
#include "consent/PrivacyWindowControl.h"
#include "localization/FixArabic.h"
#include "localization/LocalizedText.h"
#include "menu/ButtonMusic.h"
#include "menu/DialName.h"
#include "menu/StartUI.h"
#include "scenes/SceneKit.h"

using namespace platform;

namespace scenes {

namespace {

// Cover files are numbered from 0, so seven chapters means chapter0 to chapter6.
constexpr int kChapters = 7;

const Color kWhite = Rgb(255, 255, 255);
const Color kNight = Rgb(8, 7, 10);
const Color kBlood = Rgb(150, 20, 30);
const Color kEmber = Rgb(196, 44, 52);
const Color kCard = Rgb(17, 14, 19);  // opaque: nothing beneath shows through a card
const Color kInk = Rgb(238, 232, 234);
const Color kMuted = Rgb(168, 156, 162);
const Color kGlass = Rgb(255, 255, 255, 0.07f);

// The fourteen catalogue languages, each named in itself.
struct LanguageButton {
    // Goes unchanged to StartUI::ChangeLanguage and also ends the button's element name, as in
    // "Language_eng".
    std::string_view code;
    std::string_view label;
    // When true, the caption also gets a FixArabic component; of the entries below, only "fa" sets
    // it.
    bool arabicScript;
};
// Labels are UTF-8 bytes written as hex escapes. A hex escape swallows every hex digit that
// follows it, so a label is split into two literals where the next letter is a to f: joined up,
// "\x8C" and "e" would be read as one oversized escape. Keep those splits when editing. The order
// here is also the order of the buttons in the panel.
constexpr std::array<LanguageButton, 14> kLanguages{{
    {"eng", "English", false},
    {"rus", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", false},
    {"esp", "Espa\xC3\xB1ol", false},
    {"port", "Portugu\xC3\xAAs", false},
    {"cze",
     "\xC4\x8C"
     "e\xC5\xA1tina",
     false},
    {"ger", "Deutsch", false},
    {"fra",
     "Fran\xC3\xA7"
     "ais",
     false},
    {"tur",
     "T\xC3\xBCrk\xC3\xA7"
     "e",
     false},
    {"ita", "Italiano", false},
    {"fa", "\xD9\x81\xD8\xA7\xD8\xB1\xD8\xB3\xDB\x8C", true},
    {"pl", "Polski", false},
    {"id", "Bahasa Indonesia", false},
    {"el", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC", false},
    {"ro", "Rom\xC3\xA2na", false},
}};

// A picture from resources/, or a plain rounded rectangle of `fallback` while the picture is missing.
std::shared_ptr<Image> Picture(Element& e, const std::string& path, Color fallback, float radius = 0) {
    // White leaves the picture's own colours alone. Whether the file was found shows only
    // afterwards, in the sprite, so the fallback colour and corner radius are set in a second step
    // and do not touch a picture that did load.
    auto img = AddImage(e, kWhite, path);
    if (!img->sprite) {
        img->color = fallback;
        img->cornerRadius = radius;
    }
    return img;
}

// A button whose image keeps its own colour: the button's state tint multiplies it only when pressed
// or disabled.
std::shared_ptr<Button> PlainButton(Element& e, Color color, float radius) {
    auto b = AddButton(e, color, "", radius);
    // White is the neutral factor for a multiplying tint: kBlood stays 150, 20, 30 while the
    // button is idle.
    b->normalColor = kWhite;
    return b;
}

// The pivot is the middle of the square, so `position` is where the centre lies relative to the
// anchor. With anchor {1, 1}, position {-150, -82} and size 84, the centre is 150 left of the
// right edge and 82 below the top. No click handler is attached here; the caller adds one to the
// returned button.
std::shared_ptr<Button> IconButton(const std::string& name, Element* parent, const std::string& icon,
                                   Vector2 anchor, Vector2 position, float size) {
    auto e = Make(name, parent);
    Place(*e, anchor, {0.5f, 0.5f}, position, {size, size});
    auto img = Picture(*e, icon, Rgb(60, 52, 60, 0.9f), size / 2);
    auto b = e->AddComponent<Button>();
    // The button is added separately from its image, so it has to be told which graphic to tint.
    b->targetGraphic = img;
    return b;
}

// A caption child named "Text" that shows the catalogue text of `key`.
std::shared_ptr<Text> Caption(Element& button, const std::string& key, int size, Color color,
                              bool bold = true) {
    auto t = AddCaption(button, "", size, color);
    if (bold) t->fontStyle = FontStyle::Bold;
    // The component goes on the caption's own child element, next to the text it fills, and not on
    // the button.
    t->GetElement().AddComponent<LocalizedText>()->key = key;
    return t;
}

// A label that shows the catalogue text of `key`.
std::shared_ptr<Text> Label(Element& e, const std::string& key, int size, Color color,
                            TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto t = AddText(e, "", size, color, alignment);
    e.AddComponent<LocalizedText>()->key = key;
    return t;
}

// A label that shows the consent text of `key`.
std::shared_ptr<Text> ConsentLabel(Element& e, const std::string& key, int size, Color color,
                                   TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto t = AddText(e, "", size, color, alignment);
    // The difference from Label is the component: consent texts are looked up by
    // PrivacyLocalizedText, so their keys do not belong in Label or Caption.
    e.AddComponent<PrivacyLocalizedText>()->key = key;
    return t;
}

// Centred on its parent, with `position` as the offset of the card's centre. The card's image
// still takes taps, so a tap on an empty part of it does not fall through to a shade beneath.
std::shared_ptr<Element> Card(const std::string& name, Element* parent, Vector2 position, Vector2 size) {
    auto card = Make(name, parent);
    Place(*card, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    AddImage(*card, kCard, "", 30);
    // A thin line of blood along the top edge.
    auto rule = Make("Rule", card.get());
    // The line stops 60 units short of each side, which keeps it clear of the 30-unit rounded
    // corners: a card 600 wide gets a line of 480.
    Place(*rule, {0.5f, 1}, {0.5f, 1}, {0, 0}, {size.x - 120, 3});
    AddImage(*rule, Rgb(150, 20, 30, 0.8f), "", 1.5f)->raycastTarget = false;
    return card;
}

// A full-screen shade that takes the taps meant for what lies beneath.
std::shared_ptr<Element> Shade(const std::string& name, Element* parent, float alpha) {
    auto e = Make(name, parent);
    Fill(*e);
    AddImage(*e, Rgb(0, 0, 0, alpha));
    return e;
}

// T is deduced from both the target and the handler, so the handler must be declared in the
// target's own class; one inherited from a base class would not compile. Handlers that take an
// argument do not fit either and are wired with a lambda.
template <class T>
void OnClick(const std::shared_ptr<Button>& button, const std::shared_ptr<T>& target, void (T::*handler)()) {
    button->onClick.AddListener(Bind(target, handler));
}

// ---- title screen ----

void BuildTitleScreen(Element& screen, const std::shared_ptr<StartUI>& ui) {
    auto logo = Make("Logo", &screen);
    Place(*logo, {0.5f, 1}, {0.5f, 1}, {0, -150}, {620, 224});
    auto logoImage = AddImage(*logo, kWhite);
    logoImage->preserveAspect = true;
    logoImage->raycastTarget = false;
    // StartUI receives both logos as well as the image that shows them; the English one is the
    // starting picture.
    ui->LogoEng = Resources().LoadSprite("UI/logo_eng");
    ui->LogoRu = Resources().LoadSprite("UI/logo_rus");
    logoImage->sprite = ui->LogoEng;
    // An image without a sprite would show as a solid white block, so it is made fully transparent
    // instead.
    if (!ui->LogoEng) logoImage->color = Rgb(0, 0, 0, 0);
    ui->Logo = logoImage;

    // A faint halo behind the start button; the blink hint fades only the button's own image.
    auto glow = Make("StartGlow", &screen);
    // Larger than the start button by 25 units at each side and 19 above and below. It is created
    // first, so it is drawn behind the button.
    Place(*glow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -170}, {470, 150});
    AddImage(*glow, Rgb(150, 20, 30, 0.22f), "", 75)->raycastTarget = false;
    auto start = Make("StartButton", &screen);
    Place(*start, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -170}, {420, 112});
    OnClick(PlainButton(*start, kBlood, 56), ui, &StartUI::OnClickStartButton);
    Caption(*start, "Start", 42, kWhite);
    ui->StartButton = start;

    auto settings = IconButton("SettingsButton", &screen, "UI/icon_settings", {1, 1}, {-150, -82}, 84);
    // StartUI keeps the element, not the button. The click is connected later, in BuildMenuScene,
    // because the panel it opens does not exist yet.
    ui->SettingsButton = settings->GetElement().shared_from_this();

    // Links: the series' first story, then the other stories and the maker's pages.
    auto prequel = Make("PrequelButton", &screen);
    Place(*prequel, {0.5f, 0}, {0.5f, 0.5f}, {0, 236}, {320, 72});
    OnClick(PlainButton(*prequel, Rgb(150, 20, 30, 0.75f), 36), ui, &StartUI::OnClickMorvelina);
    // The dark inner shape is inset by 2 units, so the button's red shows only as a thin outline.
    // Its radius is 34, the outer 36 less the inset, to keep the outline even round the ends, and
    // it ignores taps so that they reach the button.
    auto inner = Make("Inner", prequel.get());
    Fill(*inner, 2, 2, 2, 2);
    AddImage(*inner, Rgb(14, 11, 15, 0.94f), "", 34)->raycastTarget = false;
    Caption(*prequel, "Prequel", 26, kInk);

    struct Link {
        const char* name;
        const char* icon;
        Color tint;
        // A member function pointer lets the loop below pass each entry straight to OnClick.
        void (StartUI::*handler)();
    };
    // The row's width and the loop below both count eight entries, so a link added or removed here
    // means changing both.
    const Link linkRow[] = {
        {"LinkMorvelina4", "UI/icon_share", Rgb(222, 96, 100), &StartUI::OnClickMorvelina4},
        {"LinkMorvelina5", "UI/icon_share", Rgb(222, 96, 100), &StartUI::OnClickMorvelina5},
        {"LinkPellorwyn", "UI/icon_share", Rgb(214, 170, 120), &StartUI::OnClickPellorwyn},
        {"LinkYselt", "UI/icon_share", Rgb(214, 170, 120), &StartUI::OnClickYselt},
        {"LinkVesk", "UI/icon_share", Rgb(214, 170, 120), &StartUI::OnClickVesk},
        {"LinkVK", "UI/icon_profile", Rgb(140, 170, 220), &StartUI::OnClickOpenVK},
        {"LinkInstagram", "UI/icon_profile", Rgb(200, 140, 210), &StartUI::OnClickOpenInstg},
        {"LinkFacebook", "UI/icon_profile", Rgb(120, 150, 230), &StartUI::OnClickOpenFB},
    };
    constexpr float kDot = 64, kGap = 14;
    // Centre of the first dot when the row is centred on the screen. The row is 8 * 64 + 7 * 14 =
    // 610 wide, so the first centre is -305 + 32 = -273; steps of 78 put the last one at 273.
    const float left = -(8 * kDot + 7 * kGap) / 2 + kDot / 2;
    for (int i = 0; i < 8; ++i) {
        const Link& link = linkRow[i];
        auto dot = Make(link.name, &screen);
        Place(*dot, {0.5f, 0}, {0.5f, 0.5f}, {left + static_cast<float>(i) * (kDot + kGap), 122},
              {kDot, kDot});
        OnClick(PlainButton(*dot, Rgb(26, 21, 27, 0.92f), kDot / 2), ui, link.handler);
        auto icon = Make("Icon", dot.get());
        Fill(*icon, 14, 14, 14, 14);
        auto img = AddImage(*icon, link.tint, link.icon);
        img->raycastTarget = false;
        // The inset of 14 leaves an icon 36 units wide, so a radius of 18 makes a disc in the
        // link's tint when the picture is missing.
        if (!img->sprite) img->cornerRadius = 18;
    }
}

// ---- chapter screen ----

void BuildChapterScreen(Element& screen, const std::shared_ptr<StartUI>& ui) {
    OnClick(IconButton("BackButton", &screen, "UI/icon_back", {0, 1}, {74, -82}, 84), ui,
            &StartUI::OnClickBackButton);

    // Shadow, frame and cover are stacked in order of creation. The shadow is 32 units larger than
    // the frame in both directions and its centre is 14 lower, so it shows 30 units below the
    // frame but only 2 above.
    auto shadow = Make("CoverShadow", &screen);
    Place(*shadow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 76}, {566, 736});
    AddImage(*shadow, Rgb(0, 0, 0, 0.55f), "", 34)->raycastTarget = false;
    auto frame = Make("CoverFrame", &screen);
    Place(*frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {534, 704});
    AddImage(*frame, Rgb(150, 20, 30, 0.55f), "", 26)->raycastTarget = false;
    auto cover = Make("ChapterCover", frame.get());
    // Leaves a 12-unit border of the frame visible and an area of 510 x 680 for the cover, which
    // is fitted inside without distortion.
    Fill(*cover, 12, 12, 12, 12);
    auto coverImage = AddImage(*cover, kWhite, "", 18);
    coverImage->preserveAspect = true;
    coverImage->raycastTarget = false;
    // The image has no sprite yet; StartUI gets it together with the list of covers loaded below.
    ui->screenChapter = coverImage;
    // The place in the list is the number in the file name. A sprite is pushed even if loading
    // gave nothing, so one missing cover does not shift the later ones.
    for (int i = 0; i < kChapters; ++i)
        ui->chapter.push_back(Resources().LoadSprite("Covers/chapter" + std::to_string(i)));

    // Both arrows sit 90 above the middle, level with the centre of the cover frame. StartUI gets
    // their elements besides their clicks.
    auto left = IconButton("ButtonLeft", &screen, "UI/icon_arrow_left", {0, 0.5f}, {56, 90}, 88);
    OnClick(left, ui, &StartUI::OnClickLeftButton);
    ui->buttonLeft = left->GetElement().shared_from_this();
    auto right = IconButton("ButtonRight", &screen, "UI/icon_arrow_right", {1, 0.5f}, {-56, 90}, 88);
    OnClick(right, ui, &StartUI::OnClickRightButton);
    ui->buttonRight = right->GetElement().shared_from_this();

    auto read = Make("ReadButton", &screen);
    Place(*read, {0.5f, 0}, {0.5f, 0.5f}, {0, 200}, {400, 104});
    OnClick(PlainButton(*read, kBlood, 52), ui, &StartUI::OnClickReadButton);
    Caption(*read, "READ", 38, kWhite);

    auto cont = Make("ContinueButton", &screen);
    Place(*cont, {0.5f, 0}, {0.5f, 0.5f}, {0, 84}, {400, 84});
    OnClick(PlainButton(*cont, Rgb(150, 20, 30, 0.75f), 42), ui, &StartUI::OnClickContinueButton);
    // The same outline effect as on the prequel button: radius 42 outside, 40 inside, with a
    // 2-unit inset.
    auto contInner = Make("Inner", cont.get());
    Fill(*contInner, 2, 2, 2, 2);
    AddImage(*contInner, Rgb(14, 11, 15, 0.94f), "", 40)->raycastTarget = false;
    Caption(*cont, "Continue", 30, kInk);
    // Hidden from the start; the element is handed to StartUI, so showing it is left to code
    // outside this builder.
    cont->SetActive(false);
    ui->ContinueButton = cont;
}

// ---- name prompt ----

void BuildNamePrompt(Element& canvas, const std::shared_ptr<StartUI>& ui) {
    auto prompt = Card("NameInput", &canvas, {0, 70}, {600, 260});
    auto question = Make("NameQuestion", prompt.get());
    Place(*question, {0.5f, 1}, {0.5f, 1}, {0, -26}, {540, 84});
    Label(*question, "greetings", 32, kInk)->fontStyle = FontStyle::Bold;

    auto fieldElement = Make("NameField", prompt.get());
    Place(*fieldElement, {0, 0}, {0, 0}, {40, 44}, {420, 80});
    AddImage(*fieldElement, kGlass, "", 18);
    auto field = fieldElement->AddComponent<InputField>();
    field->characterLimit = 24;
    // The field draws through two children with the same insets: the typed text, kept on one line,
    // and the placeholder. Equal insets make the hint start exactly where the typing does.
    auto typed = Make("Text", fieldElement.get());
    Fill(*typed, 22, 4, 22, 4);
    field->textComponent = AddText(*typed, "", 30, kInk, TextAnchor::MiddleLeft);
    field->textComponent->wrap = false;
    auto placeholder = Make("Placeholder", fieldElement.get());
    Fill(*placeholder, 22, 4, 22, 4);
    Label(*placeholder, "your_name", 30, Rgb(168, 156, 162, 0.7f), TextAnchor::MiddleLeft)->fontStyle =
        FontStyle::Italic;
    field->placeholder = placeholder;
    // Submitting the field and tapping the confirm button both end in SetPlayerName; the submitted
    // string is ignored because that method takes no argument. The weak pointer keeps the listener
    // from prolonging StartUI's life, and the IsDestroyed test covers a component that was
    // destroyed while something still holds it.
    field->onSubmit.AddListener([weak = std::weak_ptr<StartUI>(ui)](const std::string&) {
        if (auto s = weak.lock(); s && !s->IsDestroyed()) s->SetPlayerName();
    });

    auto confirm = Make("NameConfirm", prompt.get());
    // Measured from the right edge, while the field is measured from the left. In the 600-unit
    // card the field covers 40 to 460 and this button 480 to 560, a gap of 20.
    Place(*confirm, {1, 0}, {1, 0}, {-40, 44}, {80, 80});
    OnClick(PlainButton(*confirm, kBlood, 40), ui, &StartUI::SetPlayerName);
    auto check = Make("Icon", confirm.get());
    Fill(*check, 16, 16, 16, 16);
    AddImage(*check, kWhite, "UI/icon_check")->raycastTarget = false;

    prompt->AddComponent<DialName>()->inputField = field;
    prompt->SetActive(false);
    ui->nameInput = prompt;
}

// ---- language panel (settings and first-launch chooser) ----

std::shared_ptr<Element> BuildLanguageMenu(Element& canvas, const std::shared_ptr<StartUI>& ui) {
    auto menu = Make("LanguageMenu", &canvas);
    Fill(*menu);
    // Outside the panel a tap closes it; the chooser hides this backdrop, so it cannot be closed.
    auto backdrop = Shade("LanguageBackdrop", menu.get(), 0.72f);
    // The backdrop lies inside the menu it closes. A strong pointer in its listener could let the
    // menu keep itself alive through its own child.
    std::weak_ptr<Element> weakMenu = menu;
    backdrop->AddComponent<Button>()->onClick.AddListener([weakMenu] {
        if (auto m = weakMenu.lock(); m && !m->IsDestroyed()) m->SetActive(false);
    });

    // Between its anchors, which span the whole screen: the chooser takes all of it.
    auto panel = Make("LanguagePanel", menu.get());
    // On the 720 x 1280 canvas this leaves a panel 620 wide and 720 high.
    Fill(*panel, 50, 280, 50, 280);
    AddImage(*panel, kCard, "", 30);
    // Fourteen buttons in two columns make seven rows. They take 2 * 270 + 16 = 556 units across
    // and 7 * 76 + 6 * 18 = 640 down, which fits the panel; another row would add 94 and go beyond
    // its height of 720.
    auto grid = panel->AddComponent<GridLayout>();
    grid->cellSize = {270, 76};
    grid->spacing = {16, 18};
    grid->padding = {0, 0, 40, 0};
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    for (const auto& language : kLanguages) {
        auto button = Make("Language_" + std::string(language.code), panel.get());
        // Only the size matters here: the grid arranges the buttons, so the zero position is a
        // placeholder.
        Place(*button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, grid->cellSize);
        std::weak_ptr<StartUI> weak = ui;
        // ChangeLanguage needs the code as an argument, so OnClick cannot be used. Each listener
        // holds its own copy of the code as a string.
        PlainButton(*button, kGlass, 20)->onClick.AddListener([weak, code = std::string(language.code)] {
            if (auto s = weak.lock(); s && !s->IsDestroyed()) s->ChangeLanguage(code);
        });
        auto caption = AddCaption(*button, std::string(language.label), 28, kInk);
        if (language.arabicScript) caption->GetElement().AddComponent<FixArabic>();
    }
    ui->LanguagePanel = panel;

    // The chooser's heading: the logo over a thin line, no words, so it serves every language.
    auto heading = Make("ChooseLanguageText", menu.get());
    // Both anchors are the same point at the top centre, so the two offsets alone give the size:
    // 720 wide and 171 high, hanging from the top edge.
    heading->Rect().anchorMin = {0.5f, 1};
    heading->Rect().anchorMax = {0.5f, 1};
    heading->Rect().pivot = {0.5f, 1};
    heading->Rect().SetOffsetMax({360, 0});
    heading->Rect().SetOffsetMin({-360, -171});
    auto headingLogo = Make("HeadingLogo", heading.get());
    Fill(*headingLogo, 130, 36, 130, 24);
    auto logoImage = AddImage(*headingLogo, kWhite, "UI/logo_eng");
    logoImage->preserveAspect = true;
    logoImage->raycastTarget = false;
    if (!logoImage->sprite) logoImage->color = Rgb(0, 0, 0, 0);
    auto rule = Make("Rule", heading.get());
    Place(*rule, {0.5f, 0}, {0.5f, 0}, {0, 18}, {220, 3});
    AddImage(*rule, Rgb(150, 20, 30, 0.85f), "", 1.5f)->raycastTarget = false;
    // Starts hidden by itself, apart from the menu, so that a settings tap, which only activates
    // the menu, does not bring up the heading.
    heading->SetActive(false);
    ui->ChooseLanguageText = heading;

    menu->SetActive(false);
    // The two lists tell StartUI what to hide and what to show for the chooser. The heading is a
    // child of the menu, so both must be active for it to be seen. BuildMenuScene later puts more
    // elements in front of the backdrop in the hide list.
    ui->hideForLanguageMenu.push_back(backdrop);
    ui->showForLanguageMenu = {menu, heading};
    return menu;
}

// ---- permission window ----

void BuildPermissionWindow(Element& canvas, const std::shared_ptr<StartUI>& ui) {
    auto window = Make("PermissionWindow", &canvas);
    Fill(*window);
    // Created before the card, so it lies beneath it and the card's buttons get their taps first.
    Shade("PermissionShade", window.get(), 0.8f);
    auto card = Card("PermissionCard", window.get(), {0, 0}, {620, 640});
    auto icon = Make("PermissionIcon", card.get());
    Place(*icon, {0.5f, 1}, {0.5f, 1}, {0, -44}, {84, 84});
    AddImage(*icon, kEmber, "UI/icon_profile")->raycastTarget = false;
    auto text = Make("PermissionText", card.get());
    // The icon ends 128 units below the card's top and the buttons end 128 above its bottom (44 +
    // 84 in both cases), so the insets of 150 and 140 keep the text clear of them.
    Fill(*text, 44, 150, 44, 140);
    Label(*text, "permission", 28, kMuted);

    auto decline = Make("PermissionDecline", card.get());
    // The centres at -140 and 140 with widths of 240 leave a gap of 40 between the two buttons.
    Place(*decline, {0.5f, 0}, {0.5f, 0}, {-140, 44}, {240, 84});
    OnClick(PlainButton(*decline, kGlass, 42), ui, &StartUI::PremissionDeclined);
    Caption(*decline, "No", 28, kMuted);
    auto allow = Make("PermissionAllow", card.get());
    Place(*allow, {0.5f, 0}, {0.5f, 0}, {140, 44}, {240, 84});
    OnClick(PlainButton(*allow, kBlood, 42), ui, &StartUI::PermissionGranted);
    Caption(*allow, "allow", 28, kWhite);

    window->SetActive(false);
    ui->PermissionWindow = window;
}

// ---- consent canvas ----

std::shared_ptr<Element> BuildConsentCanvas() {
    auto root = Make("CanvasPolicy", nullptr);
    // A root canvas of its own: the sort order puts it above the menu canvas, whatever order the
    // two were built in.
    root->AddComponent<Canvas>()->sortOrder = 10;
    auto control = root->AddComponent<PrivacyWindowControl>();

    // Everything visible lies inside the window: it hides only its own element.
    auto window = Make("PrivacyWindow", root.get());
    Fill(*window);
    auto consent = window->AddComponent<PrivacyPolicyApplyWindow>();
    Shade("PolicyShade", window.get(), 0.84f);
    auto card = Card("PolicyCard", window.get(), {0, 0}, {640, 700});
    auto notice = Make("PolicyNotice", card.get());
    Fill(*notice, 48, 390, 48, 96);
    ConsentLabel(*notice, "PrivacyPolicy.LostIntenetConnection", 28, kInk);

    // A child of the window, not of the card. Both are centred on the same point, so the offset
    // still lands inside the card's top left corner, 66 units from its side and 68 from its top.
    OnClick(IconButton("CancelButton", window.get(), "UI/icon_back", {0.5f, 0.5f}, {-254, 282}, 60), consent,
            &PrivacyPolicyApplyWindow::CancelPolicy);

    // The policy checkbox, in the window's child "EU".
    auto eu = Make("EU", window.get());
    Place(*eu, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {560, 120});
    auto toggleElement = Make("PolicyToggle", eu.get());
    Fill(*toggleElement);
    // Invisible, but it gives the toggle a surface to tap across the whole row, so the caption
    // works as well as the small box.
    AddImage(*toggleElement, Rgb(0, 0, 0, 0));
    auto box = Make("Box", toggleElement.get());
    Place(*box, {0, 0.5f}, {0, 0.5f}, {8, 0}, {60, 60});
    AddImage(*box, Rgb(255, 255, 255, 0.1f), "", 14);
    auto mark = Make("Checkmark", box.get());
    Fill(*mark, 8, 8, 8, 8);
    Picture(*mark, "UI/icon_check", kEmber, 8)->raycastTarget = false;
    // The mark starts hidden, which matches an unticked box; the toggle is given the element
    // below.
    mark->SetActive(false);
    auto caption = Make("PolicyCaption", toggleElement.get());
    // The box covers 8 to 68 from the left, so the caption starts 24 units after it.
    Fill(*caption, 92, 0, 0, 0);
    ConsentLabel(*caption, "PrivacyPolicy.PolicyText", 26, kInk, TextAnchor::MiddleLeft);
    auto toggle = toggleElement->AddComponent<Toggle>();
    toggle->checkmark = mark;
    std::weak_ptr<PrivacyPolicyApplyWindow> weakConsent = consent;
    // The new value is dropped: CheckBoxChanged takes no argument.
    toggle->onValueChanged.AddListener([weakConsent](bool) {
        if (auto c = weakConsent.lock(); c && !c->IsDestroyed()) c->CheckBoxChanged();
    });
    eu->SetActive(false);

    auto accept = Make("AcceptButton", window.get());
    Place(*accept, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -178}, {420, 100});
    auto acceptButton = PlainButton(*accept, kBlood, 50);
    // Accepting is blocked at first. The window component gets this button as ApplyButton below,
    // so it can be enabled from there.
    acceptButton->interactable = false;
    OnClick(acceptButton, consent, &PrivacyPolicyApplyWindow::ApplyPolicy);
    // The label is built by hand because Caption would attach LocalizedText, and this key belongs
    // to the consent texts.
    auto acceptLabel = Make("Text", accept.get());
    Fill(*acceptLabel, 8, 4, 8, 4);
    ConsentLabel(*acceptLabel, "PrivacyPolicy.Apply", 34, kWhite)->fontStyle = FontStyle::Bold;
    consent->ApplyButton = acceptButton;

    auto decline = Make("DeclineButton", window.get());
    Place(*decline, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -296}, {320, 64});
    // A transparent image makes this look like plain text while keeping a tap area of 320 x 64.
    auto declineButton = PlainButton(*decline, Rgb(0, 0, 0, 0), 32);
    auto declineLabel = Make("Text", decline.get());
    Fill(*declineLabel);
    ConsentLabel(*declineLabel, "PrivacyPolicy.Decline", 26, kMuted);

    // The decline confirmation, over the window.
    auto confirm = Make("DeclineConfirm", window.get());
    Fill(*confirm);
    confirm->AddComponent<PrivacyPolicyLookWindow>();
    Shade("DeclineShade", confirm.get(), 0.6f);
    auto confirmCard = Card("DeclineCard", confirm.get(), {0, 0}, {580, 460});
    auto question = Make("DeclineQuestion", confirmCard.get());
    Fill(*question, 44, 170, 44, 60);
    ConsentLabel(*question, "PrivacyPolicy.Denied.Window", 30, kInk);
    auto yes = Make("DeclineConfirmButton", confirmCard.get());
    // Together with the back button this forms one centred group: the back button spans -210 to
    // -130 and this one -90 to 210. Their middles are level too, since 48 + 88 / 2 = 92.
    Place(*yes, {0.5f, 0}, {0.5f, 0}, {60, 48}, {300, 88});
    OnClick(PlainButton(*yes, kBlood, 44), confirm->GetComponent<PrivacyPolicyLookWindow>(),
            &PrivacyPolicyLookWindow::DeniedPolicy);
    auto yesLabel = Make("Text", yes.get());
    Fill(*yesLabel, 8, 4, 8, 4);
    ConsentLabel(*yesLabel, "PrivacyPolicy.Decline", 28, kWhite)->fontStyle = FontStyle::Bold;
    std::weak_ptr<Element> weakConfirm = confirm;
    auto back = IconButton("DeclineBackButton", confirmCard.get(), "UI/icon_back", {0.5f, 0}, {-170, 92}, 80);
    // Going back hides only the question; the consent window behind it stays as it was.
    back->onClick.AddListener([weakConfirm] {
        if (auto c = weakConfirm.lock(); c && !c->IsDestroyed()) c->SetActive(false);
    });
    // The first decline tap only opens the question; DeniedPolicy runs from the button inside it.
    // The listener is added this late because the element it shows had to be built first.
    declineButton->onClick.AddListener([weakConfirm] {
        if (auto c = weakConfirm.lock(); c && !c->IsDestroyed()) c->SetActive(true);
    });
    confirm->SetActive(false);

    // The canvas and the window are switched off separately, so both must be activated before
    // anything shows. The checkbox and the decline question have their own switches below that.
    window->SetActive(false);
    control->PrivacyWindow = window;
    root->SetActive(false);
    return root;
}

}  // namespace

// Builds in dependency order: StartUI is created before the builders, which store their elements
// in its fields, and the later steps read back what the earlier ones stored. Elements on the
// canvas are also drawn in this order, so moving a call changes what covers what.
void BuildMenuScene() {
    // The app-state object comes first: everything below may use ADS::Instance as it comes into being.
    auto state = Make("ADS", nullptr);
    state->AddComponent<ADS>();

    auto soundRoot = Make("SoundBar", nullptr);
    auto sounds = soundRoot->AddComponent<SoundBar>();
    sounds->Click = AddSound(*soundRoot, "Sounds/click", 0.6f);
    sounds->BG_Music = AddSound(*soundRoot, "Sounds/bg_music", 0.45f, true);

    auto canvasRoot = Make("MenuCanvas", nullptr);
    canvasRoot->AddComponent<Canvas>();
    auto ui = canvasRoot->AddComponent<StartUI>();
    Element* canvas = canvasRoot.get();

    auto bg = Make("Background", canvas);
    Fill(*bg);
    // The picture is stretched to fill the canvas, with its proportions given up so that no edge
    // stays bare. It takes no taps.
    auto bgImage = Picture(*bg, "UI/menu_bg", kNight);
    bgImage->raycastTarget = false;
    bgImage->preserveAspect = false;
    auto vignette = Make("Vignette", canvas);
    Fill(*vignette);
    AddImage(*vignette, Rgb(0, 0, 0, 0.28f))->raycastTarget = false;
    // The floor darkens towards the links in soft steps, and so does the sky above the logo.
    for (int i = 0; i < 8; ++i) {
        // Every band starts at its edge and each is taller than the last: 55 to 440 units for the
        // floor, 32.5 to 260 for the sky. They overlap most at the edge, where eight layers of
        // 0.07 darken the floor by about 44 percent (1 - 0.93^8) and eight of 0.05 darken the sky
        // by about 34.
        const float step = static_cast<float>(i + 1);
        for (bool top : {false, true}) {
            auto band = Make(top ? "Sky" : "Floor", canvas);
            band->Rect().anchorMin = {0, top ? 1.0f : 0.0f};
            band->Rect().anchorMax = {1, top ? 1.0f : 0.0f};
            band->Rect().pivot = {0.5f, top ? 1.0f : 0.0f};
            band->Rect().anchoredPosition = {0, 0};
            band->Rect().sizeDelta = {0, (top ? 260.0f : 440.0f) * step / 8};
            AddImage(*band, Rgb(0, 0, 0, top ? 0.05f : 0.07f))->raycastTarget = false;
        }
    }

    auto first = Make("FirstScreen", canvas);
    Fill(*first);
    BuildTitleScreen(*first, ui);
    ui->firstScreen = first;

    auto second = Make("SecondScreen", canvas);
    Fill(*second);
    // The chapter screen has the full size of the canvas but is set aside by StartUI's own
    // constant, so the scene and that class share one value for where it rests.
    second->Rect().SetLocalPosition({StartUI::kChapterScreenX, 0, 0});
    BuildChapterScreen(*second, ui);
    ui->secondScreen = second;

    // Over both screens: the music switch, the name prompt, the language panel, the permission window.
    auto music = IconButton("MusicButton", canvas, "UI/icon_music_on", {1, 1}, {-54, -82}, 84);
    // The button belongs to the canvas and not to the title screen, so it does not move or hide
    // with either screen. Its component sits on the same element and gets both icons to switch
    // between.
    auto musicSwitch = music->GetElement().AddComponent<ButtonMusic>();
    musicSwitch->ButtonOn = Resources().LoadSprite("UI/icon_music_on");
    musicSwitch->ButtonOff = Resources().LoadSprite("UI/icon_music_off");
    OnClick(music, musicSwitch, &ButtonMusic::onClick);

    BuildNamePrompt(*canvas, ui);
    auto languageMenu = BuildLanguageMenu(*canvas, ui);
    // This needs the menu from BuildLanguageMenu and the settings button from BuildTitleScreen, so
    // it comes after both. The tap activates only the menu, which is why the backdrop stays usable
    // and the panel can be closed.
    std::weak_ptr<Element> weakMenu = languageMenu;
    // No code of the start screen handles the settings tap: the scene opens the language panel.
    ui->SettingsButton->GetComponent<Button>()->onClick.AddListener([weakMenu] {
        if (auto m = weakMenu.lock(); m && !m->IsDestroyed()) m->SetActive(true);
    });
    BuildPermissionWindow(*canvas, ui);

    // Inserted at the front, so the list ends up as title screen, chapter screen, music button,
    // then the backdrop that BuildLanguageMenu added.
    ui->hideForLanguageMenu.insert(ui->hideForLanguageMenu.begin(),
                                   {first, second, music->GetElement().shared_from_this()});
    ui->CanvasPolicy = BuildConsentCanvas();
}

}  // namespace scenes
