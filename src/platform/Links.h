/*
 * Opens a URL through a service reached by a single accessor.
 */
#pragma once

#include <string_view>

namespace platform {

class ILinks {
public:
    virtual ~ILinks() = default;
    virtual void OpenURL(std::string_view url) = 0;
};

ILinks& Links();

}  // namespace platform
