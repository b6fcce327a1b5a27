#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

// Every outgoing call of the headless services, in the order made, as short lines such as
// "audio.play Sounds/knock", "link https://...", "vibrate", "log.info <message>", "quit".
class Recorder {
public:
    void Add(std::string record);
    const std::vector<std::string>& All() const { return records_; }
    std::size_t Mark() const { return records_.size(); }
    // Records made since `mark` (a value of Mark()).
    std::vector<std::string> Since(std::size_t mark) const;
    // Records that start with `prefix`.
    std::vector<std::string> Matching(std::string_view prefix) const;
    int Count(std::string_view prefix) const;
    // Whether a record equals `record` exactly.
    bool Contains(std::string_view record) const;
    void Clear() { records_.clear(); }
    // One record a line, for failure messages.
    std::string Dump() const;
    // A muted recorder drops what it is given (a process that has crashed makes no calls).
    void SetMuted(bool muted) { muted_ = muted; }

private:
    std::vector<std::string> records_;
    bool muted_ = false;
};

}  // namespace headless
