/*
 * Declares the component through which other code plays the app's sounds, reached by one shared
 * Instance.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Component.h"

// Holds the app's sound sources: click, background music and the story's named sounds.
class SoundBar : public platform::Component {
public:
    // Null until the first OnCreated. As a shared_ptr it keeps the object in memory even after
    // destruction, so test it with Alive.
    static inline std::shared_ptr<SoundBar> Instance;

    std::shared_ptr<platform::AudioSource> Click;
    std::shared_ptr<platform::AudioSource> BG_Music;
    std::shared_ptr<platform::AudioSource> Knock;
    std::shared_ptr<platform::AudioSource> Lock;
    std::shared_ptr<platform::AudioSource> Police;
    std::shared_ptr<platform::AudioSource> Rustle;
    std::shared_ptr<platform::AudioSource> Milk;
    std::shared_ptr<platform::AudioSource> GoodGirl;
    std::shared_ptr<platform::AudioSource> Glass;
    std::shared_ptr<platform::AudioSource> Locked;

    void PlayClick();
    // Takes a sound's lower-case-first name, such as "goodGirl" for the field GoodGirl.
    void PlaySound(const std::string& trackName);
    void LoadSounds();
    void OnCreated() override;
    std::string_view TypeName() const override { return "SoundBar"; }
};
