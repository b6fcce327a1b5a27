#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace platform {

// Recording into a looping clip: the service writes samples into clip->data as they arrive, and the
// position is the index at which the next sample will be written.
class IMicrophone {
public:
    virtual ~IMicrophone() = default;
    virtual std::vector<std::string> Devices() = 0;
    virtual std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int lengthSeconds,
                                             int frequency) = 0;
    virtual void End(const std::string& device) = 0;
    virtual int GetPosition(const std::string& device) = 0;
    virtual bool IsRecording(const std::string& device) = 0;
};

IMicrophone& Microphone();

}  // namespace platform
