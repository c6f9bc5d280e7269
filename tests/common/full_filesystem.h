// FullFilesystem: a small tmpfs filled to the last byte, where every write runs out of space.
#pragma once

#include "tests/common/temp_dir.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sumwright {

// Mounting needs root (tests run as root in CI); elsewhere unavailable() says why, for the skip.
// Files the test needs before the disk is full go in with Write, which makes room for them first.
class FullFilesystem {
public:
    FullFilesystem()
    {
        if (::geteuid() != 0) {
            unavailable_ = "a full filesystem needs a tmpfs mount, which needs root";
            return;
        }
        if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") != 0) {
            unavailable_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        Fill();
    }
    ~FullFilesystem()
    {
        if (mounted_)
            ::umount2(dir_.path().c_str(), MNT_DETACH);
    }
    FullFilesystem(const FullFilesystem&) = delete;
    FullFilesystem& operator=(const FullFilesystem&) = delete;

    // Empty once the filesystem is mounted and full.
    const std::string& unavailable() const { return unavailable_; }
    const std::filesystem::path& path() const { return dir_.path(); }

    std::filesystem::path Write(std::string_view name, std::string_view content)
    {
        std::filesystem::remove(Filler());
        const std::filesystem::path file = dir_.Write(name, content);
        Fill();
        return file;
    }

    // Every file in it but the filler: what a write left behind.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            if (entry.path() != Filler())
                names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path Filler() const { return dir_.path() / ".filler"; }

    // Byte by byte at the end, so not even a one-byte write finds room.
    void Fill() const
    {
        const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0)
            ;
        while (::write(fd, "f", 1) > 0)
            ;
        ::close(fd);
    }

    TempDir dir_;
    bool mounted_ = false;
    std::string unavailable_;
};

} // namespace sumwright
