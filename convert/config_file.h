// ConfigFile: the conversion configuration as read from SUMWRGHT.INI, and its three lookups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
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
// whole, whatever their length. Every name and value is a piece of the file's text, which the
// configuration keeps, so a key costs two views and an index entry rather than copies.
class ConfigFile {
public:
    static ConfigFile Parse(std::string text);

    std::vector<std::string> ListSections() const;
    // Empty for a section that is not there or holds no keys.
    std::vector<std::string> ListKeys(std::string_view section) const;
    std::string ReadValue(
        std::string_view section, std::string_view key, std::string_view defaultValue = kMissingValue) const;
    // Each key ListKeys gives, in order, with the value ReadValue gives it, without a lookup per key.
    void VisitKeys(std::string_view section,
        const std::function<void(std::string_view name, std::string_view value)>& visit) const;
    std::size_t KeyCount(std::string_view section) const;

private:
    // Names match without regard to ASCII case; lookups take any string_view without a copy.
    struct CaseBlindHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct CaseBlindEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using NameIndex = std::unordered_map<std::string_view, std::size_t, CaseBlindHash, CaseBlindEqual>;

    struct Key {
        std::string_view name;
        std::string_view value;
        std::size_t first; // the key of the same name whose value every reading gives
    };
    struct Section {
        std::string_view name;
        std::vector<Key> keys;
        NameIndex firstKey; // each name's first key
    };

    void ParseLine(std::string_view line);
    const Section* Find(std::string_view section) const;

    // On the heap and shared by copies, so the views stay put when the configuration moves.
    std::shared_ptr<const std::string> text_;
    std::vector<Section> sections_;
    NameIndex firstSection_; // each name's first section
};

// No configuration is anywhere near this size; a larger file, or one that keeps growing while it is
// read (a link to /dev/zero), is refused before it can exhaust memory.
inline constexpr std::uintmax_t kConfigSizeLimit = 64u << 20;
inline constexpr std::string_view kConfigSizeLimitText = "64 MiB";

// What may be read. The window reads only a regular file: opening a FIFO would wait for a writer
// and hold CONVERT for ever. The terminal mode also takes a pipe or a device (--config <(...)).
enum class ConfigSource { AnyFile, RegularFileOnly };

// A read: the content parsed, or why there is none, as a clause such as "it is a directory".
struct ConfigRead {
    std::optional<ConfigFile> config;
    std::string problem;
};

ConfigRead ReadConfig(const std::filesystem::path& path, ConfigSource source = ConfigSource::AnyFile);

// The file's content parsed; nullopt when it cannot be read.
std::optional<ConfigFile> ReadConfigFile(
    const std::filesystem::path& path, ConfigSource source = ConfigSource::AnyFile);

} // namespace sumwright
