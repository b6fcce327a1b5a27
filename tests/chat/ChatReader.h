#pragma once

// A scripted reader of the chat: taps the chat where no bubble control is, and waits as a reader does.
#include <memory>
#include <string>
#include <vector>

#include "chat/Test.h"
#include "chat/script/SpeakerScripts.h"
#include "headless/HeadlessApp.h"
#include "menu/StartUI.h"
#include "platform/Element.h"
#include "scenes/SceneList.h"

namespace chattest {

// Private state of the chat controller, for tests.
inline constexpr float kReadStep = 0.05f;  // frames of a reading test: fine enough for the typing delays

struct ChatApp {
    headless::HeadlessApp app{[] { scenes::RegisterScenes(); }};

    // Opens "Game" on `chapter` as the menu's Read does (one frame later the chat exists).
    void Open(int chapter) {
        StartUI::currentChapter = chapter;
        app.Start(1);
        app.Step();
    }
    // Opens `chapter` from a saved position, as after leaving the chat there, once the cover is gone.
    void Resume(int chapter, int position) {
        app.Prefs().SetInt("lastChapter", chapter);
        app.Prefs().SetInt("lastStop", position);
        Open(chapter);
        app.RunFor(2.1f);
    }
    std::shared_ptr<Test> Chat() const { return ::Test::instance; }
    // A tap at the left edge of the chat, where only the chat itself takes it.
    void TapChat() {
        const auto screenH = static_cast<float>(app.backend.display.height);
        app.TapAt(6, screenH * 0.45f);
    }
    // Waits until the chat takes taps again (or `seconds` passed).
    bool Settle(float seconds = 20) {
        return app.RunUntil([] { return !::Test::wait; }, seconds, kReadStep);
    }
    void TapAndSettle() {
        TapChat();
        Settle();
    }
    // The bubbles in the chat, in drawing order.
    std::vector<std::shared_ptr<platform::Element>> Bubbles() const {
        auto content = Chat()->transformScroll;
        return content ? content->Children() : std::vector<std::shared_ptr<platform::Element>>{};
    }
    int Position() const { return Chat()->txtID; }
    // Taps until the position reaches `entry` (cues, the glass and the review take their extra taps).
    void ReadTo(int entry, int maxTaps = 2000) {
        for (int i = 0; i < maxTaps && Position() < entry; ++i) TapAndSettle();
    }
};

// The template name that draws an entry kind ("" for kinds that draw no bubble of their own).
inline std::string TemplateOf(Ppl kind) {
    switch (kind) {
        case Ppl::LEFT:
            return "MsgLeft";
        case Ppl::RIGHT:
            return "MsgRight";
        case Ppl::TIME:
            return "MsgTime";
        case Ppl::PIC_LEFT:
            return "MsgLeftPic";
        case Ppl::PIC_RIGHT:
            return "MsgRightPic";
        case Ppl::AUDIO_LEFT:
            return "MsgLeftAudio";
        case Ppl::AUDIO_RIGHT:
            return "MsgRightAudio";
        case Ppl::CAMERA:
            return "MsgPicLeftBig";  // the photo that the camera view posts
        default:
            return "";
    }
}

}  // namespace chattest

struct TestProbe {
    static int TapCount(const Test& t) { return t.tapCount; }
    static bool GoodGirl(const Test& t) { return t.goodGirl; }
    static bool Action(const Test& t) { return t.action; }
    static std::shared_ptr<platform::Element> MicListener(const Test& t) { return t.MicListener; }
    static const std::vector<Ppl>& Script(const Test& t) { return t.WhoSayCh; }
    static bool HasReviewInfo(const Test& t) { return t._playReviewInfo != nullptr; }
};
