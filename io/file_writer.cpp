// FileWriter: a temporary file renamed over the target, or a device written in place; every error kept.
#include "io/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

namespace sumwright {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// As the kernel's own limit on following symlinks.
constexpr int kMaxLinks = 40;

// A hidden name no other writer picks: a program killed mid-write leaves only a dot file behind.
std::string TemporaryName()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string name = ".sumwright-";
    for (int i = 0; i < 4; ++i) {
        const unsigned bits = random();
        for (int shift = 0; shift < 32; shift += 4)
            name += kHex[(bits >> shift) & 0xF];
    }
    return name + ".tmp";
}

} // namespace

FileWriter::FileWriter(std::filesystem::path target, ExistingFile existing)
    : target_(std::move(target))
    , existing_(existing)
{
}

FileWriter::~FileWriter()
{
    Discard();
}

bool FileWriter::Open()
{
    if (target_.empty())
        return Fail(ENOENT);
    if (existing_ == ExistingFile::Keep)
        return OpenUnderFreeName();
    struct stat status { };
    if (::stat(target_.c_str(), &status) != 0)
        return errno == ENOENT ? OpenBeside(std::nullopt) : Fail(errno);
    if (!S_ISREG(status.st_mode))
        return OpenInPlace();
    if (::access(target_.c_str(), W_OK) != 0)
        return Fail(errno);
    return OpenBeside(status.st_mode & 07777);
}

bool FileWriter::OpenInPlace()
{
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    return fd_ >= 0 || Fail(errno);
}

bool FileWriter::OpenBeside(std::optional<mode_t> oldMode)
{
    const std::optional<std::filesystem::path> file = FollowLinks();
    if (!file)
        return false;
    final_ = *file;
    return OpenTemporary(oldMode);
}

// The name itself is what must stay free, so a link there is not followed: it is taken.
bool FileWriter::OpenUnderFreeName()
{
    struct stat status { };
    if (::lstat(target_.c_str(), &status) == 0)
        return Fail(EEXIST);
    if (errno != ENOENT)
        return Fail(errno);
    final_ = target_;
    return OpenTemporary(std::nullopt);
}

// An old file's mode is set on the temporary file; a new one is made as any new file is, 0666 less
// the umask.
bool FileWriter::OpenTemporary(std::optional<mode_t> oldMode)
{
    const std::filesystem::path folder = final_.has_parent_path() ? final_.parent_path() : ".";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const std::filesystem::path temp = folder / TemporaryName();
        fd_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, oldMode ? 0600 : 0666);
        if (fd_ >= 0)
            temp_ = temp;
        else if (errno != EEXIST)
            return Fail(errno);
    }
    if (fd_ < 0)
        return Fail(EEXIST);
    // A filesystem without modes refuses fchmod; the temporary file then stays 0600, never looser
    // than the file it replaces, and the content is what matters.
    if (oldMode)
        (void)::fchmod(fd_, *oldMode);
    return true;
}

std::optional<std::filesystem::path> FileWriter::FollowLinks()
{
    std::filesystem::path file = target_;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error)))
            return file;
        if (hops == kMaxLinks) {
            Fail(ELOOP);
            return std::nullopt;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(file, error);
        if (error) {
            Fail(error.value());
            return std::nullopt;
        }
        file = link.is_absolute() ? link : file.parent_path() / link;
    }
}

bool FileWriter::Write(std::string_view bytes)
{
    if (fd_ < 0 || !error_.empty())
        return false;
    buffer_.append(bytes);
    return buffer_.size() < kChunk || Flush();
}

bool FileWriter::Flush()
{
    std::string_view rest = buffer_;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd_, rest.data(), rest.size());
        if (written < 0 && errno != EINTR)
            return Fail(errno);
        if (written > 0)
            rest.remove_prefix(static_cast<std::size_t>(written));
    }
    buffer_.clear();
    return true;
}

bool FileWriter::Commit()
{
    if (fd_ < 0 || !error_.empty()) {
        Discard();
        return error_.empty() ? Fail(EBADF) : false;
    }
    // A device has nothing to sync and may refuse fsync; a file must be on the disk before the
    // rename makes it the only copy.
    bool ok = Flush() && (temp_.empty() || ::fsync(fd_) == 0 || Fail(errno));
    if (::close(std::exchange(fd_, -1)) != 0 && ok)
        ok = Fail(errno);
    if (ok && !temp_.empty()) {
        ok = PutInPlace();
        if (ok)
            temp_.clear();
    }
    if (!ok)
        Discard();
    return ok;
}

// A plain rename replaces whatever holds the name. Keeping it needs a rename that refuses, which
// some filesystems lack (EINVAL); a hard link refuses a taken name everywhere links exist.
bool FileWriter::PutInPlace()
{
    if (existing_ == ExistingFile::Replace)
        return ::rename(temp_.c_str(), final_.c_str()) == 0 || Fail(errno);
    if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, final_.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return Fail(errno);
    if (::link(temp_.c_str(), final_.c_str()) != 0)
        return Fail(errno);
    ::unlink(temp_.c_str());
    return true;
}

bool FileWriter::Fail(int code)
{
    if (error_.empty())
        error_ = std::generic_category().message(code);
    return false;
}

void FileWriter::Discard()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (!temp_.empty())
        ::unlink(std::exchange(temp_, {}).c_str());
    buffer_.clear();
}

std::optional<std::string> WriteWholeFile(
    const std::filesystem::path& target, std::string_view content, ExistingFile existing)
{
    FileWriter file(target, existing);
    if (file.Open() && file.Write(content) && file.Commit())
        return std::nullopt;
    return file.error();
}

} // namespace sumwright
