/*
 * Declares the chat controller, whose methods are spread over several source files and meet in a
 * few shared fields. A tap runs from PointerDown through OnTap to DispatchMessage, with Scrolled
 * able to cancel it. txtID links replay, the endings and the checkpoint, while the static wait
 * holds taps back until a bubble clears it.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "chat/script/SpeakerScripts.h"
#include "platform/AndroidBridge.h"
#include "platform/Element.h"
#include "platform/Layout.h"
#include "platform/Math.h"
#include "platform/Review.h"
#include "platform/Ui.h"

// The chat screen controller of "Game": plays the chapter StartUI::currentChapter entry by entry,
// replays the saved position, runs the chapter's ending and the device scenes.
class Test : public platform::Component {
public:
    using Ppl = ::Ppl;

    // Copies the scripts of all seven chapters; LoadChapter later picks one of them.
    Test();

    // Can still point to a destroyed chat, so test it with Alive before relying on its elements.
    static inline std::shared_ptr<Test> instance;
    std::shared_ptr<platform::Element> BrokenScreen;
    std::shared_ptr<platform::Element> BlackScreen;
    std::shared_ptr<platform::Element> BlackScreenInverse;
    std::shared_ptr<platform::Element> WhiteScreenInverse;
    // Hides the component class of the same name inside Test, which must therefore be written
    // ::Milk there.
    std::shared_ptr<platform::Element> Milk;
    std::shared_ptr<platform::Element> Hint;
    std::shared_ptr<platform::Element> FinalMenu;
    std::shared_ptr<platform::Element> ReviewMenu;
    std::shared_ptr<platform::Element> Canvas;
    platform::Color White;
    platform::Color Black;
    platform::Color BlackInverse;
    std::shared_ptr<platform::Image> BG;
    std::shared_ptr<platform::Image> shareBtn;
    platform::Template MsgLeft, MsgRight, MsgTime;
    platform::Template MsgLeftPic, MsgRightPic;
    platform::Template MsgLeftAudio, MsgRightAudio;
    platform::Template CameraMsg;
    platform::Template MsgPicLeftBig;
    std::shared_ptr<platform::Element> transformScroll;
    // True while taps must not advance the chat. Picture bubbles reset it once they are filled.
    static inline bool wait = false;
    std::shared_ptr<platform::ScrollView> scrollView;
    // Index of the next entry to show; a value beyond LastIndex() means the chapter was read to
    // its end.
    int txtID = 0;
    bool soundPlayed = false;
    // Replaces the share button's picture in chapter 5.
    std::shared_ptr<platform::Sprite> instSprite;
    // Read from the store at load only for chapters 5 and 6.
    std::string playerName;

    // Taps (scene bindings).
    void PointerDown();
    void Scrolled();
    void OnTap();
    void DispatchMessage();
    void soundPlay(const std::string& name);
    bool isEndOfChapter() const;
    void ScrollDown();

    // Endings.
    void BlackScreenInverseEnd(float duration);
    void WhiteScreenInverseEnd();
    void EndChapter1();
    void EndChapter2();
    void EndChapter4();
    void MicInputRecieved();

    // Share control and torch (scene bindings).
    void OnCLickShare();
    void toggleFLashlight();
    void setFlashMode(const std::string& mode);
    platform::Step _TurnOff();

    void OnCreated() override;
    void OnDestroyed() override;
    void OnFocusChanged(bool hasFocus) override;
    bool CallNamed(std::string_view name) override;
    std::string_view TypeName() const override { return "Test"; }

private:
    void LoadChapter();
    void LoadFromCheckpoint();
    // skipAnimation is true when a checkpoint is replayed.
    void DrawMessage(int msgID, bool skipAnimation);
    bool ChapterRows();  // false: the tap step ends in its row
    platform::Step _ScrollDown();
    // Loads "Menu" after the given seconds and sets ADS::isStartPressed.
    platform::Step Wait(float duration);
    platform::Step _GoodGirl();
    void InitReview();
    platform::Step RequestReviewObject();
    platform::Step LaunchReviewFlow();
    // Converting to int before subtracting gives -1 for an empty script instead of wrapping
    // around.
    int LastIndex() const { return static_cast<int>(WhoSayCh.size()) - 1; }

    std::shared_ptr<platform::Element> MicListener;
    // Set by MicInputRecieved just before EndChapter1, which then also plays the "goodGirl" sound.
    bool goodGirl = false;
    bool action = false;
    // Non-null while the camera is held for the torch; OnDestroyed releases it.
    std::shared_ptr<platform::BridgeObject> camera1;
    std::shared_ptr<platform::ReviewClient> _reviewManager;
    // Held from a successful request until the launch has finished, otherwise null.
    std::shared_ptr<platform::ReviewInfo> _playReviewInfo;
    // Set by a press, cleared by a scroll, read by OnTap.
    bool tap = false;
    int flashCount_ = 0;  // flashes started: tells an off step whether its flash is still the current one
    int tapCount = 0;
    std::array<platform::Color32, script::kChapterCount> colorChapter;
    // The chapter being played, copied from one of the vectors below.
    std::vector<Ppl> WhoSayCh;
    std::vector<Ppl> WhoSayCh0, WhoSayCh1, WhoSayCh2, WhoSayCh3, WhoSayCh4, WhoSayCh5, WhoSayCh6;

    friend struct TestProbe;  // tests read the private state
};
