#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

// Shows the catalogue text of `key` on the text label of its element, and switches the label to the
// Cyrillic font while Russian is active.
class LocalizedText : public platform::Component {
public:
    // Scene data; empty: the label keeps the text set in the scene.
    std::string key;

    void OnFirstFrame() override;
    // Shows the text of `newKey` at once; the field `key` and the font stay as they are.
    void SetKey(std::string_view newKey);

    std::string_view TypeName() const override { return "LocalizedText"; }
};
