#pragma once

namespace platform {

class IApp {
public:
    virtual ~IApp() = default;
    virtual void Quit() = 0;
};

// Ends the run after the current frame (the preference store is flushed by the backend).
void QuitApp();

}  // namespace platform
