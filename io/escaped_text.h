// EscapedText: outside text made safe to print on a terminal in a message.
#pragma once

#include <string>
#include <string_view>

namespace sumwright {

// Control bytes (below 0x20, and 0x7F) become "\xHH" and a backslash "\\", so text read from the
// input cannot move the cursor, change colours or retitle the terminal when a message quotes it.
// Every other byte, UTF-8 included, stays as it is.
std::string EscapedText(std::string_view text);

} // namespace sumwright
