// The chat's tap step: the chapter rows, the end test and the drawing of an entry.
#include "chat/Test.h"
#include "chat/bubbles/DialPic.h"
#include "chat/bubbles/DialTxt.h"
#include "chat/bubbles/MusicPlayer.h"
#include "chat/devices/Milk.h"
#include "chat/sound/SoundBar.h"
#include "localization/Localizator.h"
#include "menu/StartUI.h"
#include "platform/Permissions.h"
#include "platform/RtlShaper.h"

using namespace platform;

namespace {

// Composite formatting with one argument: every "{0}" becomes the name. The catalogue holds no other
// brace, and any other brace is left as it stands rather than failing the whole text.
std::string FormatWithName(const std::string& text, const std::string& name) {
    std::string out;
    out.reserve(text.size() + name.size());
    // Only text is scanned, not the inserted name, so a name that itself holds "{0}" is not
    // expanded again. "Hi {0}!" with the name "X" gives "Hi X!".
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

struct SoundCue {
    int chapter;
    int entry;
    const char* sound;
};
constexpr SoundCue kSoundCues[] = {
    {0, 152, "knock"}, {0, 156, "lock"}, {0, 168, "police"}, {2, 59, "rustle"}, {5, 138, "locked"},
};
}  // namespace

// Does the work of one tap. wait is set first and cleared by whatever finishes the entry: a text
// bubble after its delay, a voice bubble once it is set up, the camera after its photo. A row that
// returns without drawing has to clear it itself, or the chat stays busy.
void Test::DispatchMessage() {
    wait = true;
    // False means that the row used up this tap: txtID stays, and the next tap meets the same
    // entry again.
    if (!ChapterRows()) return;
    if (txtID > LastIndex()) {
        switch (StartUI::currentChapter) {
            case 0:
            case 5:
            case 6:
                BlackScreenInverseEnd(5);
                break;
            case 1:
                // The listener goes first, so that it does not report a sound while the 0.8 s run.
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
                // Taps past the end only count up and free the chat until tapCount is 3; the next
                // one ends the chapter.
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

// Runs what is tied to a fixed entry number and returns whether the entry may be drawn now. A
// sound cue takes two taps: at entry 152 of chapter 0 the first plays "knock", sets soundPlayed
// and returns false; the second clears the flag, so that a later cue starts afresh, and returns
// true.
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
        // The leading :: picks the class, since the member Milk hides its name here.
        auto glass = Milk ? Milk->GetComponent<::Milk>() : nullptr;
        if (txtID == 70) {
            if (!soundPlayed) {
                soundPlay("milk");
                // Pouring starts in the same tap that shows the glass: Milk::OnFrame switches off
                // a glass that is empty and not being filled.
                if (Milk) Milk->SetActive(true);
                if (glass) glass->PourIn();
                return false;
            }
            soundPlayed = false;
        } else if (txtID >= 71 && txtID <= 80) {
            // One sip per entry, each a twelfth of max: ten of them lower a glass filled to 0.8 to
            // about 0.13 if nothing spills.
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
    // The first tap starts the review step and leaves the entry undrawn; with action set, the next
    // tap gets past this row, and DispatchMessage resets the flag.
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
                // txtID moves before the nested call, so that a second FLASHLIGHT in a row passes
                // the same test. A tap at entry 10 also draws 11, and DispatchMessage then leaves
                // txtID at 12.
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
    // Set even when there is no SoundBar, so that a missing sound does not hold up the chat.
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

// Methods are matched by their names as strings, so a renamed one needs its branch here and the
// strings at its callers changed together.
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
