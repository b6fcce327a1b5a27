#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Resources.h"

// Listens to the microphone from entry 158 of chapter 1 and reports the first loud sample to the chat.
class MicScript : public platform::Component {
public:
    static inline float minVolume = 0.05f;

    void OnFirstFrame() override;
    void OnFrame() override;
    std::string_view TypeName() const override { return "MicScript"; }

private:
    bool micLevel();
    void Stop();
    void onDestroy();

    std::string _device;
    bool deviceSet_ = false;
    std::shared_ptr<platform::AudioClip> _clipRecord;
};
