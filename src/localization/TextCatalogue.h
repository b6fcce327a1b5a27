#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localization/EmbeddedContent.h"
#include "localization/Localizator.h"

namespace localization {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Key to text, compared ordinally (byte for byte), so a lookup by string_view allocates nothing.
using TextTable = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

inline constexpr std::size_t kLanguageCount = 14;

// One table per language, every one present (empty when its file is missing).
struct Catalogue {
    std::array<TextTable, kLanguageCount> tables;
    const TextTable& operator[](Localizator::Language language) const {
        return tables[static_cast<std::size_t>(language)];
    }
};

// The content file stem of each language: its language code.
std::string_view FileCodeOf(Localizator::Language language);

// Parses every language's file, in the catalogue's fill order, into its table. A key met twice keeps
// its first text; values that are not strings are skipped.
Catalogue BuildCatalogue(const std::vector<content::EmbeddedFile>& files);

}  // namespace localization
