#pragma once

#include <string>

#include "chat/Test.h"

namespace bubbles {

// The bubbles scroll the chat through the reference alone: a destroyed chat still counts as present.
inline void ScrollChat() {
    if (Test::instance != nullptr) Test::instance->ScrollDown();
}

// Length in UTF-16 code units: a character beyond the basic multilingual plane counts twice.
inline std::size_t Utf16Units(const std::string& s) {
    std::size_t units = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += (c >= 0xF0) ? 2 : 1;      // a four-byte sequence is a surrogate pair
    }
    return units;
}

}  // namespace bubbles
