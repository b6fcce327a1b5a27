/*
 * Hands files, with an optional subject and text, to a sharing service; an unset optional differs
 * from empty text.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ShareRequest {
    std::vector<std::string> files;
    std::optional<std::string> subject;
    std::optional<std::string> text;
};

class IShare {
public:
    virtual ~IShare() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

IShare& Share();

}  // namespace platform
