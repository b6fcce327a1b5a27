#pragma once

#include <string>
#include <string_view>

namespace platform {

// Turns Arabic-script text in logical order into joined presentation forms in display order, line by
// line. "{digits}" groups pass through whole; other ASCII digits become U+0660..U+0669 when asked.
class IRtlShaper {
public:
    virtual ~IRtlShaper() = default;
    virtual std::string Shape(std::string_view text, bool showTashkeel, bool convertDigits) = 0;
};

IRtlShaper& RtlShaper();

}  // namespace platform
