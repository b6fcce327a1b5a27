/*
 * Keeps the records in one growing list that the queries scan from the start, returning copies
 * that stay valid after later additions or Clear.
 */
#include "headless/Recorder.h"

#include <algorithm>

namespace headless {

void Recorder::Add(std::string record) {
    if (!muted_) records_.push_back(std::move(record));
}

std::vector<std::string> Recorder::Since(std::size_t mark) const {
    // A mark at or past the end gives an empty list, which also covers a mark taken before Clear
    // while the list is still no longer than it.
    if (mark >= records_.size()) return {};
    return {records_.begin() + static_cast<std::ptrdiff_t>(mark), records_.end()};
}

std::vector<std::string> Recorder::Matching(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto& r : records_)
        if (r.starts_with(prefix)) out.push_back(r);
    return out;
}

int Recorder::Count(std::string_view prefix) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [&](const std::string& r) { return r.starts_with(prefix); }));
}

bool Recorder::Contains(std::string_view record) const {
    return std::find(records_.begin(), records_.end(), record) != records_.end();
}

std::string Recorder::Dump() const {
    std::string out;
    for (auto& r : records_) {
        out += r;
        out += '\n';
    }
    return out;
}

}  // namespace headless
