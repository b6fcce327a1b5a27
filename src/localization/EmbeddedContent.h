#pragma once

#include <string_view>
#include <vector>

namespace content {

// A content file built into the program: its name without extension and its bytes.
struct EmbeddedFile {
    std::string_view name;
    std::string_view bytes;
};

const std::vector<EmbeddedFile>& TextFiles();     // content/text/<code>.json
const std::vector<EmbeddedFile>& ConsentFiles();  // content/consent/<Member>.json

}  // namespace content
