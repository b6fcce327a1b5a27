/*
 * Starts a step that waits out a delay taken from the text's length, fills the label, scrolls the
 * chat and, if resume is set, clears Test::wait.
 */
#include "chat/bubbles/DialTxt.h"

#include "chat/bubbles/BubbleCommon.h"

using namespace platform;
using bubbles::ScrollChat;

// Fifty code units wait one second.
float DialTxt::Delay(const std::string& text) {
    return static_cast<float>(bubbles::Utf16Units(text)) * 0.02f;
}

void DialTxt::ShowMsg(std::string text, bool resume, bool skip) {
    StartStep(_Show(std::move(text), resume, skip));
}

Step DialTxt::_Show(std::string text, bool resume, bool skipDelay) {
    const float delay = skipDelay ? 0.0f : Delay(text);
    co_await Seconds(delay);  // waits once even for no delay: the text never lands inside ShowMsg
    if (txtField) txtField->text = text;
    ScrollChat();
    if (resume) Test::wait = false;
}
