// LineMarks: what a committed line carries besides its text, for the tape's printed and saved forms.
#pragma once

#include <string>
#include <string_view>

namespace sumwright {

// A tape without marks is printed, copied and saved exactly as its lines read; this base has none.
class LineMarks {
public:
    virtual ~LineMarks() = default;
    // The note of committed line `line` (counted from 0), empty when it has none.
    virtual std::string_view Note(int line) const
    {
        (void)line;
        return {};
    }
    // The audit mark of a corrected line (counted from 0), "was 12.50 +", empty for a line as typed.
    virtual std::string Was(int line) const
    {
        (void)line;
        return {};
    }
};

} // namespace sumwright
