// Holder: the start time of a process from /proc.
#include "history/process_holder.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace sumwright {

namespace {

// Field 22 of /proc/PID/stat. The command name (field 2) is in parentheses and may hold blanks
// and parentheses itself, so the fields are counted from the last ")".
std::optional<std::int64_t> StartTime(std::int64_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::size_t at = close + 1;
    for (int field = 3; field <= 22; ++field) {
        at = stat.find_first_not_of(' ', at);
        if (at == std::string::npos)
            return std::nullopt;
        if (field == 22)
            return std::stoll(stat.substr(at, stat.find(' ', at) - at));
        at = stat.find(' ', at);
    }
    return std::nullopt;
}

} // namespace

Holder ThisProcess()
{
    const std::int64_t pid = getpid();
    return { pid, StartTime(pid).value_or(0) };
}

bool IsRunning(const Holder& holder)
{
    if (holder.pid <= 0)
        return false;
    const auto start = StartTime(holder.pid);
    return start && *start == holder.start;
}

} // namespace sumwright
