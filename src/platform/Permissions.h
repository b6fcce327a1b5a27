#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kPermissionCamera = "android.permission.CAMERA";
inline constexpr std::string_view kPermissionMicrophone = "android.permission.RECORD_AUDIO";

class IPermissions {
public:
    virtual ~IPermissions() = default;
    virtual bool HasPermission(std::string_view permission) = 0;
    // Asks the system; the answer arrives later (the app's focus changes while a dialog shows).
    virtual void Request(std::string_view permission) = 0;
};

IPermissions& Permissions();

}  // namespace platform
