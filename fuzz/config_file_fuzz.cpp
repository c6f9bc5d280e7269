// Fuzzes the configuration reader: arbitrary bytes parsed, then every list and lookup checked.
#include "convert/config_file.h"
#include "convert/unit_record.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace sumwright;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// No value can hold a line end, so a lookup that answers this found nothing.
constexpr std::string_view kNotFound = "\n";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

// A listed name is trimmed, non-empty, and holds nothing that would end its line or its text.
void CheckName(std::string_view name)
{
    Require(!name.empty());
    Require(!IsBlank(name.front()) && !IsBlank(name.back()));
    Require(name.find_first_of(std::string_view("\0\n\r", 3)) == std::string_view::npos);
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

void CheckSection(const ConfigFile& config, const std::string& section)
{
    CheckName(section);
    const std::vector<std::string> keys = config.ListKeys(section);
    Require(config.ListKeys(Upper(section)) == keys);
    const std::vector<UnitRecord> units = LoadUnits(config, section);
    Require(units.size() == keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        CheckName(key);
        Require(key.find('=') == std::string::npos);
        const std::string value = config.ReadValue(section, key, kNotFound);
        Require(value != kNotFound);
        Require(value.find_first_of(std::string_view("\0\n\r", 3)) == std::string::npos);
        Require(config.ReadValue(Upper(section), Upper(key), kNotFound) == value);
        Require(units[i].unitName == key && units[i].factorText == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ConfigFile config = ConfigFile::Parse(std::string(text));
    for (const std::string& section : config.ListSections())
        CheckSection(config, section);
    return 0;
}
