// Standard streams of the terminal mode, checked as careful command-line tools check them.
#include "shell/terminal/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

namespace sumwright {

namespace {

std::string Reason(int code)
{
    return std::generic_category().message(code);
}

} // namespace

void HoldClosedStandardStreams()
{
    // In order, so that each open takes the lowest free number: the one just found closed.
    for (const int fd : { STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO }) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

// std::cout writes into the C library's stdout; its errors show once that buffer is flushed, and a
// file's last ones only when it is closed.
bool FinishStandardOutput(std::ostream& err)
{
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout) && !std::cout.bad();
    int code = errno;
    if (flushed) {
        if (::close(STDOUT_FILENO) == 0)
            return true;
        code = errno;
    }
    err << "sumwright: cannot write standard output";
    if (code != 0)
        err << ": " << Reason(code);
    err << '\n';
    return false;
}

std::optional<std::string> StandardInputError()
{
    if (!std::ferror(stdin))
        return std::nullopt;
    return errno != 0 ? Reason(errno) : std::string("a read failed");
}

} // namespace sumwright
