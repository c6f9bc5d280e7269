// The initialization-file dialect of SUMWRGHT.INI: lines, blanks, sections, keys, quotes.
#include "convert/config_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace sumwright {

namespace {

// ^Z (0x1A) counts as a blank: old editors end text files with it.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    return end;
}

// A NUL byte ends the name or value it stands in.
std::string_view CutAtNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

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
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, fold, fold);
}

ConfigFile ConfigFile::Parse(std::string_view text)
{
    ConfigFile config;
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    // The empty line a CRLF leaves between its CR and LF is no key either way.
    while (!text.empty()) {
        const std::size_t end = LineEnd(text);
        config.ParseLine(text.substr(0, end));
        text.remove_prefix(end == text.size() ? end : end + 1);
    }
    return config;
}

void ConfigFile::ParseLine(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() == ';')
        return;
    if (line.front() == '[') {
        const std::size_t close = line.rfind(']');
        if (close != std::string_view::npos) {
            const std::string_view name = Trim(CutAtNul(line.substr(1, close - 1)));
            firstSection_.try_emplace(std::string(name), sections_.size());
            sections_.push_back(Section { std::string(name), {}, {} });
            return;
        }
    }
    // Lines above the first section belong to none and are never found.
    const std::size_t equals = line.find('=');
    if (sections_.empty() || equals == std::string_view::npos)
        return;
    const std::string_view name = Trim(CutAtNul(line.substr(0, equals)));
    if (name.empty())
        return;
    Section& section = sections_.back();
    section.firstKey.try_emplace(std::string(name), section.keys.size());
    section.keys.push_back(Key { std::string(name), std::string(Unquote(Trim(CutAtNul(line.substr(equals + 1))))) });
}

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
            names.push_back(section.name);
    }
    return names;
}

std::vector<std::string> ConfigFile::ListKeys(std::string_view section) const
{
    std::vector<std::string> names;
    if (const Section* found = Find(section)) {
        names.reserve(found->keys.size());
        for (const Key& key : found->keys)
            names.push_back(key.name);
    }
    return names;
}

std::string ConfigFile::ReadValue(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    if (const Section* found = Find(section)) {
        const auto k = found->firstKey.find(key);
        if (k != found->firstKey.end())
            return found->keys[k->second].value;
    }
    return std::string(defaultValue);
}

std::optional<ConfigFile> ReadConfigFile(const std::filesystem::path& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, got);
    // A directory opens but fails to read.
    if (std::ferror(file.get()))
        return std::nullopt;
    return ConfigFile::Parse(text);
}

} // namespace sumwright
