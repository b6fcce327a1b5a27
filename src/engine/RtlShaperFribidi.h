#pragma once

#include <string>
#include <string_view>

#include "platform/RtlShaper.h"

namespace engine {

// Right-to-left shaping with FriBidi: Arabic joining into presentation forms (with the lam-alef
// ligatures), then the bidi algorithm per line, giving the characters in display order for labels
// that draw text as it stands.
//
// Some pieces must come out exactly as they went in, in logical order, at their place in the line:
// "{digits}" format placeholders (their digits stay ASCII), the label's rich-text tags (re-placed
// around the characters they wrapped) and emoji sequences (a reversed modifier or joiner breaks them).
// Every text is laid out right to left when it holds an Arabic-script or Hebrew letter, else left to
// right, so Latin fallback texts pass through unchanged apart from the digits.
class FribidiShaper : public platform::IRtlShaper {
public:
    std::string Shape(std::string_view text, bool showTashkeel, bool convertDigits) override;
};

}  // namespace engine
