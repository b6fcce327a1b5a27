/*
 * Holds each chapter's entry kinds as a string of digits and turns them into lists of Ppl on first
 * use. An entry's number is its place in the string, counted from 0. Inserting or removing a digit
 * therefore shifts the later entries, which changes their keys from MessageKey and moves them away
 * from the fixed numbers tested in Test::ChapterRows.
 */
#include "chat/script/SpeakerScripts.h"

#include <string_view>

namespace script {

namespace {
// One digit per entry, in entry order; the digit is the entry kind's value. Fifty entries a line.
// clang-format off
constexpr std::string_view kScripts[kChapterCount] = {
    // Chapter 0: 185 entries.
    "0011000100" "1110110111" "0181111101" "1111100111" "0110111811"
    "1111101011" "1101001101" "1110110001" "1110111000" "1100011110"
    "1100011111" "1111101001" "1111111111" "0111100001" "1000001112"
    "0000000111" "0110000000" "0000800000" "11111",
    // Chapter 1: 168 entries.
    "1111100001" "1111011001" "1011111110" "1100110111" "0001110011"
    "1111181100" "1101001100" "1101100111" "0301180001" "1100101100"
    "0193010121" "0110110001" "1100101001" "0011111011" "0010011101"
    "0000000000" "00000000",
    // Chapter 2: 109 entries.
    "0000000010" "1000001010" "1111011110" "1102100111" "0011110011"
    "0111111111" "3011011011" "1010000101" "1000100100" "0011110011"
    "000311110",
    // Chapter 3: 152 entries.
    "0011110001" "1111101100" "1111001110" "1001111001" "1100011111"
    "0011110110" "1001101111" "1110111101" "1111010100" "1101000110"
    "0111310110" "1001000111" "0000100011" "1010100100" "1101111100"
    "11",
    // Chapter 4: 121 entries.
    "0000008000" "0000000000" "0000010001" "0011010000" "1100011111"
    "1110001100" "8001101311" "1110011111" "0111001000" "0100010001"
    "0001111000" "1001001008" "4",
    // Chapter 5: 158 entries.
    "1411001101" "0100111011" "0011101001" "0100111100" "1110110110"
    "1011001100" "0811000001" "1111001012" "1010000001" "3100100000"
    "0001000001" "0000001000" "0100011000" "0111111010" "1110000100"
    "00000070",
    // Chapter 6: 126 entries.
    "0000000000" "0201000001" "1000000001" "0001100000" "0100000001"
    "1000100000" "0000000001" "0000000001" "1111111110" "0000000000"
    "0211100000" "1100001100" "010020",
};
// clang-format on

std::vector<Ppl> Parse(std::string_view digits) {
    std::vector<Ppl> out;
    out.reserve(digits.size());
    // The cast is unchecked, so a digit has to be the value of an existing kind. The 8 in the last
    // line of chapter 0 becomes the Ppl of value 8 at entry 174.
    for (char d : digits) out.push_back(static_cast<Ppl>(d - '0'));
    return out;
}
}  // namespace

const std::vector<Ppl>& Chapter(int chapter) {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. chapter is not checked and must lie between 0 and kChapterCount - 1.
    static const std::array<std::vector<Ppl>, kChapterCount> scripts = [] {
        std::array<std::vector<Ppl>, kChapterCount> s;
        for (int c = 0; c < kChapterCount; ++c) s[static_cast<std::size_t>(c)] = Parse(kScripts[c]);
        return s;
    }();
    return scripts[static_cast<std::size_t>(chapter)];
}

// Indexed by chapter number, like the scripts.
const std::array<platform::Color32, kChapterCount>& ChapterColors() {
    static const std::array<platform::Color32, kChapterCount> colors = {{
        {255, 255, 255, 255},
        {248, 194, 160, 255},
        {160, 242, 248, 255},
        {140, 140, 140, 255},
        {210, 138, 210, 255},
        {239, 238, 116, 255},
        {255, 255, 255, 255},
    }};
    return colors;
}

// Entry 152 of chapter 0 gives "152_chapter0". Test::DrawMessage uses the key for texts, pictures
// and voice clips alike; MusicPlayer adds "_" and the language code to it.
std::string MessageKey(int entry, int chapter) {
    return std::to_string(entry) + "_chapter" + std::to_string(chapter);
}

}  // namespace script
