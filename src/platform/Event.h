#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of handlers bound in scene data (button clicks, value changes, pointer events).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
    void RemoveAllListeners() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    void Invoke(Args... args) const {
        // A handler may add listeners or load a scene; iterate over a copy.
        auto copy = handlers_;
        for (auto& h : copy) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace platform
