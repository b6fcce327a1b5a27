#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ui.h"

// The glass of milk over chapter 2's chat: it fills, follows the phone's tilt, spills and is sipped.
class Milk : public platform::Component {
public:
    float max = 0.8f;
    std::shared_ptr<platform::Image> Liquid;
    std::shared_ptr<platform::Image> Mask;

    void PourIn();
    void Drink();
    void dontSpill();

    void OnFrame() override;
    std::string_view TypeName() const override { return "Milk"; }

    // Read access for tests and the chat's rows.
    float Amount() const { return amount; }
    float Rotation() const { return rot; }
    bool Pouring() const { return pouring; }

private:
    void updateGlassState();

    float amount = 0;
    float glassHeight = 0;
    float glassWidth = 0;
    bool pouring = false;
    float rot = 0;
    std::vector<platform::Vector3> events;

    friend struct MilkProbe;
};
