// The initialization-file dialect of SUMWRGHT.INI: lines, blanks, sections, keys, quotes.
#include "convert/config_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace sumwright {

namespace {

// ^Z (0x1A) counts as a blank: old editors end text files with it.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

// Parse drops this mark from the front; left in place, it would stick to the first line, and a
// "[section]" there would no longer start with '['.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only the view narrows, so the result still points into the same text. Text made of blanks alone
// comes out empty.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Where the line starting at `text` ends; LF, CR and CRLF all end a line.
std::size_t LineEnd(std::string_view text)
{
    std::size_t end = 0;
    // A last line without a line end stops at size(), so it is still taken whole.
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    return end;
}

// A NUL byte ends the name or value it stands in.
std::string_view CutAtNul(std::string_view text)
{
    // Without a NUL, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

// Takes off one pair of matching quotes: "5" in double quotes gives 5, while a value opened with
// one kind and closed with the other stays as it is.
std::string_view Unquote(std::string_view value)
{
    // The size test keeps a lone quote from serving as both ends, which would make size() - 2 wrap
    // round.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// ReadConfig refuses a text that starts with either of these two marks.
constexpr std::string_view kUtf16LittleEndian = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndian = "\xFE\xFF";

// The system's reason for `error`, as a clause: "permission denied".
std::string Reason(int error)
{
    std::string reason = std::generic_category().message(error);
    if (!reason.empty() && reason.front() >= 'A' && reason.front() <= 'Z')
        reason.front() = static_cast<char>(reason.front() - 'A' + 'a');
    return reason;
}

// open follows links and lstat does not, so ENOENT from open while lstat finds a link means that
// the link's target is missing.
std::string OpenProblem(const std::filesystem::path& path, int error)
{
    struct stat link { };
    if (error == ENOENT && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return "it is a symbolic link to a file that does not exist";
    if (error == ENOENT)
        return "it does not exist";
    return Reason(error);
}

// Closes the descriptor on every return from ReadBounded; a negative one comes from a failed open
// and is left alone.
struct OpenFile {
    int fd;
    ~OpenFile()
    {
        if (fd >= 0)
            close(fd);
    }
};

std::string TooLarge()
{
    return "it is larger than " + std::string(kConfigSizeLimitText);
}

// Reads the whole file into `text`, never more than the limit and one byte; returns the problem,
// or the empty text.
std::string ReadBounded(const std::filesystem::path& path, ConfigSource source, std::string& text)
{
    if (path.empty())
        return "no file was named";
    // Without O_NONBLOCK, opening a FIFO waits for a writer: the window never lets it.
    const int flags = O_RDONLY | O_CLOEXEC | (source == ConfigSource::RegularFileOnly ? O_NONBLOCK : 0);
    const OpenFile file { open(path.c_str(), flags) };
    const int fd = file.fd;
    if (fd < 0)
        return OpenProblem(path, errno);
    struct stat info { };
    // Asks about the open descriptor, not the path, so the answer holds for the file being read
    // even if the path is replaced meanwhile.
    if (fstat(fd, &info) != 0)
        return Reason(errno);
    // Opening a directory for reading succeeds and only read would fail, so it is caught here with
    // a plainer reason.
    if (S_ISDIR(info.st_mode))
        return "it is a directory";
    if (!S_ISREG(info.st_mode) && source == ConfigSource::RegularFileOnly)
        return "it is not a regular file";
    // Only a regular file has a size worth checking ahead; a pipe or device is held to the limit
    // by the loop alone.
    if (S_ISREG(info.st_mode)) {
        if (static_cast<std::uintmax_t>(info.st_size) > kConfigSizeLimit)
            return TooLarge();
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    // One read may give fewer bytes than asked for, so only a result of 0 ends the file.
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing is lost by asking again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Reason(errno);
        if (got == 0)
            return {};
        // A file that grows while it is read stops here too.
        if (text.size() + static_cast<std::size_t>(got) > kConfigSizeLimit)
            return TooLarge();
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

// Must fold the same letters as CaseBlindEqual: names that compare equal have to hash equal, or
// the index would miss them.
std::size_t ConfigFile::CaseBlindHash::operator()(std::string_view name) const
{
    std::size_t hash = 14695981039346656037u; // FNV-1a over the ASCII lower-case bytes
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        hash *= 1099511628211u;
    }
    return hash;
}

bool ConfigFile::CaseBlindEqual::operator()(std::string_view a, std::string_view b) const
{
    // Only A to Z fold; the bytes of accented letters in UTF-8 must match exactly.
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, fold, fold);
}

ConfigFile ConfigFile::Parse(std::string whole)
{
    ConfigFile config;
    // Set before any line is parsed, because every name and value stored below is a view into this
    // string.
    config.text_ = std::make_shared<const std::string>(std::move(whole));
    std::string_view text = *config.text_;
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    // The empty line a CRLF leaves between its CR and LF is no key either way.
    while (!text.empty()) {
        const std::size_t end = LineEnd(text);
        config.ParseLine(text.substr(0, end));
        // Drops the line and its one end byte; a last line without one has nothing more to drop.
        // "a\r\nb" gives the lines "a", "" and "b".
        text.remove_prefix(end == text.size() ? end : end + 1);
    }
    return config;
}

// Depends on the order of lines: a key goes to the section opened last.
void ConfigFile::ParseLine(std::string_view line)
{
    line = Trim(line);
    // A ';' marks a comment only at the start of a line; after a value it is part of the value.
    if (line.empty() || line.front() == ';')
        return;
    if (line.front() == '[') {
        // The last ']' closes the name, so "[a]b]" names "a]b", and text after it is ignored. A
        // line without any ']' goes on to be tried as a key.
        const std::size_t close = line.rfind(']');
        if (close != std::string_view::npos) {
            const std::string_view name = Trim(CutAtNul(line.substr(1, close - 1)));
            // The index is taken before push_back, so it is the place the new section is about to
            // get. try_emplace leaves an earlier entry alone, which keeps the first occurrence as
            // the one lookups find.
            firstSection_.try_emplace(name, sections_.size());
            sections_.push_back(Section { name, {}, {} });
            return;
        }
    }
    // Lines above the first section belong to none and are never found.
    const std::size_t equals = line.find('=');
    // The first '=' divides the line: "a=b=c" is the key "a" with the value "b=c". Having a
    // section here is also what makes back() below valid.
    if (sections_.empty() || equals == std::string_view::npos)
        return;
    const std::string_view name = Trim(CutAtNul(line.substr(0, equals)));
    if (name.empty())
        return;
    Section& section = sections_.back();
    // Gives the entry of the first key of this name, whether just added or already there. After
    // "a=1", the line "A=2" becomes key 1 with first 0.
    const auto first = section.firstKey.try_emplace(name, section.keys.size()).first;
    // Trimmed before the quotes come off, so blanks inside quotes survive.
    section.keys.push_back(Key { name, Unquote(Trim(CutAtNul(line.substr(equals + 1)))), first->second });
}

// Null when no section has this name. The index holds positions, not pointers, so it stays right
// when sections_ grows or is copied.
const ConfigFile::Section* ConfigFile::Find(std::string_view section) const
{
    const auto found = firstSection_.find(section);
    return found == firstSection_.end() ? nullptr : &sections_[found->second];
}

std::vector<std::string> ConfigFile::ListSections() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& section : sections_) {
        if (!section.name.empty()) // "[]" opens a section no one can list
            names.emplace_back(section.name);
    }
    return names;
}

std::vector<std::string> ConfigFile::ListKeys(std::string_view section) const
{
    std::vector<std::string> names;
    if (const Section* found = Find(section)) {
        names.reserve(found->keys.size());
        for (const Key& key : found->keys)
            names.emplace_back(key.name);
    }
    return names;
}

void ConfigFile::VisitKeys(
    std::string_view section, const std::function<void(std::string_view name, std::string_view value)>& visit) const
{
    // With "a=1" and "A=2" the calls are a with 1 and A with 1, since each key's value is taken
    // from its first namesake.
    if (const Section* found = Find(section))
        for (const Key& key : found->keys)
            visit(key.name, found->keys[key.first].value);
}

// Repeated keys count each time, so this equals the length of the list ListKeys gives.
std::size_t ConfigFile::KeyCount(std::string_view section) const
{
    const Section* found = Find(section);
    return found == nullptr ? 0 : found->keys.size();
}

// The default stands in for a missing section or key only; a key written with nothing after its
// '=' reads as the empty text.
std::string ConfigFile::ReadValue(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    if (const Section* found = Find(section)) {
        const auto k = found->firstKey.find(key);
        if (k != found->firstKey.end())
            return std::string(found->keys[k->second].value);
    }
    return std::string(defaultValue);
}

// Either config is set and problem is empty, or the reverse. An empty file is no problem: it
// parses to a configuration without sections.
ConfigRead ReadConfig(const std::filesystem::path& path, ConfigSource source)
{
    std::string text;
    std::string problem = ReadBounded(path, source, text);
    if (!problem.empty())
        return { std::nullopt, std::move(problem) };
    // Checked before parsing because UTF-16 puts NUL bytes beside ASCII letters, and names would
    // be cut at them.
    if (text.starts_with(kUtf16LittleEndian) || text.starts_with(kUtf16BigEndian))
        return { std::nullopt, "it is in UTF-16, an encoding the program does not read; save it as UTF-8" };
    return { ConfigFile::Parse(std::move(text)), {} };
}

std::optional<ConfigFile> ReadConfigFile(const std::filesystem::path& path, ConfigSource source)
{
    return ReadConfig(path, source).config;
}

} // namespace sumwright
