// FileWriter: how the program writes every file, so that a write succeeds whole or says it failed.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sumwright {

// What a write does to a file already at the target's name.
enum class ExistingFile {
    Replace, // the rule below
    // Never touched, whatever it is (a dangling link too): the write fails with "File exists", even
    // when the file appears while the write is under way, as a copy made for the user must lose to
    // a file of the user's own.
    Keep,
};

// A new name, or an existing regular file, is written into a temporary file beside it, which takes
// its place by a rename only once every byte is written and flushed to the disk; a replaced file
// keeps its mode, and one the user may not write is refused as writing it in place would be. A
// symlink is followed and the file it leads to is written so; the link stays. An existing target
// that is not a regular file (a device such as /dev/full, a FIFO, a terminal) is never replaced: it
// is opened and written in place. Any error on the way (open, write, flush, close, rename) fails the
// whole write; a write that fails, or is never committed, leaves the old file as it was and no
// temporary file behind.
class FileWriter {
public:
    explicit FileWriter(std::filesystem::path target, ExistingFile existing = ExistingFile::Replace);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    bool Open();
    // Bytes are gathered and written in large pieces; false once any write has failed.
    bool Write(std::string_view bytes);
    // Writes what is left, then puts the file in place; false, with the old file kept, on any error.
    bool Commit();

    // The first error, as the system words it ("No space left on device"); empty while all is well.
    const std::string& error() const { return error_; }

private:
    bool OpenInPlace();
    bool OpenBeside(std::optional<mode_t> oldMode);
    bool OpenUnderFreeName();
    bool OpenTemporary(std::optional<mode_t> oldMode);
    bool PutInPlace();
    std::optional<std::filesystem::path> FollowLinks();
    bool Flush();
    bool Fail(int code);
    void Discard();

    std::filesystem::path target_;
    ExistingFile existing_;
    std::filesystem::path final_; // the file a rename puts in place: the target, its links followed
    std::filesystem::path temp_; // empty when writing in place, or once renamed
    int fd_ = -1;
    std::string buffer_;
    std::string error_;
};

// Writes `content` to `target` as FileWriter does; nullopt once it is in place, else the reason.
std::optional<std::string> WriteWholeFile(
    const std::filesystem::path& target, std::string_view content, ExistingFile existing = ExistingFile::Replace);

} // namespace sumwright
