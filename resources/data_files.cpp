// Shipped files are looked up relative to the running executable, so any prefix works.
#include "resources/data_files.h"

#include <system_error>

namespace sumwright {

std::filesystem::path FindDataFile(std::string_view name)
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path bin = exe.parent_path();
    for (const std::filesystem::path& dir : { bin / "share/sumwright", bin.parent_path() / "share/sumwright" }) {
        const std::filesystem::path candidate = dir / name;
        if (std::filesystem::exists(candidate, error))
            return candidate;
    }
    return {};
}

} // namespace sumwright
