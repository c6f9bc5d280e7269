// LineStore: a compact, ordered list of text lines kept in one buffer, for tapes of millions of lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

// Lines are appended and removed at the end in the common case; inserting or erasing in the middle
// works but moves the tail. A line costs its characters plus one offset, with no allocation of
// its own, so the tape's memory stays proportional to its text.
class LineStore {
public:
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const;

    void push_back(std::string_view line);
    void pop_back();
    void insert(std::size_t i, std::string_view line);
    void erase(std::size_t i);
    void clear();

private:
    std::size_t begin(std::size_t i) const { return i == 0 ? 0 : ends_[i - 1]; }

    std::string text_;
    std::vector<std::size_t> ends_;
};

} // namespace sumwright
