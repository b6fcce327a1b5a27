#pragma once

// Helpers shared by the files that make up the chat controller.
#include <memory>
#include <string>

#include "platform/Element.h"
#include "platform/Ui.h"

namespace chat {

inline std::shared_ptr<platform::Image> ImageOf(const std::shared_ptr<platform::Element>& e) {
    return e ? e->GetComponent<platform::Image>() : nullptr;
}

}  // namespace chat
