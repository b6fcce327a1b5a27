#include "chat/Test.h"

#include "appstate/ADS.h"
#include "appstate/OutsideLinks.h"
#include "appstate/SavedState.h"
#include "chat/bubbles/DialPic.h"
#include "chat/bubbles/DialTxt.h"
#include "chat/bubbles/MusicPlayer.h"
#include "chat/devices/Milk.h"
#include "chat/sound/SoundBar.h"
#include "localization/Localizator.h"
#include "menu/StartUI.h"
#include "platform/AndroidBridge.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Permissions.h"
#include "platform/Review.h"
#include "platform/RtlShaper.h"
#include "platform/Scenes.h"
#include "platform/Tween.h"
#include "platform/Vibration.h"

using namespace platform;

namespace {

// Composite formatting with one argument: every "{0}" becomes the name. The catalogue holds no other
// brace, and any other brace is left as it stands rather than failing the whole text.
std::string FormatWithName(const std::string& text, const std::string& name) {
    std::string out;
    out.reserve(text.size() + name.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "{0}") == 0) {
            out += name;
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

Color ToColor(Color32 c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}

struct SoundCue {
    int chapter;
    int entry;
    const char* sound;
};
constexpr SoundCue kSoundCues[] = {
    {0, 152, "knock"}, {0, 156, "lock"}, {0, 168, "police"}, {2, 59, "rustle"}, {5, 138, "locked"},
};

std::shared_ptr<Image> ImageOf(const std::shared_ptr<Element>& e) {
    return e ? e->GetComponent<Image>() : nullptr;
}

}  // namespace

Test::Test()
    : White{1, 1, 1, 1},
      Black{0, 0, 0, 1},
      BlackInverse{0, 0, 0, 0},
      colorChapter(script::ChapterColors()),
      WhoSayCh0(script::Chapter(0)),
      WhoSayCh1(script::Chapter(1)),
      WhoSayCh2(script::Chapter(2)),
      WhoSayCh3(script::Chapter(3)),
      WhoSayCh4(script::Chapter(4)),
      WhoSayCh5(script::Chapter(5)),
      WhoSayCh6(script::Chapter(6)) {}

// ---- creation, chapter set-up and checkpoint ----

void Test::OnCreated() {
    if (!Alive(instance)) instance = std::static_pointer_cast<Test>(shared_from_this());
    wait = false;
    if (saved::Get(saved::help) == saved::kHelpLearnt && Hint) Hint->SetActive(false);
    LoadChapter();
    saved::Set(saved::lastChapter, StartUI::currentChapter);
    if (saved::Has(saved::lastStop)) LoadFromCheckpoint();
    if (StartUI::currentChapter == 5 && shareBtn) shareBtn->sprite = instSprite;
}

void Test::LoadChapter() {
    // A stored chapter outside the story (damaged data) plays chapter 0.
    if (StartUI::currentChapter < 0 || StartUI::currentChapter >= script::kChapterCount)
        StartUI::currentChapter = 0;
    const int c = StartUI::currentChapter;
    if (c == 6) InitReview();
    if (Alive(SoundBar::Instance) && SoundBar::Instance->BG_Music) SoundBar::Instance->BG_Music->Stop();
    const std::vector<Ppl>* scripts[] = {&WhoSayCh0, &WhoSayCh1, &WhoSayCh2, &WhoSayCh3,
                                         &WhoSayCh4, &WhoSayCh5, &WhoSayCh6};
    WhoSayCh = std::vector<Ppl>(scripts[c]->begin(), scripts[c]->end());
    if ((c == 5 || c == 6) && saved::Has(saved::playerName)) playerName = saved::Get(saved::playerName);
    if (BG) BG->color = ToColor(colorChapter[static_cast<std::size_t>(c)]);
    LogInfo("WhoSayCh - " + std::to_string(WhoSayCh.size()));
    if (c == 1 && Alive(SoundBar::Instance)) SoundBar::Instance->LoadSounds();
}

void Test::LoadFromCheckpoint() {
    std::shared_ptr<Element> loadingText;
    if (BlackScreen) {
        BlackScreen->SetActive(true);
        loadingText = BlackScreen->FindChild("Text");
        if (loadingText) loadingText->SetActive(true);
    }
    txtID = saved::Get(saved::lastStop);
    // A position that the chat never writes (damaged data) starts the chapter at its first entry.
    if (txtID < 0 || txtID > LastIndex()) txtID = 0;
    for (int i = 0; i < txtID; ++i) DrawMessage(i, true);

    std::weak_ptr<Test> self = std::static_pointer_cast<Test>(shared_from_this());
    FadeAlpha(ImageOf(BlackScreen), 0.0f, 2.0f).SetOnComplete([self, loadingText] {
        auto t = self.lock();
        if (!t || t->IsDestroyed()) return;
        if (t->BlackScreen) t->BlackScreen->SetActive(false);
        if (loadingText) loadingText->SetActive(false);
        // A chapter 2 chat resumed with the glass on the table pours it again, from empty.
        if (StartUI::currentChapter == 2 && t->txtID >= 69 && t->txtID <= 80 && t->Milk) {
            t->Milk->SetActive(true);
            if (auto glass = t->Milk->GetComponent<::Milk>()) glass->PourIn();
        }
    });
}

void Test::OnDestroyed() {
    if (txtID <= LastIndex()) {
        saved::Set(saved::lastStop, txtID);
    } else {
        saved::Delete(saved::lastStop);
        saved::Delete(saved::lastChapter);
    }
    // A torch still on when the chat closes is switched off and its camera released.
    if (camera1) {
        setFlashMode("off");
        camera1->Call("stopPreview", {});
        camera1->Call("release", {});
        camera1.reset();
    }
}

// ---- taps ----

void Test::PointerDown() {
    tap = true;
}

void Test::Scrolled() {
    tap = false;
}

void Test::OnTap() {
    if (!tap) return;
    if (Hint && Hint->ActiveSelf() && txtID >= 3) {
        Hint->SetActive(false);
        saved::Set(saved::help, saved::kHelpLearnt);
    }
    if (!wait && txtID <= static_cast<int>(WhoSayCh.size())) DispatchMessage();
}

void Test::DispatchMessage() {
    wait = true;
    if (!ChapterRows()) return;
    if (txtID > LastIndex()) {
        switch (StartUI::currentChapter) {
            case 0:
            case 5:
            case 6:
                BlackScreenInverseEnd(5);
                break;
            case 1:
                if (MicListener) MicListener->Destroy();
                CallLater("EndChapter1", 0.8f);
                break;
            case 2:
                CallLater("EndChapter2", 0.8f);
                break;
            case 3:
                WhiteScreenInverseEnd();
                break;
            case 4:
                if (tapCount >= 3) {
                    EndChapter4();
                } else {
                    ++tapCount;
                    wait = false;
                }
                break;
            default:
                break;
        }
        return;
    }
    action = false;
    DrawMessage(txtID, false);
    StartStep(_ScrollDown());
    ++txtID;
}

bool Test::ChapterRows() {
    const int c = StartUI::currentChapter;
    for (const auto& cue : kSoundCues) {
        if (cue.chapter != c || cue.entry != txtID) continue;
        if (!soundPlayed) {
            soundPlay(cue.sound);
            return false;
        }
        soundPlayed = false;
        return true;
    }
    if (c == 2) {
        auto glass = Milk ? Milk->GetComponent<::Milk>() : nullptr;
        if (txtID == 70) {
            if (!soundPlayed) {
                soundPlay("milk");
                if (Milk) Milk->SetActive(true);
                if (glass) glass->PourIn();
                return false;
            }
            soundPlayed = false;
        } else if (txtID >= 71 && txtID <= 80) {
            if (Milk && Milk->ActiveSelf() && glass) glass->Drink();
        } else if (txtID == 81) {
            if (Milk && Milk->ActiveSelf()) Milk->SetActive(false);
        }
    }
    if (c == 1 && txtID == 158) {
        MicListener = Element::Create("", nullptr);
        if (Permissions().HasPermission(kPermissionMicrophone)) MicListener->AddComponentByName("MicScript");
        goodGirl = false;
    }
    if (c == 6 && txtID == 66 && !action) {
        action = true;
        StartStep(LaunchReviewFlow());
        wait = false;
        return false;
    }
    return true;
}

void Test::DrawMessage(int msgID, bool skipAnimation) {
    if (msgID < 0 || msgID > LastIndex()) return;
    const std::string key = script::MessageKey(msgID, StartUI::currentChapter);
    Element* scroll = transformScroll.get();
    switch (WhoSayCh[static_cast<std::size_t>(msgID)]) {
        case Ppl::LEFT:
        case Ppl::RIGHT: {
            auto bubble = Instantiate(
                WhoSayCh[static_cast<std::size_t>(msgID)] == Ppl::LEFT ? MsgLeft : MsgRight, scroll);
            // Persian texts arrive shaped in display order: the name joins them shaped the same way.
            const std::string name = Localizator::activeLanguage == Localizator::Language::FA
                                         ? RtlShaper().Shape(playerName, false, true)
                                         : playerName;
            const std::string text = FormatWithName(Localizator::GetTextValue(key), name);
            if (auto d = bubble ? bubble->GetComponent<DialTxt>() : nullptr)
                d->ShowMsg(text, true, skipAnimation);
            break;
        }
        case Ppl::PIC_LEFT:
        case Ppl::PIC_RIGHT: {
            auto bubble = Instantiate(
                WhoSayCh[static_cast<std::size_t>(msgID)] == Ppl::PIC_LEFT ? MsgLeftPic : MsgRightPic,
                scroll);
            if (auto d = bubble ? bubble->GetComponent<DialPic>() : nullptr) d->ShowMsg(key);
            break;
        }
        case Ppl::AUDIO_LEFT:
        case Ppl::AUDIO_RIGHT: {
            auto bubble = Instantiate(
                WhoSayCh[static_cast<std::size_t>(msgID)] == Ppl::AUDIO_LEFT ? MsgLeftAudio : MsgRightAudio,
                scroll);
            if (auto m = bubble ? bubble->GetComponent<MusicPlayer>() : nullptr) m->ShowMsg(key);
            break;
        }
        case Ppl::CAMERA:
            Instantiate(CameraMsg, nullptr);
            break;
        case Ppl::TIME: {
            auto bubble = Instantiate(MsgTime, scroll);
            if (auto d = bubble ? bubble->GetComponent<DialTxt>() : nullptr)
                d->ShowMsg(Localizator::GetTextValue(key), true, false);
            break;
        }
        case Ppl::FLASHLIGHT:
            // In a tap step the entry after it is drawn at once; the replay reaches that entry itself.
            if (!skipAnimation && msgID == txtID && msgID + 1 <= LastIndex()) {
                txtID = msgID + 1;
                DrawMessage(msgID + 1, false);
            }
            break;
        default:
            break;
    }
}

void Test::soundPlay(const std::string& name) {
    if (Alive(SoundBar::Instance)) SoundBar::Instance->PlaySound(name);
    soundPlayed = true;
    wait = false;
}

bool Test::isEndOfChapter() const {
    return txtID > LastIndex();
}

void Test::ScrollDown() {
    StartStep(_ScrollDown());
}

Step Test::_ScrollDown() {
    co_await EndOfFrame();
    if (transformScroll) {
        RebuildLayoutNow(*transformScroll);
        RebuildLayoutNow(*transformScroll);
    }
    if (scrollView) scrollView->SetVerticalNormalizedPosition(0);
}

bool Test::CallNamed(std::string_view name) {
    if (name == "EndChapter1") {
        EndChapter1();
    } else if (name == "EndChapter2") {
        EndChapter2();
    } else if (name == "_TurnOff") {
        StartStep(_TurnOff());
    } else {
        return false;
    }
    return true;
}

// ---- endings ----

void Test::BlackScreenInverseEnd(float duration) {
    if (BlackScreenInverse) BlackScreenInverse->SetActive(true);
    std::weak_ptr<Test> self = std::static_pointer_cast<Test>(shared_from_this());
    FadeAlpha(ImageOf(BlackScreenInverse), 1.0f, duration).SetOnComplete([self] {
        auto t = self.lock();
        if (!t || t->IsDestroyed()) return;
        if (StartUI::currentChapter == 5 && t->ReviewMenu) t->ReviewMenu->SetActive(true);
        if (StartUI::currentChapter == 6 && t->FinalMenu) t->FinalMenu->SetActive(true);
    });
    if (StartUI::currentChapter != 6) StartStep(Wait(duration));
}

void Test::WhiteScreenInverseEnd() {
    if (WhiteScreenInverse) WhiteScreenInverse->SetActive(true);
    std::weak_ptr<Test> self = std::static_pointer_cast<Test>(shared_from_this());
    FadeAlpha(ImageOf(WhiteScreenInverse), 1.0f, 7.1f).SetOnComplete([self] {
        if (auto t = self.lock(); t && !t->IsDestroyed()) t->StartStep(t->Wait(3));
    });
}

Step Test::Wait(float duration) {
    co_await Seconds(duration);
    if (BrokenScreen && BrokenScreen->ActiveSelf()) BrokenScreen->SetActive(false);
    ADS::isStartPressed = true;
    LoadScene("Menu");
}

void Test::EndChapter1() {
    if (BlackScreenInverse) BlackScreenInverse->SetActive(true);
    FadeAlpha(ImageOf(BlackScreenInverse), 1.0f, 0.2f);
    if (goodGirl) StartStep(_GoodGirl());
    StartStep(Wait(5));
}

Step Test::_GoodGirl() {
    co_await Seconds(1);
    soundPlay("goodGirl");
}

void Test::MicInputRecieved() {
    goodGirl = true;
    if (MicListener) MicListener->Destroy();
    MicListener.reset();
    txtID = static_cast<int>(WhoSayCh.size());
    EndChapter1();
}

void Test::EndChapter2() {
    Vibration().Vibrate();
    if (BrokenScreen) BrokenScreen->SetActive(true);
    if (Alive(SoundBar::Instance) && SoundBar::Instance->Glass) SoundBar::Instance->Glass->Play();
    BlackScreenInverseEnd(5);
}

void Test::EndChapter4() {
    wait = true;
    BlackScreenInverseEnd(5);
}

void Test::OnFocusChanged(bool /*hasFocus*/) {
    if (!ADS::PlayerOut) return;
    ADS::PlayerOut = false;
    LoadScene("Menu");
}

// ---- review and share ----

void Test::InitReview() {
    _reviewManager = Review().CreateClient();
    StartStep(RequestReviewObject());
}

Step Test::RequestReviewObject() {
    auto request = _reviewManager ? _reviewManager->RequestReviewFlow() : nullptr;
    if (!request) co_return;
    co_await Await(request);
    if (request->GetError() != ReviewErrorCode::NoError) {
        LogInfo(ToString(request->GetError()));
        co_return;
    }
    _playReviewInfo = request->GetResult();
}

Step Test::LaunchReviewFlow() {
    if (!_reviewManager || !_playReviewInfo) co_return;
    auto launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    if (!launch) co_return;
    co_await Await(launch);
    _playReviewInfo.reset();
    if (launch->GetError() != ReviewErrorCode::NoError) LogInfo(ToString(launch->GetError()));
}

void Test::OnCLickShare() {
    if (Alive(SoundBar::Instance) && SoundBar::Instance->Click) SoundBar::Instance->Click->Play();
    Links().OpenURL(StartUI::currentChapter < 4 ? links::kThisAppStorePage : links::kProfileInstagram);
}

// ---- torch ----

void Test::toggleFLashlight() {
    if (!Permissions().HasPermission(kPermissionCamera)) return;
    if (camera1) {
        // A flash while the torch is still on: release the camera first, so none stays held.
        setFlashMode("off");
        camera1->Call("stopPreview", {});
        camera1->Call("release", {});
        camera1.reset();
    }
    ++flashCount_;
    camera1 = AndroidBridge().CallStatic("android.hardware.Camera", "open", {BoxedValue{0}});
    setFlashMode("torch");
    if (camera1 != nullptr)
        camera1->Call("startPreview", {});
    else
        LogError("[CameraParametersAndroid] Camera not available");
    CallNamed("_TurnOff");
}

void Test::setFlashMode(const std::string& mode) {
    if (!camera1) return;
    auto parameters = camera1->Call("getParameters", {});
    if (parameters) parameters->Call("setFlashMode", {BoxedValue{mode}});
    camera1->Call("setParameters", {BoxedValue{parameters}});
}

Step Test::_TurnOff() {
    // Each flash lasts its full 0.2 s: the off step of an earlier flash leaves a later one alone.
    const int flash = flashCount_;
    co_await Seconds(0.2f);
    if (flash != flashCount_) co_return;
    setFlashMode("off");
    if (camera1) {
        camera1->Call("stopPreview", {});
        camera1->Call("release", {});
    }
    camera1.reset();
}
