#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class BridgeObject;
using BoxedValue = std::variant<std::monostate, int, float, bool, std::string, std::shared_ptr<BridgeObject>>;

// An instance of a system class reached through the bridge; calls name a method and pass boxed arguments.
class BridgeObject {
public:
    virtual ~BridgeObject() = default;
    virtual std::shared_ptr<BridgeObject> Call(std::string_view method,
                                               const std::vector<BoxedValue>& args) = 0;
};

class IAndroidBridge {
public:
    virtual ~IAndroidBridge() = default;
    virtual std::shared_ptr<BridgeObject> CallStatic(std::string_view className, std::string_view method,
                                                     const std::vector<BoxedValue>& args) = 0;
};

IAndroidBridge& AndroidBridge();

}  // namespace platform
