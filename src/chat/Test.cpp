/*
 * Sets up the chat for the current chapter, restores and saves the reading position, and filters
 * taps. Creation loads the chapter first and then replays the checkpoint; destruction writes the
 * position back or, after a finished chapter, removes it. Both sides rely on txtID being the index
 * of the next entry to show. Taps reach DispatchMessage only when no scroll came between and wait
 * is false.
 */
#include "chat/Test.h"

#include "appstate/SavedState.h"
#include "chat/TestParts.h"
#include "chat/devices/Milk.h"
#include "chat/sound/SoundBar.h"
#include "menu/StartUI.h"
#include "platform/Log.h"
#include "platform/Tween.h"

using namespace platform;
using chat::ImageOf;

namespace {

// Maps 0 to 255 onto 0 to 1, so a channel of 51 becomes 0.2.
Color ToColor(Color32 c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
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
    // The flag is static and outlives the scene: a chat closed while waiting, as at the end of
    // chapter 4, would otherwise block taps in the next one.
    wait = false;
    if (saved::Get(saved::help) == saved::kHelpLearnt && Hint) Hint->SetActive(false);
    LoadChapter();
    // Comes after LoadChapter, which may have corrected currentChapter to 0.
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

// Rebuilds the earlier messages behind the black screen, then fades it out over two seconds.
void Test::LoadFromCheckpoint() {
    std::shared_ptr<Element> loadingText;
    if (BlackScreen) {
        BlackScreen->SetActive(true);
        loadingText = BlackScreen->FindChild("Text");
        if (loadingText) loadingText->SetActive(true);
    }
    // The key only rules out negative values; the upper limit depends on this chapter's script, so
    // it is checked here.
    txtID = saved::Get(saved::lastStop);
    // A position that the chat never writes (damaged data) starts the chapter at its first entry.
    if (txtID < 0 || txtID > LastIndex()) txtID = 0;
    // A position of 12 redraws entries 0 to 11 without animation and leaves 12 still to come.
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
    // With 40 entries, 39 is still saved as unfinished, while 40 deletes both keys, so their
    // absence means no chapter is in progress.
    if (txtID <= LastIndex()) {
        saved::Set(saved::lastStop, txtID);
    } else {
        saved::Delete(saved::lastStop);
        saved::Delete(saved::lastChapter);
    }
    // A torch still on when the chat closes is switched off and its camera released.
    if (camera1) {
        // The flash goes off while the camera is still held; after release the camera object can
        // no longer be used.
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

// A scroll between press and release cancels the tap, so dragging the chat does not advance it.
void Test::Scrolled() {
    tap = false;
}

void Test::OnTap() {
    if (!tap) return;
    // The hint stays until three entries have gone by; from then on a tap hides it and records
    // that the reader has learnt.
    if (Hint && Hint->ActiveSelf() && txtID >= 3) {
        Hint->SetActive(false);
        saved::Set(saved::help, saved::kHelpLearnt);
    }
    // Also lets through txtID equal to the script size, one past the last entry.
    if (!wait && txtID <= static_cast<int>(WhoSayCh.size())) DispatchMessage();
}
