#pragma once

#include <memory>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Element.h"
#include "platform/Ui.h"

// Voice-message bubble: the clip of the message in the stored language, with play, stop and a slider.
class MusicPlayer : public platform::Component {
public:
    std::shared_ptr<platform::AudioSource> audioSource;
    std::shared_ptr<platform::Slider> musicLenght;
    std::shared_ptr<platform::Element> StartButton;
    std::shared_ptr<platform::Element> PauseButton;

    void ShowMsg(const std::string& id);
    void StartAudio();
    void StopAudio();
    void OnFrame() override;
    std::string_view TypeName() const override { return "MusicPlayer"; }

    bool Playing() const { return play; }

private:
    bool play = false;
};
