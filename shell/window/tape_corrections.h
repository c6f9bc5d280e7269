// TapeCorrections: the port through which the tape window changes past entries and shows their marks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sumwright {

// Lines are numbered from 1, as the tape window shows them.
class TapeCorrections {
public:
    virtual ~TapeCorrections() = default;
    // Why the number of line `line` (its operator, with `op`) cannot be changed, or nullopt.
    virtual std::optional<std::string> Problem(int line, bool op) const = 0;
    // Gives entry `line` the number `number` and, when given, the operator `op`; why not, with
    // nothing changed, or nullopt.
    virtual std::optional<std::string> Correct(int line, std::string_view number, std::optional<char> op) = 0;
    // The audit mark of a corrected line, "was 12.50 +", empty for a line as typed.
    virtual std::string Was(int line) const = 0;
};

} // namespace sumwright
