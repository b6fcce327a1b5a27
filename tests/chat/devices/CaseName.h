#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace devicetest {

// A table row's description as a test name: one chat per test process, each row its own test.
inline std::string CaseName(std::string_view description) {
    std::string out;
    for (char c : description) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

}  // namespace devicetest
