// ConfigFile: the conversion configuration as read from SUMWRGHT.INI, and its three lookups.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sumwright {

// The value a key that is not there reads as.
inline constexpr std::string_view kMissingValue = "1";

// The file is parsed once per read; the lookups then answer from memory. Names match without
// regard to ASCII case, lists keep each name's case and the file's order, and a repeated section
// or key is listed each time while lookups use its first occurrence. Names and values are kept
// whole, whatever their length.
class ConfigFile {
public:
    static ConfigFile Parse(std::string_view text);

    std::vector<std::string> ListSections() const;
    // Empty for a section that is not there or holds no keys.
    std::vector<std::string> ListKeys(std::string_view section) const;
    std::string ReadValue(
        std::string_view section, std::string_view key, std::string_view defaultValue = kMissingValue) const;

private:
    struct Key {
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Key> keys;
        std::unordered_map<std::string, std::size_t> firstKey; // by case-folded name
    };

    void ParseLine(std::string_view line);
    const Section* Find(std::string_view section) const;

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> firstSection_; // by case-folded name
};

// The file's content parsed; nullopt when the file cannot be read (missing, a directory, no
// permission, a read error).
std::optional<ConfigFile> ReadConfigFile(const std::filesystem::path& path);

} // namespace sumwright
