#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Math.h"

// Kind of a chat entry, as the speaker scripts list them.
enum class Ppl {
    LEFT = 0,
    RIGHT = 1,
    PIC_LEFT = 2,
    PIC_RIGHT = 3,
    AUDIO_LEFT = 4,
    AUDIO_RIGHT = 5,
    MY_NAME = 6,
    CAMERA = 7,
    TIME = 8,
    FLASHLIGHT = 9
};

namespace script {

inline constexpr int kChapterCount = 7;

// The constant speaker script of a chapter (0..6): one entry kind per entry, from entry 0.
const std::vector<Ppl>& Chapter(int chapter);

// Background colour of each chapter's chat.
const std::array<platform::Color32, kChapterCount>& ChapterColors();

// "<entry>_chapter<chapter>": the catalogue key, picture name and voice stem of an entry.
std::string MessageKey(int entry, int chapter);

}  // namespace script
